// Light percussion and noises; the wood block takes the note's pitch.
#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "Dsp.h"
#include "Rng.h"
#include "VoiceParts.h"

namespace voices {

namespace {

// Runs `sample(t)` over `seconds` and writes it with a 1 ms rise.
template <typename Sample>
void hit(const NoteEvent& n, Stereo& out, double seconds, Sample&& sample) {
    const std::size_t total = dsp::toSamples(seconds);
    out.reserveTo(dsp::toSamples(n.start) + total);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        const double tail = 1.0 - dsp::smoothStep((t - seconds * 0.8) / (seconds * 0.2));
        put(out, n, i, sample(t) * dsp::smoothStep(t / 0.001) * tail, n.pan);
    }
}

}  // namespace

// Pitch slides from 115 Hz down toward 45 Hz with a 40 ms time constant while the level decays
// over 160 ms.
void kick(const NoteEvent& n, Stereo& out) {
    double phase = 0.0;
    hit(n, out, 0.5, [&](double t) {
        phase += dsp::TWO_PI * (45.0 + 70.0 * std::exp(-t / 0.04)) / dsp::SAMPLE_RATE;
        return std::sin(phase) * std::exp(-t / 0.16) * 0.55;
    });
}

// Noise banded at 2.3 kHz for the crack, plus an 820 Hz tone that decays a little slower.
void rim(const NoteEvent& n, Stereo& out) {
    Rng rng(n.seed);
    Biquad band;
    band.bandPass(2300.0, 3.0);
    double phase = 0.0;
    hit(n, out, 0.12, [&](double t) {
        phase += dsp::TWO_PI * 820.0 / dsp::SAMPLE_RATE;
        return band.process(rng.bipolar()) * std::exp(-t / 0.02) * 0.5 +
               std::sin(phase) * std::exp(-t / 0.025) * 0.2;
    });
}

// Noise above 7.5 kHz decaying with a 30 ms time constant.
void hiHat(const NoteEvent& n, Stereo& out) {
    Rng rng(n.seed);
    Biquad high;
    high.highPass(7500.0, 0.7);
    hit(n, out, 0.15,
        [&](double t) { return high.process(rng.bipolar()) * std::exp(-t / 0.03) * 0.3; });
}

void shaker(const NoteEvent& n, Stereo& out) {
    Rng rng(n.seed);
    Biquad band;
    band.bandPass(5500.0, 1.2);
    // Unlike the other hits, the level swells in over 15 ms before decaying with a 40 ms constant.
    hit(n, out, 0.14, [&](double t) {
        const double swell =
            dsp::smoothStep(t / 0.015) * std::exp(-std::max(0.0, t - 0.015) / 0.04);
        return band.process(rng.bipolar()) * swell * 0.35;
    });
}

void woodBlock(const NoteEvent& n, Stereo& out) {
    Rng rng(n.seed);
    Biquad band;
    // The knock's noise band sits an octave above the note.
    band.bandPass(n.hz * 2.0, 4.0);
    double p1 = 0.0, p2 = 0.0;
    hit(n, out, 0.12, [&](double t) {
        p1 += dsp::TWO_PI * n.hz / dsp::SAMPLE_RATE;
        // The upper partial at 2.72 times the pitch is not a whole multiple, and it dies faster
        // than the fundamental.
        p2 += dsp::TWO_PI * n.hz * 2.72 / dsp::SAMPLE_RATE;
        const double knock = band.process(rng.bipolar()) * std::exp(-t / 0.003) * 0.3;
        return (std::sin(p1) * std::exp(-t / 0.03) + 0.3 * std::sin(p2) * std::exp(-t / 0.012)) *
                   0.3 +
               knock;
    });
}

void rumble(const NoteEvent& n, Stereo& out) {
    // Low brown noise that swells in and out over the note.
    Rng rng(n.seed);
    Biquad low;
    low.lowPass(110.0, 0.8);
    double brown = 0.0;
    // Length comes from the note itself, so the tail fade and the swell both scale with it.
    const double seconds = n.length;
    hit(n, out, seconds, [&](double t) {
        // A leaky sum of white noise: the 0.995 factor keeps the brown noise from drifting without
        // bound.
        brown = brown * 0.995 + rng.bipolar() * 0.1;
        const double x = t / seconds;
        // The squared half-sine is zero at both ends and peaks mid-note.
        const double swell = std::sin(std::numbers::pi * x);
        return low.process(brown) * swell * swell * 0.9;
    });
}

void wind(const NoteEvent& n, Stereo& out) {
    // Airy noise through a slowly wandering band, swelling over the note.
    Rng rng(n.seed);
    Biquad band;
    const double phase = rng.uniform() * dsp::TWO_PI;
    std::size_t i = 0;
    hit(n, out, n.length, [&](double t) {
        // `i` counts calls, so the band is retuned every 32 samples; its centre swings ±50% around
        // the note's pitch at 0.13 Hz.
        if (i++ % 32 == 0)
            band.bandPass(n.hz * (1.0 + 0.5 * std::sin(dsp::TWO_PI * 0.13 * t + phase)), 2.5);
        const double swell = std::sin(std::numbers::pi * t / n.length);
        return band.process(rng.bipolar()) * swell * 0.25;
    });
}

}  // namespace voices
