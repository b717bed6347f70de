/*
 * Mixing and level helpers for sample buffers. add and mixIn grow the target buffer before summing
 * into it, so notes and parts can be added at any offset in any order. peakOf and scale measure
 * and set the level, and toMono averages the two channels.
 */
#include "Signal.h"

#include <algorithm>
#include <cmath>

#include "Dsp.h"

void Stereo::add(std::size_t i, double value, double pan) {
    reserveTo(i + 1);
    left[i] += static_cast<float>(value * dsp::panLeft(pan));
    right[i] += static_cast<float>(value * dsp::panRight(pan));
}

void Stereo::mixIn(const Stereo& other, double gain) {
    // This only grows the buffer: a shorter `other` leaves this buffer's tail as it was, and a
    // longer one first extends this buffer with zeros.
    reserveTo(other.size());
    for (std::size_t i = 0; i < other.size(); ++i) {
        left[i] += static_cast<float>(other.left[i] * gain);
        right[i] += static_cast<float>(other.right[i] * gain);
    }
}

Mono toMono(const Stereo& s) {
    Mono m(s.size());
    for (std::size_t i = 0; i < s.size(); ++i)
        m[i] = 0.5f * (s.left[i] + s.right[i]);
    return m;
}

double peakOf(const Mono& m) {
    double peak = 0.0;
    for (float v : m)
        peak = std::max(peak, static_cast<double>(std::fabs(v)));
    return peak;
}

double peakOf(const Stereo& s) {
    return std::max(peakOf(s.left), peakOf(s.right));
}

void scale(Mono& m, double gain) {
    for (float& v : m)
        v = static_cast<float>(v * gain);
}

void scale(Stereo& s, double gain) {
    scale(s.left, gain);
    scale(s.right, gain);
}
