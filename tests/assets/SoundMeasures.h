#pragma once

// What a player hears of a sound on small speakers: how much of it lies in the low band they do
// not play, how hard it starts, how close it comes to clipping between samples, and its loudness
// in loudness units (the broadcast measure: each channel ear-weighted, their powers summed).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "InPlayMix.h"

namespace assets_test {

// Small laptop and phone speakers play next to nothing under this.
constexpr double LOW_BAND_HZ = 200.0;

// A fourth-order Butterworth high pass: two second-order sections.
inline std::vector<double> withoutLowBand(const std::vector<double>& x, double hz = LOW_BAND_HZ) {
    std::vector<double> out(x);
    for (double q : {0.5411961001461969, 1.3065629648763764}) {
        const double k = std::tan(std::acos(-1.0) * hz / RATE);
        const double a0 = 1.0 + k / q + k * k;
        Section s{1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0,
                  (1.0 - k / q + k * k) / a0};
        for (double& v : out)
            v = s(v);
    }
    return out;
}

inline std::vector<double> channel(const Decoded& d, int c) {
    std::vector<double> out(d.frames());
    for (std::size_t f = 0; f < out.size(); ++f)
        out[f] = d.at(f, c) / FULL_SCALE;
    return out;
}

inline std::vector<double> mixOf(const Decoded& d) {
    std::vector<double> out(d.frames());
    for (std::size_t f = 0; f < out.size(); ++f)
        out[f] = d.mix(f);
    return out;
}

inline double energy(const std::vector<double>& x) {
    double sum = 0.0;
    for (double v : x)
        sum += v * v;
    return sum;
}

// The share of the sound's energy under LOW_BAND_HZ (channel mix, whole file).
inline double lowBandShare(const Decoded& d) {
    const std::vector<double> mix = mixOf(d);
    const double all = energy(mix);
    return all > 0.0 ? 1.0 - energy(withoutLowBand(mix)) / all : 0.0;
}

// Milliseconds the sound takes to rise from a tenth to nine tenths of its loudest, on an
// envelope of 1 ms RMS: a hard knock rises within a few milliseconds.
inline double attackMs(const Decoded& d) {
    const std::vector<double> envelope = slidingRms(mixOf(d), RATE / 1000);
    const double top = *std::max_element(envelope.begin(), envelope.end());
    const auto firstAt = [&](double level) {
        return static_cast<std::size_t>(
            std::find_if(envelope.begin(), envelope.end(), [&](double v) { return v >= level; }) -
            envelope.begin());
    };
    return 1000.0 * static_cast<double>(firstAt(0.9 * top) - firstAt(0.1 * top)) / RATE;
}

// The highest level the waveform reaches, also between its samples (four times oversampled
// through a windowed sinc), as a fraction of full scale.
inline double truePeak(const Decoded& d) {
    constexpr int TAPS = 16;
    constexpr int OVERSAMPLE = 4;
    const double pi = std::acos(-1.0);
    double peak = d.peak();
    for (int c = 0; c < 2; ++c) {
        const std::vector<double> x = channel(d, c);
        const auto n = static_cast<long>(x.size());
        for (int phase = 1; phase < OVERSAMPLE; ++phase) {
            const double frac = static_cast<double>(phase) / OVERSAMPLE;
            std::vector<double> kernel;
            for (int t = -TAPS + 1; t <= TAPS; ++t) {
                const double at = t - frac;
                const double window = 0.5 + 0.5 * std::cos(pi * at / TAPS);
                kernel.push_back(std::sin(pi * at) / (pi * at) * window);
            }
            for (long i = 0; i < n; ++i) {
                double v = 0.0;
                for (int t = -TAPS + 1; t <= TAPS; ++t) {
                    const long j = i + t;
                    if (j >= 0 && j < n) v += x[static_cast<std::size_t>(j)] * kernel[t + TAPS - 1];
                }
                peak = std::max(peak, std::abs(v));
            }
        }
    }
    return peak;
}

// Both channels ear-weighted, optionally without the low band first.
struct Weighted {
    std::vector<double> left, right;

    Weighted(const Decoded& d, bool cutLowBand) {
        for (int c = 0; c < 2; ++c) {
            std::vector<double> x = channel(d, c);
            if (cutLowBand) x = withoutLowBand(x);
            auto [shelf, rumble] = kWeighting();
            for (double& v : x)
                v = rumble(shelf(v));
            (c == 0 ? left : right) = std::move(x);
        }
    }

    std::size_t frames() const { return left.size(); }

    // Loudness units over frames [from, from + count); frames past the end count as silence.
    double lufs(std::size_t from, std::size_t count) const {
        double sum = 0.0;
        for (std::size_t f = from; f < std::min(from + count, frames()); ++f)
            sum += left[f] * left[f] + right[f] * right[f];
        return -0.691 + 10.0 * std::log10(std::max(sum / double(count), 1e-12));
    }

    // The loudest stretch of `count` frames, in loudness units.
    double loudestLufs(std::size_t count) const {
        double best = -1e9;
        for (std::size_t from = 0; from + count <= std::max(frames(), count); from += count / 8 + 1)
            best = std::max(best, lufs(from, count));
        return best;
    }
};

}  // namespace assets_test
