#pragma once

#include <cstdint>

#include "Signal.h"

// The instruments of the synthesiser.
enum class Voice {
    // Held tones.
    PAD,
    CHOIR,
    STRINGS,
    DRONE,
    FLUTE,
    BASS,
    SYNTH_BASS,
    // Struck and plucked tones.
    ELECTRIC_PIANO,
    CELESTA,
    MUSIC_BOX,
    MARIMBA,
    HARP,
    PIZZICATO,
    TOLL,
    // Light percussion and noises; the pitch is ignored except by the wood blocks.
    KICK,
    RIM,
    HI_HAT,
    SHAKER,
    WOOD_BLOCK,
    RUMBLE,
    WIND,
};

// One note to render: times in seconds from the start of the output.
struct NoteEvent {
    double start = 0.0;
    double length = 0.0;
    double hz = 440.0;
    double velocity = 1.0;
    double pan = 0.0;
    std::uint64_t seed = 1;
};

// Adds the note to `out`, growing it to hold the note's whole ring-out.
void renderVoice(Voice voice, const NoteEvent& note, Stereo& out);
