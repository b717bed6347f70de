// Sound designs: how each effect is built from the effect kit.
#include "EffectDesigns.h"

#include <cstdint>

#include "EffectKit.h"

namespace designs {

using fx::Band;
using fx::Wave;

// Both layers scale with pitch: at pitch 1 the noise has hz0 3000 and hz1 2600, and the tone 1900
// and 1500; at pitch 1.2 these become 3600, 3120, 2280 and 1800.
Mono click(double pitch) {
    Mono m;
    fx::noise(m, {.seconds = 0.03,
                  .hz0 = 3000 * pitch,
                  .hz1 = 2600 * pitch,
                  .q = 2,
                  .gain = 0.8,
                  .attack = 0.0008,
                  .decay = 0.006,
                  .release = 0.005,
                  .seed = 11});
    fx::tone(m, {.seconds = 0.05,
                 .hz0 = 1900 * pitch,
                 .hz1 = 1500 * pitch,
                 .gain = 0.5,
                 .attack = 0.0008,
                 .decay = 0.012});
    return m;
}

Mono step(std::uint64_t seed, double pitch) {
    // A soft knock on stone: a few ringing modes of the tile in the middle range, so that small
    // speakers carry it, a breath of grit, only a little weight under it, no edge at its start.
    Mono m;
    // Each mode's hz1 is 0.85 of its hz0, and every frequency is scaled by pitch: at pitch 1 the
    // lowest mode goes from 430 to 365.5 Hz, and the two higher modes carry 0.3 and 0.15 of its
    // gain with shorter decays.
    const struct {
        double hz, gain, decay;
    } modes[] = {{430, 1.0, 0.12}, {1150, 0.3, 0.05}, {2250, 0.15, 0.03}};
    for (const auto& mode : modes) {
        fx::tone(m, {.seconds = 0.3,
                     .hz0 = mode.hz * pitch,
                     .hz1 = mode.hz * 0.85 * pitch,
                     .gain = mode.gain,
                     .attack = 0.012,
                     .decay = mode.decay,
                     .release = 0.1});
    }
    // The low layer, 150 to 100 Hz at gain 0.1, shares the modes' 0.012 s attack, as the grit
    // below does, so no layer starts sooner than the rest.
    fx::tone(m, {.seconds = 0.1,
                 .hz0 = 150 * pitch,
                 .hz1 = 100 * pitch,
                 .gain = 0.1,
                 .attack = 0.012,
                 .decay = 0.03});
    // Only the grit takes the caller's seed; the tones are the same for every seed.
    fx::noise(m, {.seconds = 0.12,
                  .band = Band::BAND,
                  .hz0 = 1500 * pitch,
                  .hz1 = 900 * pitch,
                  .q = 1.2,
                  .gain = 0.2,
                  .attack = 0.012,
                  .decay = 0.03,
                  .seed = seed});
    fx::room(m, 0.3, 0.15);
    return m;
}

// Both noise layers last 0.32 s, and the second is seeded with seed + 1. from and to set only the
// first layer, while the faint band layer always uses 3000 and 5000 Hz. No room is applied here,
// so reset adds its own.
Mono swoosh(double from, double to, std::uint64_t seed) {
    Mono m;
    fx::noise(m, {.seconds = 0.32,
                  .hz0 = from,
                  .hz1 = to,
                  .q = 1.4,
                  .gain = 0.9,
                  .attack = 0.12,
                  .release = 0.15,
                  .seed = seed});
    fx::noise(m, {.seconds = 0.32,
                  .band = Band::BAND,
                  .hz0 = 3000,
                  .hz1 = 5000,
                  .q = 1.5,
                  .gain = 0.08,
                  .attack = 0.12,
                  .release = 0.15,
                  .seed = seed + 1});
    return m;
}

Mono bark() {
    Mono m;
    fx::bark(m, 0.0, 0.2, 480, 720, 0.9, 21);
    fx::room(m, 0.3, 0.12);
    return m;
}

Mono bite() {
    Mono m;
    // The breath as the mouth opens, then the jaws snap shut: a clack of teeth with the hollow,
    // ringing knock of the mouth behind it, and a smaller one as they close on the orb. The
    // knock carries the snap, so that it is heard without a hard peak.
    fx::noise(m, {.seconds = 0.07,
                  .hz0 = 900,
                  .hz1 = 1500,
                  .q = 1.2,
                  .gain = 0.25,
                  .attack = 0.03,
                  .release = 0.02,
                  .seed = 31});
    // There are two snaps, at 0.055 s and 0.13 s; the second scales every gain by 0.7 and has a
    // 560 Hz body in place of 700.
    const struct { double at, gain, body; } snaps[] = {{0.055, 1.0, 700.0}, {0.13, 0.7, 560.0}};
    for (const auto& snap : snaps) {
        // Both snaps use the same seeds, 32 for this high click and 33 for the body noise below.
        fx::noise(m, {.at = snap.at,
                      .seconds = 0.015,
                      .band = Band::HIGH,
                      .hz0 = 3200,
                      .hz1 = 3200,
                      .q = 0.8,
                      .gain = 0.25 * snap.gain,
                      .attack = 0.001,
                      .decay = 0.003,
                      .release = 0.004,
                      .seed = 32});
        fx::noise(m, {.at = snap.at,
                      .seconds = 0.07,
                      .hz0 = snap.body,
                      .hz1 = snap.body * 0.8,
                      .q = 5,
                      .gain = 0.45 * snap.gain,
                      .attack = 0.002,
                      .decay = 0.025,
                      .seed = 33});
        // Two partials sit over each body. At a 700 Hz body they start at 700 and 1890 Hz and have
        // hz1 at 0.85 of that: 595 and 1606.5 Hz.
        for (const auto& [ratio, gain] : {std::pair{1.0, 0.4}, std::pair{2.7, 0.15}}) {
            fx::tone(m, {.at = snap.at,
                         .seconds = 0.1,
                         .hz0 = snap.body * ratio,
                         .hz1 = snap.body * ratio * 0.85,
                         .gain = gain * snap.gain,
                         .attack = 0.002,
                         .decay = 0.045});
        }
        // This low knock, 240 to 150 Hz at 0.06 of the snap's gain, is the one layer in the loop
        // whose pitch does not follow the body.
        fx::tone(m, {.at = snap.at,
                     .seconds = 0.08,
                     .hz0 = 240,
                     .hz1 = 150,
                     .gain = 0.06 * snap.gain,
                     .attack = 0.002,
                     .decay = 0.025});
    }
    fx::debris(m, 0.07, 0.1, 5, 0.12, 34);
    fx::room(m, 0.2, 0.08);
    return m;
}

// The low noise goes from 1400 to 200 Hz while the first tone goes from 220 to 55 Hz, a ratio of
// four. The second tone starts at 0.45 s, while the first tone's 0.7 s is still running.
Mono cloudDrop() {
    Mono m;
    fx::noise(m, {.seconds = 0.6,
                  .band = Band::LOW,
                  .hz0 = 1400,
                  .hz1 = 200,
                  .q = 1.2,
                  .gain = 0.8,
                  .attack = 0.15,
                  .release = 0.25,
                  .seed = 41});
    fx::tone(m, {.seconds = 0.7, .hz0 = 220, .hz1 = 55, .gain = 0.5, .attack = 0.05, .decay = 0.3});
    fx::tone(m, {.at = 0.45,
                 .seconds = 0.5,
                 .hz0 = 70,
                 .hz1 = 45,
                 .gain = 0.6,
                 .attack = 0.01,
                 .decay = 0.18});
    fx::room(m, 0.6, 0.3);
    return m;
}

// A 0.09 s tone from 900 to 180 Hz leads. The 0.45 s noise seeded 51 carries the body, and a chime
// enters at 0.03 s.
Mono cloudPop() {
    Mono m;
    fx::tone(
        m, {.seconds = 0.09, .hz0 = 900, .hz1 = 180, .gain = 0.5, .attack = 0.002, .decay = 0.03});
    fx::noise(m, {.seconds = 0.45,
                  .hz0 = 2500,
                  .hz1 = 600,
                  .q = 1.0,
                  .gain = 0.9,
                  .attack = 0.004,
                  .decay = 0.12,
                  .seed = 51});
    fx::chime(m, 0.03, 2637, 0.12, 0.15);
    fx::room(m, 0.5, 0.25);
    return m;
}

// The sound is built in two stages. A triangle tone and low noise start at 0. Then at 0.3 s a 110
// to 60 Hz tone, a short low noise burst and a chime all start together, before the triangle's
// 0.35 s is over.
Mono blockDrop() {
    Mono m;
    fx::tone(m, {.seconds = 0.35,
                 .hz0 = 1300,
                 .hz1 = 500,
                 .gain = 0.3,
                 .attack = 0.01,
                 .decay = 0.15,
                 .wave = Wave::TRIANGLE});
    fx::noise(m, {.seconds = 0.4,
                  .band = Band::LOW,
                  .hz0 = 800,
                  .hz1 = 150,
                  .q = 1.0,
                  .gain = 0.4,
                  .attack = 0.08,
                  .release = 0.2,
                  .seed = 61});
    fx::tone(m, {.at = 0.3,
                 .seconds = 0.35,
                 .hz0 = 110,
                 .hz1 = 60,
                 .gain = 0.7,
                 .attack = 0.003,
                 .decay = 0.1});
    fx::noise(m, {.at = 0.3,
                  .seconds = 0.1,
                  .band = Band::LOW,
                  .hz0 = 400,
                  .hz1 = 300,
                  .q = 0.8,
                  .gain = 0.5,
                  .attack = 0.002,
                  .decay = 0.03,
                  .seed = 62});
    fx::chime(m, 0.3, 1760, 0.15, 0.25);
    fx::room(m, 0.5, 0.2);
    return m;
}

// The three seeded layers take seed, seed + 1 (the debris) and seed + 2, so one seed fixes all the
// noise. crackHz sets the first noise, with hz1 at 0.8 of it, and thumpHz sets both tones: at 100
// Hz they run 300 to 150 Hz and 100 to 50 Hz.
Mono tileBreak(std::uint64_t seed, double crackHz, double thumpHz, int bits) {
    // The tile gives way with a soft crack, a hollow knock and stones trickling down; the body
    // lies in the middle range, where small speakers still play it.
    Mono m;
    fx::noise(m, {.seconds = 0.06,
                  .hz0 = crackHz,
                  .hz1 = crackHz * 0.8,
                  .q = 1.5,
                  .gain = 0.3,
                  .attack = 0.012,
                  .decay = 0.015,
                  .seed = seed});
    fx::tone(m, {.seconds = 0.15,
                 .hz0 = thumpHz * 3,
                 .hz1 = thumpHz * 1.5,
                 .gain = 0.4,
                 .attack = 0.012,
                 .decay = 0.05});
    fx::tone(m, {.seconds = 0.15,
                 .hz0 = thumpHz,
                 .hz1 = thumpHz / 2,
                 .gain = 0.2,
                 .attack = 0.012,
                 .decay = 0.05});
    fx::debris(m, 0.02, 0.45, bits, 0.45, seed + 1);
    fx::noise(m, {.seconds = 0.5,
                  .band = Band::BAND,
                  .hz0 = 1000,
                  .hz1 = 400,
                  .q = 0.9,
                  .gain = 0.8,
                  .attack = 0.05,
                  .release = 0.3,
                  .seed = seed + 2});
    fx::room(m, 0.4, 0.15);
    return m;
}

Mono error() {
    Mono m;
    // Two falling buzzes; the second dies away into the room instead of stopping.
    const struct {
        // Each note's at plus seconds gives its end. The first note ends at 0.12 s and the second
        // starts at 0.14 s, 0.02 s later; the second also has the longer decay and release.
        double at, seconds, hz, decay, release;
    } notes[] = {{0.0, 0.12, 233.0, 0.0, 0.03}, {0.14, 0.38, 196.0, 0.1, 0.2}};
    for (const auto& n : notes) {
        fx::tone(m, {.at = n.at,
                     .seconds = n.seconds,
                     .hz0 = n.hz,
                     .hz1 = n.hz,
                     .gain = 0.35,
                     .attack = 0.008,
                     .decay = n.decay,
                     .release = n.release,
                     .wave = Wave::SQUARE,
                     .lowPass = 1200});
        // Under each square wave sits a plain tone at half its frequency, 116.5 and 98 Hz, at gain
        // 0.2.
        fx::tone(m, {.at = n.at,
                     .seconds = n.seconds,
                     .hz0 = n.hz / 2,
                     .hz1 = n.hz / 2,
                     .gain = 0.2,
                     .attack = 0.008,
                     .decay = n.decay,
                     .release = n.release});
    }
    fx::room(m, 0.35, 0.15);
    return m;
}

// The chimes start 0.1 s apart in the order given, so four notes start at 0, 0.1, 0.2 and 0.3 s.
// Under them the pad goes from padHz to twice padHz over 1.1 s, and only the shimmer noise takes
// the seed.
Mono ascend(std::initializer_list<double> notes, double padHz, std::uint64_t seed) {
    Mono m;
    double at = 0.0;
    for (double hz : notes) {
        fx::chime(m, at, hz, 0.3, 0.35);
        at += 0.1;
    }
    fx::tone(m, {.seconds = 1.1,
                 .hz0 = padHz,
                 .hz1 = padHz * 2,
                 .gain = 0.15,
                 .attack = 0.45,
                 .release = 0.7,
                 .vibratoHz = 5.5,
                 .vibratoDepth = 0.006});
    fx::noise(m, {.seconds = 1.0,
                  .band = Band::BAND,
                  .hz0 = 3000,
                  .hz1 = 6000,
                  .q = 2.0,
                  .gain = 0.06,
                  .attack = 0.4,
                  .release = 0.6,
                  .seed = seed});
    fx::room(m, 0.4, 0.3);
    return m;
}

Mono jumpLanding() {
    // Both feet come down on the tile: a heavier, lower knock than a step, with the scuff of
    // the feet settling after it. Like the step its body lies in the middle range and it swells
    // in, so that it carries on small speakers and sits beside the step it sounds with.
    Mono m;
    // Compared with step, the modes are lower (340, 820 and 1650 Hz) and have hz1 at 0.82 rather
    // than 0.85 of their start, so 340 goes to 278.8 Hz. They attack over 0.014 s, and there is no
    // pitch parameter.
    const struct {
        double hz, gain, decay;
    } modes[] = {{340, 1.0, 0.15}, {820, 0.45, 0.07}, {1650, 0.2, 0.04}};
    for (const auto& mode : modes) {
        fx::tone(m, {.seconds = 0.32,
                     .hz0 = mode.hz,
                     .hz1 = mode.hz * 0.82,
                     .gain = mode.gain,
                     .attack = 0.014,
                     .decay = mode.decay,
                     .release = 0.1});
    }
    fx::tone(
        m,
        {.seconds = 0.12, .hz0 = 150, .hz1 = 100, .gain = 0.12, .attack = 0.014, .decay = 0.035});
    fx::noise(m, {.at = 0.01,
                  .seconds = 0.32,
                  .band = Band::BAND,
                  .hz0 = 1400,
                  .hz1 = 700,
                  .q = 1.0,
                  .gain = 0.3,
                  .attack = 0.02,
                  .decay = 0.15,
                  .release = 0.1,
                  .seed = 71});
    fx::debris(m, 0.03, 0.25, 6, 0.1, 72);
    fx::room(m, 0.35, 0.15);
    return m;
}

// back swaps hz0 and hz1 of both layers and chooses seed 82 over 81. Going forward, the noise goes
// from 300 to 1800 Hz and the tone from 180 to 360 Hz; going back, both run the other way.
Mono levelTurn(bool back) {
    Mono m;
    const double lo = 300, hi = 1800;
    fx::noise(m, {.seconds = 0.55,
                  .hz0 = back ? hi : lo,
                  .hz1 = back ? lo : hi,
                  .q = 1.8,
                  .gain = 0.8,
                  .attack = 0.25,
                  .release = 0.25,
                  .seed = back ? 82u : 81u});
    fx::tone(m, {.seconds = 0.55,
                 .hz0 = back ? 360.0 : 180.0,
                 .hz1 = back ? 180.0 : 360.0,
                 .gain = 0.25,
                 .attack = 0.25,
                 .release = 0.25});
    fx::room(m, 0.5, 0.15);
    return m;
}

// Every timing except the attacks scales with seconds. At 0.25 s, as lightBeam calls it, the saw
// lasts 0.25 s with decay 0.1, the vibrato tone lasts 0.5 s going from from / 2 to from, and the
// high noise lasts 0.3 s with decay 0.075. No room is applied.
Mono zap(double from, double to, double seconds, std::uint64_t seed) {
    Mono m;
    fx::tone(m, {.seconds = seconds,
                 .hz0 = from,
                 .hz1 = to,
                 .gain = 0.35,
                 .attack = 0.004,
                 .decay = seconds * 0.4,
                 .wave = Wave::SAW,
                 .lowPass = 5000});
    fx::tone(m, {.seconds = seconds * 2,
                 .hz0 = from / 2,
                 .hz1 = from,
                 .gain = 0.3,
                 .attack = 0.01,
                 .decay = seconds * 0.8,
                 .vibratoHz = 30,
                 .vibratoDepth = 0.02});
    fx::noise(m, {.seconds = seconds * 1.2,
                  .band = Band::HIGH,
                  .hz0 = 3000,
                  .hz1 = 3000,
                  .q = 0.7,
                  .gain = 0.3,
                  .attack = 0.003,
                  .decay = seconds * 0.3,
                  .seed = seed});
    return m;
}

// zap gives 2400 to 500 Hz over 0.25 s. A chime at 0 and a room call are added on top, and this
// room call is the only one the zap layers get.
Mono lightBeam() {
    Mono m = zap(2400, 500, 0.25, 91);
    fx::chime(m, 0.0, 3136, 0.15, 0.3);
    fx::room(m, 0.5, 0.25);
    return m;
}

// A 620 to 880 Hz tone with 6 Hz vibrato and a 1200 to 2000 Hz noise share attack 0.08 and release
// 0.15, so they swell and fade together.
Mono vuzeveFloat() {
    Mono m;
    fx::tone(m, {.seconds = 0.32,
                 .hz0 = 620,
                 .hz1 = 880,
                 .gain = 0.5,
                 .attack = 0.08,
                 .release = 0.15,
                 .vibratoHz = 6,
                 .vibratoDepth = 0.01});
    fx::noise(m, {.seconds = 0.3,
                  .hz0 = 1200,
                  .hz1 = 2000,
                  .q = 2,
                  .gain = 0.25,
                  .attack = 0.08,
                  .release = 0.15,
                  .seed = 101});
    fx::room(m, 0.5, 0.2);
    return m;
}

// Two chimes, 0.09 s apart, at 1318.5 and 1975.5 Hz, with a quiet tone at 0.05 s going from 2637
// to 3520 Hz.
Mono pickupOrb() {
    Mono m;
    fx::chime(m, 0.0, 1318.5, 0.5, 0.2);
    fx::chime(m, 0.09, 1975.5, 0.5, 0.22);
    fx::tone(m, {.at = 0.05,
                 .seconds = 0.2,
                 .hz0 = 2637,
                 .hz1 = 3520,
                 .gain = 0.1,
                 .attack = 0.005,
                 .decay = 0.06});
    fx::room(m, 0.6, 0.3);
    return m;
}

// seconds sets the length of both noise layers, and debris gets seconds - 0.05 (0.45 at 0.5 s). hz
// sets only the first noise, with hz1 at 1.25 times hz; the low layer stays at 250 Hz. No room is
// applied.
Mono slide(std::uint64_t seed, double hz, double seconds) {
    Mono m;
    fx::noise(m, {.seconds = seconds,
                  .hz0 = hz,
                  .hz1 = hz * 1.25,
                  .q = 1.2,
                  .gain = 0.8,
                  .attack = 0.04,
                  .release = 0.1,
                  .seed = seed});
    fx::debris(m, 0.0, seconds - 0.05, 30, 0.25, seed + 1);
    fx::noise(m, {.seconds = seconds,
                  .band = Band::LOW,
                  .hz0 = 250,
                  .hz1 = 250,
                  .q = 0.7,
                  .gain = 0.4,
                  .attack = 0.04,
                  .release = 0.1,
                  .seed = seed + 2});
    return m;
}

// Chimes at 0 and 0.06 s, at 1760 and 2637 Hz, with a tone at 0.02 s going from 3520 to 5274 Hz.
// Its room arguments, 0.7 and 0.35, are the largest of any design here.
Mono star() {
    Mono m;
    fx::chime(m, 0.0, 1760, 0.6, 0.3);
    fx::chime(m, 0.06, 2637, 0.3, 0.25);
    fx::tone(m, {.at = 0.02,
                 .seconds = 0.15,
                 .hz0 = 3520,
                 .hz1 = 5274,
                 .gain = 0.08,
                 .attack = 0.004,
                 .decay = 0.05});
    fx::room(m, 0.7, 0.35);
    return m;
}

Mono tileCrack() {
    // The tile splits under the one still standing on it: the stone rings high and dry as the
    // crack runs through it in a few jolts, with grit after it. It lies in the upper middle
    // range and swells in over several milliseconds, so that it carries on small speakers and
    // leaves the step it sounds with its headroom.
    Mono m;
    // The modes have hz1 at 0.94 of their start, so 1850 goes to 1739 Hz. That is a much smaller
    // drop than step's 0.85.
    const struct {
        double hz, gain, decay;
    } modes[] = {{1850, 0.5, 0.17}, {2900, 0.35, 0.12}, {4100, 0.2, 0.07}};
    for (const auto& mode : modes) {
        fx::tone(m, {.seconds = 0.28,
                     .hz0 = mode.hz,
                     .hz1 = mode.hz * 0.94,
                     .gain = mode.gain,
                     .attack = 0.012,
                     .decay = mode.decay,
                     .release = 0.08});
    }
    // Three jolts at 0.012, 0.04 and 0.08 s, each lower and quieter than the last: 2600, 2100 and
    // 1600 Hz at gains 0.25, 0.2 and 0.15, each with hz1 at 0.85 of its start. The first jolt
    // starts just as the modes' 0.012 s attack ends.
    const struct {
        double at, hz, gain;
        std::uint64_t seed;
    } jolts[] = {{0.012, 2600, 0.25, 112}, {0.04, 2100, 0.2, 113}, {0.08, 1600, 0.15, 114}};
    for (const auto& jolt : jolts) {
        fx::noise(m, {.at = jolt.at,
                      .seconds = 0.05,
                      .band = Band::BAND,
                      .hz0 = jolt.hz,
                      .hz1 = jolt.hz * 0.85,
                      .q = 3,
                      .gain = jolt.gain,
                      .attack = 0.004,
                      .decay = 0.012,
                      .seed = jolt.seed});
    }
    fx::noise(m, {.seconds = 0.22,
                  .band = Band::BAND,
                  .hz0 = 1500,
                  .hz1 = 1000,
                  .q = 1.2,
                  .gain = 0.25,
                  .attack = 0.01,
                  .decay = 0.06,
                  .release = 0.06,
                  .seed = 111});
    // A 640 to 540 Hz tone at gain 0.2 sits under the ringing modes.
    fx::tone(m, {.seconds = 0.18,
                 .hz0 = 640,
                 .hz1 = 540,
                 .gain = 0.2,
                 .attack = 0.01,
                 .decay = 0.04,
                 .release = 0.05});
    fx::debris(m, 0.05, 0.2, 10, 0.12, 115);
    fx::room(m, 0.3, 0.12);
    return m;
}

// The first tone goes from from to to over 0.12 s. The second starts at 0.07 s, before the first
// ends, and holds at to. tooltip passes 880 and 1320 Hz.
Mono blip(double from, double to) {
    Mono m;
    fx::tone(m,
             {.seconds = 0.12, .hz0 = from, .hz1 = to, .gain = 0.5, .attack = 0.01, .decay = 0.05});
    fx::tone(m, {.at = 0.07,
                 .seconds = 0.2,
                 .hz0 = to,
                 .hz1 = to,
                 .gain = 0.35,
                 .attack = 0.01,
                 .decay = 0.07});
    fx::room(m, 0.4, 0.15);
    return m;
}

Mono tooltip() {
    return blip(880, 1320);
}

// Five chimes 0.13 s apart, each higher than the one before; the last starts at 0.52 s.
Mono reverieChime() {
    Mono m;
    double at = 0.0;
    for (double hz : {587.3, 740.0, 880.0, 1108.7, 1174.7}) {
        fx::chime(m, at, hz, 0.35, 0.3);
        at += 0.13;
    }
    fx::room(m, 0.4, 0.25);
    return m;
}

Mono ding() {
    Mono m;
    fx::chime(m, 0.0, 1318.5, 0.6, 0.35);
    fx::room(m, 0.6, 0.25);
    return m;
}

// The caller picks the wave and the tone's two frequencies, and lowPass is 2500. The noise layer,
// 700 to 1800 Hz with seed 121, is the same for every call.
Mono jump(double from, double to, Wave wave) {
    Mono m;
    fx::tone(m, {.seconds = 0.22,
                 .hz0 = from,
                 .hz1 = to,
                 .gain = 0.5,
                 .attack = 0.01,
                 .decay = 0.1,
                 .wave = wave,
                 .lowPass = 2500});
    fx::noise(m, {.seconds = 0.2,
                  .hz0 = 700,
                  .hz1 = 1800,
                  .q = 1.2,
                  .gain = 0.25,
                  .attack = 0.04,
                  .release = 0.08,
                  .seed = 121});
    fx::room(m, 0.3, 0.1);
    return m;
}

// The tone goes from 1046.5 to 2093 Hz, a doubling, in 0.1 s. The chime at 0.05 s is at 2093 Hz,
// the tone's hz1.
Mono pellet() {
    Mono m;
    fx::tone(
        m,
        {.seconds = 0.1, .hz0 = 1046.5, .hz1 = 2093, .gain = 0.35, .attack = 0.004, .decay = 0.04});
    fx::chime(m, 0.05, 2093, 0.35, 0.25);
    fx::room(m, 0.5, 0.2);
    return m;
}

// Starts from swoosh's 2600 to 400 Hz noise, with seeds 131 and 132, then adds three falling
// chimes at 0.1, 0.18 and 0.26 s. The room is applied once, here, over all of it.
Mono reset() {
    Mono m = swoosh(2600, 400, 131);
    double at = 0.1;
    for (double hz : {1568.0, 1318.5, 1046.5}) {
        fx::chime(m, at, hz, 0.25, 0.3);
        at += 0.08;
    }
    fx::room(m, 0.6, 0.25);
    return m;
}

// The second triangle starts at 0.07 s, 0.02 s before the first one's 0.09 s is over, so the two
// notes overlap.
Mono switchTone(double first, double second) {
    Mono m;
    fx::tone(m, {.seconds = 0.09,
                 .hz0 = first,
                 .hz1 = first,
                 .gain = 0.45,
                 .attack = 0.004,
                 .decay = 0.04,
                 .wave = Wave::TRIANGLE});
    fx::tone(m, {.at = 0.07,
                 .seconds = 0.16,
                 .hz0 = second,
                 .hz1 = second,
                 .gain = 0.45,
                 .attack = 0.004,
                 .decay = 0.05,
                 .wave = Wave::TRIANGLE});
    fx::room(m, 0.4, 0.12);
    return m;
}

// Two tones each rise fourfold over 1.2 s, 300 to 1200 Hz and 450 to 1800 Hz, so at both ends the
// upper is 1.5 times the lower. Only the lower tone has vibrato.
Mono ascendGlide() {
    Mono m;
    fx::tone(m, {.seconds = 1.2,
                 .hz0 = 300,
                 .hz1 = 1200,
                 .gain = 0.3,
                 .attack = 0.4,
                 .release = 0.6,
                 .vibratoHz = 5,
                 .vibratoDepth = 0.008});
    fx::tone(
        m, {.seconds = 1.2, .hz0 = 450, .hz1 = 1800, .gain = 0.12, .attack = 0.5, .release = 0.6});
    fx::noise(m, {.seconds = 1.2,
                  .band = Band::HIGH,
                  .hz0 = 3000,
                  .hz1 = 7000,
                  .q = 0.7,
                  .gain = 0.1,
                  .attack = 0.5,
                  .release = 0.6,
                  .seed = 141});
    fx::room(m, 0.45, 0.3);
    return m;
}

Mono skidAndCrash() {
    Mono m;
    // The tyres: a narrow squeal that wavers as it slows.
    fx::noise(m, {.seconds = 0.6,
                  .hz0 = 1300,
                  .hz1 = 1100,
                  .q = 8,
                  .gain = 0.6,
                  .attack = 0.05,
                  .release = 0.1,
                  .seed = 151});
    fx::tone(m, {.seconds = 0.6,
                 .hz0 = 1250,
                 .hz1 = 1050,
                 .gain = 0.12,
                 .attack = 0.05,
                 .release = 0.1,
                 .wave = Wave::SAW,
                 .lowPass = 3000,
                 .vibratoHz = 9,
                 .vibratoDepth = 0.02});
    // The crash: a dull blow, a couple of metal clanks and falling bits.
    fx::noise(m, {.at = 0.6,
                  .seconds = 0.6,
                  .band = Band::LOW,
                  .hz0 = 3000,
                  .hz1 = 500,
                  .q = 0.8,
                  .gain = 1.0,
                  .attack = 0.002,
                  .decay = 0.2,
                  .seed = 152});
    // Every crash layer starts at 0.6 s, where the 0.6 s squeal ends. The clank chimes follow at
    // 0.62 and 0.66 s, and the debris at 0.62 s.
    fx::tone(m, {.at = 0.6,
                 .seconds = 0.4,
                 .hz0 = 90,
                 .hz1 = 45,
                 .gain = 0.8,
                 .attack = 0.002,
                 .decay = 0.12});
    fx::chime(m, 0.62, 587, 0.25, 0.15);
    fx::chime(m, 0.66, 741, 0.2, 0.18);
    fx::debris(m, 0.62, 0.7, 35, 0.5, 153);
    fx::room(m, 0.5, 0.2);
    return m;
}

}  // namespace designs
