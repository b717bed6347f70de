// Voices that are struck or plucked and ring out on their own.
#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Biquad.h"
#include "Dsp.h"
#include "Rng.h"
#include "VoiceParts.h"

namespace voices {

namespace {

// One sine component, with its frequency given as a multiple of the note's pitch and its starting
// amplitude.
struct Partial {
    double ratio;
    double gain;
    double decay;  // seconds to fall to 1/e
};

// A sum of decaying sine partials; decays shrink for high notes. The note rings until it has
// faded (at most `maxSeconds`), with a short fade after `held` + `release`.
template <std::size_t N>
void partials(const NoteEvent& n, Stereo& out, const std::array<Partial, N>& parts, double attack,
              double maxSeconds, double release, double gain) {
    // Pitch scaling of every decay: at 880 Hz, (0.5)^0.3 ≈ 0.81 makes the ring about a fifth
    // shorter, and at 220 Hz, 2^0.3 ≈ 1.23 makes it longer.
    const double shorten = std::pow(440.0 / n.hz, 0.3);
    double longest = 0.0;
    for (const Partial& p : parts)
        longest = std::max(longest, p.decay * shorten);
    // Six time constants leave the slowest partial at e^-6, about 0.25% of its start. The length
    // is also capped by maxSeconds and by the held length plus release.
    const double seconds = std::min({longest * 6.0, maxSeconds, n.length + release});
    const std::size_t total = dsp::toSamples(seconds);
    out.reserveTo(dsp::toSamples(n.start) + total);
    std::array<double, N> phase{}, step{}, fall{}, level{};
    for (std::size_t k = 0; k < N; ++k) {
        const double hz = n.hz * parts[k].ratio;
        // A partial at or above 0.45 of the sample rate gets no step and no level, so it stays
        // silent instead of sounding above the Nyquist limit.
        step[k] = hz < dsp::SAMPLE_RATE * 0.45 ? dsp::TWO_PI * hz / dsp::SAMPLE_RATE : 0.0;
        // This is the per-sample multiplier that brings the level to 1/e after decay times shorten
        // seconds.
        fall[k] = std::exp(-1.0 / (parts[k].decay * shorten * dsp::SAMPLE_RATE));
        level[k] = step[k] > 0.0 ? parts[k].gain : 0.0;
    }
    // The closing fade spans the last 30% of the note, at most 0.25 s. A 4 s note fades from 3.75
    // s, and a 0.5 s note fades from 0.35 s.
    const double fadeStart = seconds - std::min(0.25, seconds * 0.3);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        double sum = 0.0;
        for (std::size_t k = 0; k < N; ++k) {
            phase[k] += step[k];
            sum += std::sin(phase[k]) * level[k];
            level[k] *= fall[k];
        }
        double a = dsp::smoothStep(t / attack);
        if (t > fadeStart) a *= 1.0 - dsp::smoothStep((t - fadeStart) / (seconds - fadeStart));
        put(out, n, i, sum * a * gain, n.pan);
    }
}

// Karplus-Strong string: a noise burst circulating in a damped delay line of one period.
void string(const NoteEvent& n, Stereo& out, double ringSeconds, double release, double bright) {
    // The string rings for 1.2 times ringSeconds, cut short to the held length plus release.
    const double seconds = std::min(ringSeconds * 1.2, n.length + release);
    const std::size_t total = dsp::toSamples(seconds);
    out.reserveTo(dsp::toSamples(n.start) + total);
    // The delay is one period in samples, less half a sample, because the two-tap average in the
    // feedback adds half a sample of delay.
    const double delay = dsp::SAMPLE_RATE / n.hz - 0.5;
    const std::size_t burst = static_cast<std::size_t>(dsp::SAMPLE_RATE / n.hz) + 1;
    Rng rng(n.seed);
    std::vector<double> excite(burst);
    double smooth = 0.0, mean = 0.0;
    for (double& e : excite) {
        // A one-pole low-pass on white noise: `bright` near 1 keeps the pluck bright, and smaller
        // values dull it.
        smooth += bright * (rng.bipolar() - smooth);
        e = smooth;
        mean += smooth;
    }
    mean /= static_cast<double>(burst);
    // This is the gain per trip round the loop. After hz times ringSeconds trips, which take
    // ringSeconds, the string is at 0.001 (−60 dB).
    const double loss = std::pow(0.001, 1.0 / (n.hz * ringSeconds));
    std::vector<double> y(total, 0.0);
    // Linear interpolation gives the fractional delay. Positions before the start read 0, and the
    // last sample's right neighbour counts as 0.
    auto read = [&](double pos) {
        if (pos < 0.0) return 0.0;
        const auto i0 = static_cast<std::size_t>(pos);
        const double frac = pos - static_cast<double>(i0);
        return y[i0] * (1.0 - frac) + (i0 + 1 < total ? y[i0 + 1] : 0.0) * frac;
    };
    Biquad body;
    body.lowPass(std::min(n.hz * 8.0, 5000.0), 0.7);
    for (std::size_t i = 0; i < total; ++i) {
        const double pos = static_cast<double>(i) - delay;
        const double fed = 0.5 * (read(pos) + read(pos - 1.0)) * loss;
        // The burst's mean is taken out so that no constant offset enters the loop and circulates
        // with the tone.
        y[i] = (i < burst ? excite[i] - mean : 0.0) + fed;
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        // There is a 2 ms attack, and the release ends exactly at `seconds`.
        const double a = dsp::smoothStep(t / 0.002) * releaseGain(t, seconds - release, release);
        put(out, n, i, body.process(y[i]) * a * 0.5, n.pan);
    }
}

}  // namespace

