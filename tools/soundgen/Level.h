#pragma once

#include "Signal.h"

// Loudness and edges of finished sounds. Loudness is weighted as the ear hears it: the channel
// mix through the broadcast K-weighting (presence above 1.5 kHz lifted, rumble cut), as RMS.
namespace level {

// The loudest 200 ms stretch: about as long as the ear takes to judge a short sound.
double loudness(const Stereo& s);
// The whole sound, for music.
double meanLoudness(const Stereo& s);
double rms(const Stereo& s);

// A soft rise over the first milliseconds after a short silence, the silent end cut away and a
// short fade before it.
void tidyEdges(Stereo& s);

// Scales to `targetLoudness`, or less if the peak would pass `peakCap`; returns the loudness
// reached.
double toLoudness(Stereo& s, double targetLoudness, double peakCap);
// The same for `meanLoudness`.
double toMeanLoudness(Stereo& s, double targetLoudness, double peakCap);

}  // namespace level
