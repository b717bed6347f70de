/*
 * Runs one delay line per side over the input and its tail, reading the oldest sample and then
 * writing the other side's input plus its damped repeat, so a sound on the left first comes back
 * on the right after one delay.
 */
#include "Echo.h"

#include <vector>

#include "Dsp.h"

Stereo Echo::process(const Stereo& input, double tailSeconds) const {
    const std::size_t delay = dsp::toSamples(delaySeconds_);
    Stereo out;
    out.resize(input.size() + dsp::toSamples(tailSeconds));
    // A delay that rounds to zero samples gives silence for the whole output length.
    if (delay == 0) return out;
    // Each side's delay line holds what the other side will repeat.
    std::vector<double> lineL(delay, 0.0), lineR(delay, 0.0);
    double dampL = 0.0, dampR = 0.0;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double inL = i < input.size() ? input.left[i] : 0.0;
        const double inR = i < input.size() ? input.right[i] : 0.0;
        const double outL = lineL[pos];
        const double outR = lineR[pos];
        dampL += 0.35 * (outL - dampL);
        dampR += 0.35 * (outR - dampR);
        lineL[pos] = inR + dampR * feedback_;
        lineR[pos] = inL + dampL * feedback_;
        pos = (pos + 1) % delay;
        out.left[i] = static_cast<float>(outL);
        out.right[i] = static_cast<float>(outR);
    }
    return out;
}
