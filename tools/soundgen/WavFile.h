#pragma once

#include <string>

#include "Signal.h"

// Writes 16-bit PCM WAV at dsp::SAMPLE_RATE, one or two channels, with fixed-seed dither.
// Returns false when the file cannot be written.
bool writeWav(const std::string& path, const Stereo& audio, bool stereo);
