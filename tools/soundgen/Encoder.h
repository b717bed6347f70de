#pragma once

#include <cstdint>
#include <string>

// Encodes WAV files with the Debian command-line encoders; each returns false on failure.
namespace encoder {

// Ogg Vorbis at quality `quality` (oggenc); the fixed stream serial keeps the output repeatable.
bool toOgg(const std::string& wav, const std::string& ogg, int quality, std::uint32_t serial);

// MP3 at a constant 128 kbit/s (lame) of a loop whose WAV carries `context` extra samples at
// each end: the loop's own last samples before it and its first samples after it. The encoder
// thus sees the loop's neighbours at both edges instead of silence, and the gapless-playback
// header is widened so that decoders drop the context again: the decoded loop joins without a
// click.
bool toLoopMp3(const std::string& wav, const std::string& mp3, unsigned context);

}  // namespace encoder
