#include "Limiter.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "Dsp.h"

namespace {

// How far ahead of a peak the gain starts to ease down.
constexpr double LOOK_AHEAD_SECONDS = 0.005;
constexpr double RELEASE_SECONDS = 0.15;

}  // namespace

void limitPeaks(Stereo& s, double ceiling) {
    const std::size_t n = s.size();
    const std::size_t ahead = dsp::toSamples(LOOK_AHEAD_SECONDS);
    std::vector<double> need(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double peak = std::max(std::fabs(s.left[i]), std::fabs(s.right[i]));
        need[i] = peak > ceiling ? ceiling / peak : 1.0;
    }
    // The least gain any sample up to `ahead` frames on needs, then a slow return to unity.
    std::vector<double> held(n);
    std::deque<std::size_t> window;  // indices of rising need, the least first
    const double recover = 1.0 - std::exp(-1.0 / (RELEASE_SECONDS * dsp::SAMPLE_RATE));
    double gain = 1.0;
    for (std::size_t i = 0, next = 0; i < n; ++i) {
        for (; next < n && next <= i + ahead; ++next) {
            while (!window.empty() && need[window.back()] >= need[next])
                window.pop_back();
            window.push_back(next);
        }
        while (window.front() < i)
            window.pop_front();
        const double least = need[window.front()];
        gain = least < gain ? least : gain + (least - gain) * recover;
        held[i] = gain;
    }
    // Averaged over the frames before each one: the dips become ramps, and a peak still gets no
    // more than it needs, since every frame of its average looked ahead to it.
    double sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sum += held[i];
        if (i > ahead) sum -= held[i - ahead - 1];
        const double g = sum / static_cast<double>(std::min(i, ahead) + 1);
        s.left[i] = static_cast<float>(s.left[i] * g);
        s.right[i] = static_cast<float>(s.right[i] * g);
    }
}
