// Voices that sound for as long as the note is held, then fade.
#include <algorithm>
#include <array>
#include <cmath>

#include "Biquad.h"
#include "Dsp.h"
#include "Envelope.h"
#include "Rng.h"
#include "VoiceParts.h"

namespace voices {

namespace {

// Cents of detune for each of the four saws, paired by index with ENSEMBLE_PAN so the flattest saw
// sits furthest left and the sharpest furthest right.
constexpr std::array<double, 4> ENSEMBLE_DETUNE{-8.0, -2.5, 3.0, 8.5};
constexpr std::array<double, 4> ENSEMBLE_PAN{-0.8, -0.3, 0.3, 0.8};

// Four detuned saws spread across the field; returns the left and right mixes.
struct Ensemble {
    std::array<double, 4> phase{};
    std::array<double, 4> ratio{};

    // Start phases come from the note's seed, so one note renders identically on every run while
    // notes with different seeds start their saws at different points.
    Ensemble(const NoteEvent& n) {
        Rng rng(n.seed);
        for (std::size_t k = 0; k < phase.size(); ++k) {
            phase[k] = rng.uniform();
            ratio[k] = dsp::centsToRatio(ENSEMBLE_DETUNE[k]);
        }
    }

    // Each saw advances by hz·ratio/SAMPLE_RATE per sample and wraps with a single subtraction,
    // which holds only while that step stays below 1; the step is also handed to dsp::saw with the
    // phase.
    void next(double hz, double& left, double& right) {
        left = right = 0.0;
        for (std::size_t k = 0; k < phase.size(); ++k) {
            const double step = hz * ratio[k] / dsp::SAMPLE_RATE;
            phase[k] += step;
            if (phase[k] >= 1.0) phase[k] -= 1.0;
            const double s = dsp::saw(phase[k], step);
            left += s * dsp::panLeft(ENSEMBLE_PAN[k]);
            right += s * dsp::panRight(ENSEMBLE_PAN[k]);
        }
    }
};

// Shared body of the saw-ensemble voices: `shape` filters each side and gives its gain.
template <typename Shape>
void ensembleVoice(const NoteEvent& n, Stereo& out, const Envelope& env, Shape&& shape) {
    // The span covers the held length plus the release, so the envelope reaches zero inside what
    // is written; `out` is asked to reach the note's start offset plus that span before any sample
    // is put.
    const std::size_t total = dsp::toSamples(n.length + env.release());
    out.reserveTo(dsp::toSamples(n.start) + total);
    Ensemble ens(n);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        // A 4.7 Hz wobble of ±0.12% in frequency, about ±2 cents.
        const double vibrato = 1.0 + 0.0012 * std::sin(dsp::TWO_PI * 4.7 * t);
        double left = 0.0, right = 0.0;
        ens.next(n.hz * vibrato, left, right);
        const double a = env.level(t, n.length);
        double outL = left, outR = right;
        shape(i, t, outL, outR);
        // Each side gets its own call, with pan -1 for the left mix and 1 for the right.
        put(out, n, i, outL * a, -1.0);
        put(out, n, i, outR * a, 1.0);
    }
}

}  // namespace

void pad(const NoteEvent& n, Stereo& out) {
    // Attack is 35% of the note clamped to 0.15–1.2 s: a 2 s note rises over 0.7 s, a 5 s note
    // over 1.2 s.
    const Envelope env(std::clamp(n.length * 0.35, 0.15, 1.2), 1.0, 0.85, 1.8);
    Biquad fl, fr;
    // Cutoff follows pitch at five times the frequency within 700–2600 Hz: 220 Hz gives 1100 Hz,
    // 100 Hz gives 700 Hz.
    const double base = std::clamp(n.hz * 5.0, 700.0, 2600.0);
    // Xoring the seed gives this draw a stream apart from the one Ensemble uses for its start
    // phases.
    const double lfoPhase = Rng(n.seed ^ 0x5A5AULL).uniform() * dsp::TWO_PI;
    ensembleVoice(n, out, env, [&](std::size_t i, double t, double& l, double& r) {
        // Coefficients are recomputed every 32 samples rather than every sample; the ±18% sweep at
        // 0.21 Hz moves little in that span.
        if (i % 32 == 0) {
            const double sweep = 1.0 + 0.18 * std::sin(dsp::TWO_PI * 0.21 * t + lfoPhase);
            fl.lowPass(base * sweep, 0.6);
            // The right filter sits 4% higher so the two sides differ slightly in colour.
            fr.lowPass(base * sweep * 1.04, 0.6);
        }
        l = fl.process(l) * 0.07;
        r = fr.process(r) * 0.07;
    });
}

