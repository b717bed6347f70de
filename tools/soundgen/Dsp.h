#pragma once

#include <cmath>
#include <cstddef>
#include <numbers>

// Shared constants and tiny helpers of the synthesiser.
namespace dsp {

inline constexpr double SAMPLE_RATE = 44100.0;
inline constexpr double TWO_PI = 2.0 * std::numbers::pi;

inline std::size_t toSamples(double seconds) {
    return seconds <= 0.0 ? 0 : static_cast<std::size_t>(std::lround(seconds * SAMPLE_RATE));
}

inline double midiToHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

inline double centsToRatio(double cents) {
    return std::pow(2.0, cents / 1200.0);
}

// Band-limited correction for a sawtooth's jump (polyBLEP); phase and step in cycles.
inline double polyBlep(double phase, double step) {
    if (phase < step) {
        const double t = phase / step;
        return t + t - t * t - 1.0;
    }
    if (phase > 1.0 - step) {
        const double t = (phase - 1.0) / step;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

inline double saw(double phase, double step) {
    return 2.0 * phase - 1.0 - polyBlep(phase, step);
}

// Equal-power pan gains for pan in [-1, 1].
inline double panLeft(double pan) {
    return std::cos((pan + 1.0) * std::numbers::pi / 4.0);
}
inline double panRight(double pan) {
    return std::sin((pan + 1.0) * std::numbers::pi / 4.0);
}

// Smooth 0..1 ramp without a corner at either end.
inline double smoothStep(double x) {
    if (x <= 0.0) return 0.0;
    if (x >= 1.0) return 1.0;
    return x * x * (3.0 - 2.0 * x);
}

}  // namespace dsp
