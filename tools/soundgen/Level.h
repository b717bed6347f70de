#pragma once

#include "Signal.h"

// Loudness and edges of finished sounds.
namespace level {

// The loudest 50 ms stretch, as RMS of the channel mix.
double loudness(const Stereo& s);
double rms(const Stereo& s);

// A soft rise over the first milliseconds after a short silence, the silent end cut away and a
// short fade before it.
void tidyEdges(Stereo& s);

// Scales to `targetLoudness` (loudest 50 ms RMS), or less if the peak would pass `peakCap`.
void toLoudness(Stereo& s, double targetLoudness, double peakCap);

// Scales to `targetRms` over the whole sound, or less if the peak would pass `peakCap`.
void toRms(Stereo& s, double targetRms, double peakCap);

}  // namespace level
