#pragma once

#include <cstddef>

#include "Dsp.h"
#include "Voice.h"

// The renderers behind renderVoice, grouped by how they make sound.
namespace voices {

// Adds `value` (scaled by the note's velocity) at the note's own sample `i`.
inline void put(Stereo& out, const NoteEvent& n, std::size_t i, double value, double pan) {
    out.add(dsp::toSamples(n.start) + i, value * n.velocity, pan);
}

// 1 while held, then a quadratic fall to exactly 0 over `release` seconds.
double releaseGain(double t, double held, double release);

void pad(const NoteEvent& n, Stereo& out);
void choir(const NoteEvent& n, Stereo& out);
void strings(const NoteEvent& n, Stereo& out);
void drone(const NoteEvent& n, Stereo& out);
void flute(const NoteEvent& n, Stereo& out);
void bass(const NoteEvent& n, Stereo& out);
void synthBass(const NoteEvent& n, Stereo& out);

void electricPiano(const NoteEvent& n, Stereo& out);
void celesta(const NoteEvent& n, Stereo& out);
void musicBox(const NoteEvent& n, Stereo& out);
void marimba(const NoteEvent& n, Stereo& out);
void harp(const NoteEvent& n, Stereo& out);
void pizzicato(const NoteEvent& n, Stereo& out);
void toll(const NoteEvent& n, Stereo& out);

void kick(const NoteEvent& n, Stereo& out);
void rim(const NoteEvent& n, Stereo& out);
void hiHat(const NoteEvent& n, Stereo& out);
void shaker(const NoteEvent& n, Stereo& out);
void woodBlock(const NoteEvent& n, Stereo& out);
void rumble(const NoteEvent& n, Stereo& out);
void wind(const NoteEvent& n, Stereo& out);

}  // namespace voices
