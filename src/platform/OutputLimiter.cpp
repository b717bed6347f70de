#include "platform/OutputLimiter.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// Within this of 1 (a thousandth of a decibel) the gain is 1: a release that only approached it
// would leave every later sample a rounding away from what was mixed.
constexpr double UNITY = 1e-4;

// The gain that brings a frame of this peak under the ceiling: the level over the threshold
// bends smoothly towards the ceiling and never passes it.
double gainFor(double peak) {
    if (peak <= OutputLimiter::THRESHOLD) return 1.0;
    const double room = OutputLimiter::CEILING - OutputLimiter::THRESHOLD;
    return (OutputLimiter::THRESHOLD + room * std::tanh((peak - OutputLimiter::THRESHOLD) / room)) /
           peak;
}

}  // namespace

OutputLimiter::OutputLimiter(int framesPerSecond, int channels)
    : channels_(std::max(channels, 1)),
      release_(std::exp(-1.0 / (RELEASE_SECONDS * std::max(framesPerSecond, 1)))) {}

void OutputLimiter::process(float* samples, std::size_t frames) {
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples + f * static_cast<std::size_t>(channels_);
        double peak = 0;
        for (int c = 0; c < channels_; ++c) {
            const double level = std::fabs(static_cast<double>(frame[c]));
            if (std::isfinite(level)) peak = std::max(peak, level);
        }
        if (gain_ < 1.0) {
            gain_ = 1.0 - (1.0 - gain_) * release_;
            if (gain_ > 1.0 - UNITY) gain_ = 1.0;
        }
        gain_ = std::min(gain_, gainFor(peak));
        if (gain_ == 1.0) continue;
        for (int c = 0; c < channels_; ++c)
            frame[c] = static_cast<float>(frame[c] * gain_);
    }
}

}  // namespace platform
