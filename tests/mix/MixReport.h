#pragma once

#include <string>

#include "MixTap.h"

// What the recorded mix tells of the sound in play: the loudness of each track as it played,
// and of each effect against the music under it, both as heard and with the band under 200 Hz
// taken away (what small speakers play); how far the music jumps to silence where a track ended
// and was started again; and how near full scale the sum came, before and after the limiter.
namespace mix_report {

// The music: the sum before the limiter less every effect in it.
std::vector<std::int16_t> musicOf(const MixTap& tap);

// The report as text, one table per part.
std::string of(const MixTap& tap);

}  // namespace mix_report
