#pragma once

namespace platform {

// Loudness and balance of a playing sound. Volume runs from 0 (silent) to 1 (full); the mixer
// clamps anything outside. Pan runs from -1 (left) to 1 (right).
struct SoundTransform {
    double volume = 1.0;
    double pan = 0.0;
    bool operator==(const SoundTransform&) const = default;
};

}  // namespace platform
