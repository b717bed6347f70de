/*
 * Implements the room as eight damped feedback combs run in parallel and summed, then four
 * all-pass stages in series, for each side and fed by the mono mix. Delay lines, positions and
 * filter memories persist across process calls, so a second call continues from the first one's
 * state.
 */
#include "Reverb.h"

#include <array>

#include "Dsp.h"

namespace {

constexpr std::array<std::size_t, 8> COMB_TUNING{1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<std::size_t, 4> ALLPASS_TUNING{556, 441, 341, 225};
constexpr std::size_t STEREO_SPREAD = 23;
constexpr double INPUT_GAIN = 0.015;

}  // namespace

Reverb::Reverb(double size, double damping)
    : feedback_(0.7 + 0.28 * size), damping_(0.4 * damping) {
    for (std::size_t side = 0; side < 2; ++side) {
        const std::size_t spread = side * STEREO_SPREAD;
        for (std::size_t length : COMB_TUNING) {
            Comb c;
            // Right-side lines are 23 samples longer than the left's.
            c.buffer.assign(length + spread, 0.0);
            combs_[side].push_back(c);
        }
        for (std::size_t length : ALLPASS_TUNING) {
            AllPass a;
            a.buffer.assign(length + spread, 0.0);
            allPasses_[side].push_back(a);
        }
    }
}

double Reverb::runComb(Comb& c, double x, double feedback, double damping) {
    const double out = c.buffer[c.pos];
    // A one-pole low-pass in the feedback path: larger damping keeps more of the previous value
    // and dulls the highs faster.
    c.store = out * (1.0 - damping) + c.store * damping;
    c.buffer[c.pos] = x + c.store * feedback;
    c.pos = (c.pos + 1) % c.buffer.size();
    return out;
}

double Reverb::runAllPass(AllPass& a, double x) {
    const double delayed = a.buffer[a.pos];
    a.buffer[a.pos] = x + delayed * 0.5;
    a.pos = (a.pos + 1) % a.buffer.size();
    // Feeds back half the delayed value and returns the delayed value minus the input.
    return delayed - x;
}

Stereo Reverb::process(const Stereo& input, double tailSeconds) {
    Stereo out;
    out.resize(input.size() + dsp::toSamples(tailSeconds));
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Both channels are summed at a small gain, since eight combs with feedback near 1 add up;
        // after the input ends, zeros feed the tail.
        const double in = i < input.size() ? (input.left[i] + input.right[i]) * INPUT_GAIN : 0.0;
        for (std::size_t side = 0; side < 2; ++side) {
            double sum = 0.0;
            for (Comb& c : combs_[side])
                sum += runComb(c, in, feedback_, damping_);
            for (AllPass& a : allPasses_[side])
                sum = runAllPass(a, sum);
            (side == 0 ? out.left : out.right)[i] = static_cast<float>(sum);
        }
    }
    return out;
}