void electricPiano(const NoteEvent& n, Stereo& out) {
    // Two-operator FM with a fading modulation index: a soft bell-like electric piano.
    const double release = 0.35;
    const std::size_t total = dsp::toSamples(n.length + release);
    out.reserveTo(dsp::toSamples(n.start) + total);
    double phase = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        phase += dsp::TWO_PI * n.hz / dsp::SAMPLE_RATE;
        // The FM index starts at velocity times 1.6 and settles to velocity times 0.2 with a 0.35
        // s time constant, so harder notes open brighter.
        const double index = n.velocity * (1.4 * std::exp(-t / 0.35) + 0.2);
        const double tone = std::sin(phase + index * std::sin(phase));
        const double body = std::exp(-t / 2.2) * (0.7 + 0.3 * std::exp(-t / 0.25));
        const double a = dsp::smoothStep(t / 0.003) * body * releaseGain(t, n.length, release);
        // The pan sways ±0.25 at 2.3 Hz and is clamped to [-1, 1] near the edges.
        const double wobble = 0.25 * std::sin(dsp::TWO_PI * 2.3 * t);
        put(out, n, i, tone * a * 0.22, std::clamp(n.pan + wobble, -1.0, 1.0));
    }
}

void celesta(const NoteEvent& n, Stereo& out) {
    constexpr std::array<Partial, 4> PARTS{
        {{1.0, 1.0, 1.6}, {2.0, 0.25, 0.7}, {3.0, 0.07, 0.4}, {4.1, 0.04, 0.2}}};
    // After the partials come a 2 ms attack, at most 4 s of ring, a 2.5 s release past the held
    // length, and an overall gain of 0.2.
    partials(n, out, PARTS, 0.002, 4.0, 2.5, 0.2);
}

void musicBox(const NoteEvent& n, Stereo& out) {
    constexpr std::array<Partial, 4> PARTS{
        {{1.0, 1.0, 1.3}, {3.0, 0.16, 0.4}, {5.93, 0.06, 0.14}, {9.7, 0.03, 0.05}}};
    partials(n, out, PARTS, 0.0015, 3.5, 2.0, 0.2);
}

void marimba(const NoteEvent& n, Stereo& out) {
    constexpr std::array<Partial, 3> PARTS{
        {{1.0, 1.0, 0.55}, {3.93, 0.3, 0.11}, {9.2, 0.07, 0.035}}};
    partials(n, out, PARTS, 0.0015, 2.5, 0.6, 0.28);
}

void toll(const NoteEvent& n, Stereo& out) {
    // A distant church bell: hum, prime, minor third, fifth and nominal, each fading alone.
    constexpr std::array<Partial, 8> PARTS{{{0.5, 0.6, 5.0},
                                            {1.0, 1.0, 3.8},
                                            {1.19, 0.45, 3.0},
                                            {1.5, 0.25, 2.2},
                                            {2.0, 0.4, 1.8},
                                            {2.51, 0.15, 1.1},
                                            {3.0, 0.12, 0.8},
                                            {4.07, 0.06, 0.5}}};
    // With a 7 s release and a 7 s cap, a short toll still rings up to its six-decay limit.
    partials(n, out, PARTS, 0.004, 7.0, 7.0, 0.13);
}

void harp(const NoteEvent& n, Stereo& out) {
    // The harp gets a long 2.5 s ring and a brighter burst; pizzicato below uses 0.5 s and a
    // duller one.
    string(n, out, 2.5, 1.2, 0.45);
}

void pizzicato(const NoteEvent& n, Stereo& out) {
    string(n, out, 0.5, 0.12, 0.3);
}

}  // namespace voices
