#pragma once

#include "Signal.h"

// Holds a sound's peaks at or under `ceiling`: the gain eases down over the few milliseconds
// before each peak and recovers over a sixth of a second after it, so that the music around a
// loud beat keeps its shape.
void limitPeaks(Stereo& s, double ceiling);
