#include "Level.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

namespace level {

namespace {

double mixSquare(const Stereo& s, std::size_t i) {
    const double m = 0.5 * (s.left[i] + s.right[i]);
    return m * m;
}

}  // namespace

double loudness(const Stereo& s) {
    const std::size_t window = dsp::toSamples(0.05);
    if (s.size() < window) return rms(s);
    double sum = 0.0, best = 0.0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        sum += mixSquare(s, i);
        if (i >= window) sum -= mixSquare(s, i - window);
        if (i + 1 >= window) best = std::max(best, sum);
    }
    return std::sqrt(std::max(best, 0.0) / static_cast<double>(window));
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
    end = std::min(s.size(), end + dsp::toSamples(0.01));
    s.resize(end);
    const std::size_t rise = std::min(end, dsp::toSamples(0.002));
    for (std::size_t i = 0; i < rise; ++i) {
        const double g = dsp::smoothStep(static_cast<double>(i) / static_cast<double>(rise));
        s.left[i] = static_cast<float>(s.left[i] * g);
        s.right[i] = static_cast<float>(s.right[i] * g);
    }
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

void toLoudness(Stereo& s, double targetLoudness, double peakCap) {
    const double now = loudness(s);
    const double peak = peakOf(s);
    if (now <= 0.0 || peak <= 0.0) return;
    scale(s, std::min(targetLoudness / now, peakCap / peak));
}

void toRms(Stereo& s, double targetRms, double peakCap) {
    const double now = rms(s);
    const double peak = peakOf(s);
    if (now <= 0.0 || peak <= 0.0) return;
    scale(s, std::min(targetRms / now, peakCap / peak));
}

}  // namespace level
