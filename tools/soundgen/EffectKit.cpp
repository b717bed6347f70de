/*
 * Implements the fx building blocks. Each generator renders its samples by adding them into a mono
 * buffer, so several calls layer into one effect; the buffer grows to fit but never shrinks. tone
 * and noise share the private envelope shape and the exponential glide. chime and debris are built
 * from many tone and noise calls, and bark synthesizes its own voice. room runs over the finished
 * mix to add reverb.
 */
#include "EffectKit.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"
#include "Dsp.h"
#include "Reverb.h"
#include "Rng.h"

namespace fx {

namespace {

// Envelope gain at time t. It rises smoothly over attack, which is clamped to 0.1 ms so a zero
// attack does not divide by zero. If decay is positive, it then falls exponentially from the end
// of the attack. Finally it fades to zero over the last release seconds; with seconds 0.2 and
// release 0.02, the fade starts at 0.18 s.
double shape(double t, double seconds, double attack, double decay, double release) {
    double a = dsp::smoothStep(t / std::max(attack, 1e-4));
    if (decay > 0.0) a *= std::exp(-std::max(0.0, t - attack) / decay);
    const double fadeFrom = seconds - release;
    if (t > fadeFrom) a *= 1.0 - dsp::smoothStep((t - fadeFrom) / std::max(release, 1e-4));
    return a;
}

// Exponential sweep from `from` to `to` as x runs from 0 to 1, so equal steps of x give equal
// pitch ratios: glide(200, 800, 0.5) is 200·4^0.5 = 400. Both ends must be positive.
double glide(double from, double to, double x) {
    return from * std::pow(to / from, x);
}

// Mixes v into sample i, first growing the buffer with silence if i lies past its end.
void addAt(Mono& out, std::size_t i, double v) {
    if (i >= out.size()) out.resize(i + 1, 0.0f);
    out[i] += static_cast<float>(v);
}

}  // namespace

void tone(Mono& out, const Tone& t) {
    const std::size_t total = dsp::toSamples(t.seconds);
    const std::size_t start = dsp::toSamples(t.at);
    // Grows only: a tone starting later extends the buffer, while one that fits inside it leaves
    // the length alone.
    out.resize(std::max(out.size(), start + total), 0.0f);
    Biquad filter;
    if (t.lowPass > 0.0) filter.lowPass(t.lowPass, 0.7);
    // The second phase starts half a cycle ahead, for the square wave.
    double phase = 0.0, phase2 = 0.5;
    for (std::size_t i = 0; i < total; ++i) {
        const double time = static_cast<double>(i) / dsp::SAMPLE_RATE;
        // time / t.seconds runs from 0 to just under 1 over the note, so the pitch reaches hz1 at
        // its end.
        double hz = glide(t.hz0, t.hz1, time / t.seconds);
        hz *= 1.0 + t.vibratoDepth * std::sin(dsp::TWO_PI * t.vibratoHz * time);
        const double step = hz / dsp::SAMPLE_RATE;
        phase += step;
        // Wraps into [0, 1); a single subtraction is enough while the pitch stays below the sample
        // rate.
        if (phase >= 1.0) phase -= 1.0;
        phase2 += step;
        if (phase2 >= 1.0) phase2 -= 1.0;
        double v = 0.0;
        switch (t.wave) {
            case Wave::SINE:
                v = std::sin(dsp::TWO_PI * phase);
                break;
            case Wave::TRIANGLE:
                v = 1.0 - 4.0 * std::fabs(phase - 0.5);
                break;
            case Wave::SAW:
                v = dsp::saw(phase, step);
                break;
            case Wave::SQUARE:
                // Half the difference of two saws half a cycle apart alternates between two
                // levels, which makes a square.
                v = 0.5 * (dsp::saw(phase, step) - dsp::saw(phase2, step));
                break;
        }
        // The filter keeps state across samples, so it is made fresh per call and fed every sample
        // in order.
        if (t.lowPass > 0.0) v = filter.process(v);
        addAt(out, start + i, v * t.gain * shape(time, t.seconds, t.attack, t.decay, t.release));
    }
}

void noise(Mono& out, const Noise& n) {
    const std::size_t total = dsp::toSamples(n.seconds);
    const std::size_t start = dsp::toSamples(n.at);
    out.resize(std::max(out.size(), start + total), 0.0f);
    // Seeded from the spec, so the same Noise always renders the same samples.
    Rng rng(n.seed);
    Biquad filter;
    for (std::size_t i = 0; i < total; ++i) {
        const double time = static_cast<double>(i) / dsp::SAMPLE_RATE;
        // Filter coefficients follow the sweep only every 16 samples, to save work. Since i = 0 is
        // included, the filter is set before its first sample.
        if (i % 16 == 0) {
            const double hz = glide(n.hz0, n.hz1, time / n.seconds);
            switch (n.band) {
                case Band::LOW:
                    filter.lowPass(hz, n.q);
                    break;
                case Band::HIGH:
                    filter.highPass(hz, n.q);
                    break;
                case Band::BAND:
                    filter.bandPass(hz, n.q);
                    break;
            }
        }
        const double v = filter.process(rng.bipolar());
        addAt(out, start + i, v * n.gain * shape(time, n.seconds, n.attack, n.decay, n.release));
    }
}

void chime(Mono& out, double at, double hz, double gain, double decay) {
    constexpr double RATIOS[] = {1.0, 2.76, 5.40, 8.93};
    constexpr double GAINS[] = {1.0, 0.35, 0.15, 0.06};
    for (int k = 0; k < 4; ++k) {
        // Partials above 16 kHz are skipped: at 3000 Hz the 5.40 partial (16200 Hz) and the 8.93
        // one drop out, leaving two.
        if (hz * RATIOS[k] > 16000.0) continue;
        Tone t;
        t.at = at;
        t.hz0 = t.hz1 = hz * RATIOS[k];
        // Higher partials ring shorter: the fourth (k = 3) decays in decay / 5.5.
        t.decay = decay / (1.0 + k * 1.5);
        // Each partial lasts 4.5 decay times, capped at 4 s, so a long decay is cut short by the
        // release fade.
        t.seconds = std::min(decay * 4.5, 4.0);
        t.gain = gain * GAINS[k];
        t.attack = 0.002;
        t.release = std::min(0.1, t.seconds * 0.3);
        tone(out, t);
    }
}

void debris(Mono& out, double at, double seconds, int count, double gain, std::uint64_t seed) {
    Rng rng(seed);
    for (int k = 0; k < count; ++k) {
        // Bits fall denser and louder at first, then thin out.
        const double x = std::pow(rng.uniform(), 1.8);
        Noise n;
        n.at = at + x * seconds;
        n.seconds = rng.range(0.012, 0.04);
        n.band = Band::BAND;
        n.hz0 = n.hz1 = rng.range(900.0, 4200.0);
        n.q = rng.range(2.0, 5.0);
        // A burst at the very end of the span (x = 1) gets at most 0.3 of gain, further scaled by
        // a random 0.4 to 1.
        n.gain = gain * (1.0 - 0.7 * x) * rng.range(0.4, 1.0);
        n.attack = 0.001;
        n.decay = n.seconds * 0.35;
        n.release = 0.004;
        // Each burst's noise seed comes from the shared generator, so the one seed argument fixes
        // the whole scatter.
        n.seed = rng.next();
        noise(out, n);
    }
}

void bark(Mono& out, double at, double seconds, double hzStart, double hzPeak, double gain,
          std::uint64_t seed) {
    const std::size_t total = dsp::toSamples(seconds);
    const std::size_t start = dsp::toSamples(at);
    out.resize(std::max(out.size(), start + total), 0.0f);
    Rng rng(seed);
    Biquad f1, f2, f3, rough;
    rough.lowPass(70.0, 0.7);
    double phase = 0.0;
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / dsp::SAMPLE_RATE;
        const double x = t / seconds;
        // Pitch jumps up, then sags; the mouth opens wide and closes.
        const double hz = x < 0.25 ? glide(hzStart, hzPeak, x / 0.25)
                                   : glide(hzPeak, hzStart * 0.8, (x - 0.25) / 0.75);
        // The mouth opening peaks at x = 1/2.8 (about 0.36) and stays closed from x = 1/1.4 (about
        // 0.71) to the end. It moves the first two band-passes up to 950 and 1500 Hz and back
        // down.
        const double open = std::sin(std::numbers::pi * std::min(1.0, x * 1.4));
        // Formant coefficients are renewed every 16 samples, as in noise, starting at i = 0.
        if (i % 16 == 0) {
            f1.bandPass(450.0 + 500.0 * open, 4.0);
            f2.bandPass(1100.0 + 400.0 * open, 6.0);
            f3.bandPass(2600.0, 8.0);
        }
        const double step = hz / dsp::SAMPLE_RATE;
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        // A saw plus some white noise gives a breathy voiced source.
        const double source = dsp::saw(phase, step) + 0.35 * rng.bipolar();
        const double voice =
            f1.process(source) + 0.7 * f2.process(source) + 0.3 * f3.process(source);
        // Noise low-passed at 70 Hz makes the level waver slowly around 1, adding roughness.
        const double grit = 1.0 + 2.5 * rough.process(rng.bipolar());
        // A 12 ms rise, then (1 - x)^1.5, which falls to zero exactly at the end; at x = 0.5 it is
        // about 0.35.
        const double env = dsp::smoothStep(t / 0.012) * std::pow(1.0 - x, 1.5);
        addAt(out, start + i, voice * grit * env * gain);
    }
}

void room(Mono& out, double size, double wet) {
    Reverb reverb(size, 0.5);
    // The dry mix goes in as identical left and right channels. The tail is folded back to mono by
    // averaging the two sides, then added at the wet level.
    const Stereo tail = reverb.process(toStereo(out), 0.8);
    // The reverb output can be longer than its input, so out takes the tail's length before the
    // tail is added.
    out.resize(tail.size(), 0.0f);
    for (std::size_t i = 0; i < tail.size(); ++i) {
        out[i] += static_cast<float>(wet * 0.5 * (tail.left[i] + tail.right[i]));
    }
}

Stereo toStereo(const Mono& m) {
    return {m, m};
}

}  // namespace fx
