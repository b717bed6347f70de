/*
 * Measures loudness by K-weighting the mix of both channels and taking its RMS, over either the
 * loudest 200 ms or the whole sound, and scales a sound toward a target loudness without letting
 * its peak pass a cap. tidyEdges trims the quiet end, fades both edges and prepends a short
 * silence.
 */
#include "Level.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Biquad.h"
#include "Dsp.h"

namespace level {

namespace {

constexpr double WINDOW_SECONDS = 0.2;

// The channel mix, K-weighted.
std::vector<double> weighted(const Stereo& s) {
    // Filter state carries across the whole sound, and the shelf is applied before the high-pass.
    Biquad presence, rumble;
    presence.highShelf(1682.0, 4.0, 0.7072);
    rumble.highPass(38.1, 0.5);
    std::vector<double> out(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        out[i] = rumble.process(presence.process(0.5 * (s.left[i] + s.right[i])));
    }
    return out;
}

// Gain is the smaller of what the target and the cap each allow: loudness 0.1, target 0.2, peak
// 0.8, cap 0.9 gives min(2, 1.125) = 1.125 and returns 0.1125. A silent measure or zero peak
// leaves the sound as it is.
double scaleWithin(Stereo& s, double now, double target, double peakCap) {
    const double peak = peakOf(s);
    if (now <= 0.0 || peak <= 0.0) return now;
    const double gain = std::min(target / now, peakCap / peak);
    scale(s, gain);
    return now * gain;
}

}  // namespace

double loudness(const Stereo& s) {
    const std::vector<double> w = weighted(s);
    // A sound shorter than 200 ms is measured over its whole length.
    const std::size_t window = std::min(w.size(), dsp::toSamples(WINDOW_SECONDS));
    if (window == 0) return 0.0;
    double sum = 0.0, best = 0.0;
    // Running sum of squares over the last `window` samples; only full windows compete for the
    // maximum.
    for (std::size_t i = 0; i < w.size(); ++i) {
        sum += w[i] * w[i];
        if (i >= window) sum -= w[i - window] * w[i - window];
        if (i + 1 >= window) best = std::max(best, sum);
    }
    // Rounding in the running subtraction can leave the sum slightly negative, so it is clamped
    // before the root.
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
}

double meanLoudness(const Stereo& s) {
    const std::vector<double> w = weighted(s);
    if (w.empty()) return 0.0;
    double sum = 0.0;
    for (double v : w)
        sum += v * v;
    return std::sqrt(sum / static_cast<double>(w.size()));
}

double rms(const Stereo& s) {
    if (s.size() == 0) return 0.0;
    double sum = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += 0.5 * (s.left[i] * s.left[i] + s.right[i] * s.right[i]);
    }
    return std::sqrt(sum / static_cast<double>(s.size()));
}

void tidyEdges(Stereo& s) {
    const double floor = peakOf(s) * 0.004;  // -48 dB below the peak
    std::size_t end = s.size();
    while (end > 0 && std::fabs(s.left[end - 1]) < floor && std::fabs(s.right[end - 1]) < floor) {
        --end;
    }
    // Keeps 10 ms past the last sample above the floor, without passing the original length.
    end = std::min(s.size(), end + dsp::toSamples(0.01));
    s.resize(end);
    const std::size_t rise = std::min(end, dsp::toSamples(0.002));
    for (std::size_t i = 0; i < rise; ++i) {
        const double g = dsp::smoothStep(static_cast<double>(i) / static_cast<double>(rise));
        s.left[i] = static_cast<float>(s.left[i] * g);
        s.right[i] = static_cast<float>(s.right[i] * g);
    }
    // The fade lasts at most 60 ms and never more than a quarter of what remains.
    const std::size_t fall = std::min(end / 4, dsp::toSamples(0.06));
    for (std::size_t k = 0; k < fall; ++k) {
        const double g =
            1.0 - dsp::smoothStep(static_cast<double>(k + 1) / static_cast<double>(fall));
        s.left[end - fall + k] = static_cast<float>(s.left[end - fall + k] * g);
        s.right[end - fall + k] = static_cast<float>(s.right[end - fall + k] * g);
    }
    // A few silent milliseconds first: the encoder smears a sharp onset backwards in time, and
    // the file must still begin at rest.
    const std::size_t lead = dsp::toSamples(0.004);
    s.left.insert(s.left.begin(), lead, 0.0f);
    s.right.insert(s.right.begin(), lead, 0.0f);
}

double toLoudness(Stereo& s, double targetLoudness, double peakCap) {
    return scaleWithin(s, loudness(s), targetLoudness, peakCap);
}

double toMeanLoudness(Stereo& s, double targetLoudness, double peakCap) {
    return scaleWithin(s, meanLoudness(s), targetLoudness, peakCap);
}

}  // namespace level