void choir(const NoteEvent& n, Stereo& out) {
    // A soft "ah": three formant bands over the saw ensemble.
    constexpr std::array<double, 3> FORMANT_HZ{720.0, 1150.0, 2650.0};
    constexpr std::array<double, 3> FORMANT_GAIN{1.0, 0.55, 0.22};
    const Envelope env(std::clamp(n.length * 0.4, 0.2, 1.5), 1.0, 0.9, 2.0);
    std::array<Biquad, 3> bl, br;
    for (std::size_t k = 0; k < 3; ++k) {
        // Q rises with the band, 5, 7 and 9, and the right side's bands sit 2% higher than the
        // left's.
        bl[k].bandPass(FORMANT_HZ[k], 5.0 + 2.0 * static_cast<double>(k));
        br[k].bandPass(FORMANT_HZ[k] * 1.02, 5.0 + 2.0 * static_cast<double>(k));
    }
    ensembleVoice(n, out, env, [&](std::size_t, double, double& l, double& r) {
        double sl = 0.0, sr = 0.0;
        for (std::size_t k = 0; k < 3; ++k) {
            sl += bl[k].process(l) * FORMANT_GAIN[k];
            sr += br[k].process(r) * FORMANT_GAIN[k];
        }
        l = sl * 0.16;
        r = sr * 0.16;
    });
}

void strings(const NoteEvent& n, Stereo& out) {
    // Trembling bowed ensemble for tense passages.
    const Envelope env(std::clamp(n.length * 0.3, 0.08, 0.4), 0.8, 0.85, 0.6);
    Biquad fl, fr;
    fl.lowPass(std::clamp(n.hz * 6.0, 900.0, 2200.0), 0.7);
    fr.lowPass(std::clamp(n.hz * 6.2, 900.0, 2200.0), 0.7);
    ensembleVoice(n, out, env, [&](std::size_t, double t, double& l, double& r) {
        // Gain swings between 0.6 and 1.0 at 6.5 Hz.
        const double tremolo = 1.0 - 0.4 * (0.5 + 0.5 * std::sin(dsp::TWO_PI * 6.5 * t));
        l = fl.process(l) * 0.07 * tremolo;
        r = fr.process(r) * 0.07 * tremolo;
    });
}

