#pragma once

#include <cstdint>

#include "Signal.h"

// Building blocks for short sound effects, all adding into a mono signal; times in seconds.
namespace fx {

enum class Wave { SINE, TRIANGLE, SAW, SQUARE };

struct Tone {
    double at = 0.0;
    double seconds = 0.2;
    double hz0 = 440.0;  // pitch at the start...
    double hz1 = 440.0;  // ...gliding exponentially to this at the end
    double gain = 0.5;
    double attack = 0.005;
    double decay = 0.0;     // seconds to fall to 1/e; 0 holds the level
    double release = 0.02;  // fade at the end
    Wave wave = Wave::SINE;
    double lowPass = 0.0;  // cutoff in Hz; 0 leaves the wave bright
    double vibratoHz = 0.0;
    double vibratoDepth = 0.0;  // fraction of the pitch
};

enum class Band { LOW, HIGH, BAND };

struct Noise {
    double at = 0.0;
    double seconds = 0.2;
    Band band = Band::BAND;
    double hz0 = 1000.0;  // filter frequency at the start...
    double hz1 = 1000.0;  // ...sweeping exponentially to this at the end
    double q = 1.0;
    double gain = 0.5;
    double attack = 0.005;
    double decay = 0.0;
    double release = 0.02;
    std::uint64_t seed = 1;
};

void tone(Mono& out, const Tone& t);
void noise(Mono& out, const Noise& n);

// A struck metal bar: a bright bell-like chime.
void chime(Mono& out, double at, double hz, double gain, double decay);

// Stone debris: `count` tiny bursts scattered over `seconds`, thinning and fading out.
void debris(Mono& out, double at, double seconds, int count, double gain, std::uint64_t seed);

// A small dog's bark: a voiced source through moving mouth resonances.
void bark(Mono& out, double at, double seconds, double hzStart, double hzPeak, double gain,
          std::uint64_t seed);

// Places the sound in a small room: `wet` of reverb added.
void room(Mono& out, double size, double wet);

// Stereo from a mono effect (both sides equal).
Stereo toStereo(const Mono& m);

}  // namespace fx