void drone(const NoteEvent& n, Stereo& out) {
    // Two slowly beating saws and a sub-octave under a breathing low-pass.
    const Envelope env(std::min(2.5, n.length * 0.4), 2.0, 0.9, 3.0);
    const std::size_t total = dsp::toSamples(n.length + env.release());
    out.reserveTo(dsp::toSamples(n.start) + total);
    Rng rng(n.seed);
    double p1 = rng.uniform(), p2 = rng.uniform(), sub = 0.0;
    const double lfoPhase = rng.uniform() * dsp::TWO_PI;
    Biquad fl, fr;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        if (i % 32 == 0) {
            const double cutoff =
                170.0 + 260.0 * (0.5 + 0.5 * std::sin(dsp::TWO_PI * t / 9.0 + lfoPhase));
            fl.lowPass(cutoff, 1.1);
            fr.lowPass(cutoff * 1.07, 1.1);
        }
        // The second saw runs 0.45% sharp, so the pair beats at about 0.0045·hz, e.g. near 0.5 Hz
        // for a 110 Hz note.
        const double s1 = n.hz / dsp::SAMPLE_RATE, s2 = n.hz * 1.0045 / dsp::SAMPLE_RATE;
        p1 += s1;
        if (p1 >= 1.0) p1 -= 1.0;
        p2 += s2;
        if (p2 >= 1.0) p2 -= 1.0;
        // A sine one octave below the note, added unfiltered and equally to both sides.
        sub += dsp::TWO_PI * n.hz * 0.5 / dsp::SAMPLE_RATE;
        const double a = env.level(t, n.length);
        const double low = 0.12 * std::sin(sub);
        put(out, n, i, (fl.process(dsp::saw(p1, s1)) * 0.16 + low) * a, -0.5);
        put(out, n, i, (fr.process(dsp::saw(p2, s2)) * 0.16 + low) * a, 0.5);
    }
}

void flute(const NoteEvent& n, Stereo& out) {
    const Envelope env(0.07, 0.3, 0.8, 0.18);
    const std::size_t total = dsp::toSamples(n.length + env.release());
    out.reserveTo(dsp::toSamples(n.start) + total);
    Rng rng(n.seed);
    Biquad breath;
    // Breath noise is centred on the second harmonic, capped at 8 kHz.
    breath.bandPass(std::min(n.hz * 2.0, 8000.0), 1.5);
    double phase = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        // Vibrato depth is built up between 0.2 s and 0.6 s into the note, reaching ±0.4% at 5.1
        // Hz.
        const double depth = 0.004 * dsp::smoothStep((t - 0.2) / 0.4);
        phase +=
            dsp::TWO_PI * n.hz * (1.0 + depth * std::sin(dsp::TWO_PI * 5.1 * t)) / dsp::SAMPLE_RATE;
        const double tone =
            std::sin(phase) + 0.12 * std::sin(2.0 * phase) + 0.05 * std::sin(3.0 * phase);
        const double air = breath.process(rng.bipolar()) * 0.35;
        put(out, n, i, (tone * 0.2 + air * 0.2) * env.level(t, n.length), n.pan);
    }
}

void bass(const NoteEvent& n, Stereo& out) {
    const Envelope env(0.008, 0.5, 0.55, 0.15);
    const std::size_t total = dsp::toSamples(n.length + env.release());
    out.reserveTo(dsp::toSamples(n.start) + total);
    double phase = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        phase += dsp::TWO_PI * n.hz / dsp::SAMPLE_RATE;
        // Fundamental with a second harmonic at 0.35 and a third at 0.12.
        const double tone =
            std::sin(phase) + 0.35 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
        put(out, n, i, tone * 0.24 * env.level(t, n.length), n.pan);
    }
}

void synthBass(const NoteEvent& n, Stereo& out) {
    // A saw through a resonant low-pass that snaps shut: a pulsing, muted bass.
    const Envelope env(0.004, 0.2, 0.5, 0.08);
    const std::size_t total = dsp::toSamples(n.length + env.release());
    out.reserveTo(dsp::toSamples(n.start) + total);
    Biquad filter;
    double phase = 0.0, sub = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        // Cutoff starts at 1060 Hz and falls toward 160 Hz with a 70 ms time constant, recomputed
        // every 16 samples.
        if (i % 16 == 0) filter.lowPass(160.0 + 900.0 * std::exp(-t / 0.07), 2.0);
        const double step = n.hz / dsp::SAMPLE_RATE;
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        // The sine runs at the note's own pitch, under the filtered saw.
        sub += dsp::TWO_PI * n.hz / dsp::SAMPLE_RATE;
        const double tone = filter.process(dsp::saw(phase, step)) * 0.25 + std::sin(sub) * 0.18;
        put(out, n, i, tone * env.level(t, n.length), n.pan);
    }
}

}  // namespace voices
