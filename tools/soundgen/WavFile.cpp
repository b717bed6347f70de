/*
 * Builds a whole 16-bit PCM WAV file in memory and then writes it in one call. The 44-byte RIFF
 * header comes first, then interleaved samples. Mono output is the channel average from toMono.
 * Each sample gets dither from a fixed seed, so the same audio always gives the same bytes.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

#include "Dsp.h"
#include "Rng.h"

namespace {

// Values are written little-endian, low byte first, as RIFF requires.
void put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void put32(std::vector<char>& out, std::uint32_t v) {
    put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(v >> 16));
}

void putTag(std::vector<char>& out, const char* tag) {
    out.insert(out.end(), tag, tag + 4);
}

}  // namespace

bool writeWav(const std::string& path, const Stereo& audio, bool stereo) {
    const std::uint16_t channels = stereo ? 2 : 1;
    const auto rate = static_cast<std::uint32_t>(dsp::SAMPLE_RATE);
    const auto frames = static_cast<std::uint32_t>(audio.size());
    const std::uint32_t dataBytes = frames * channels * 2;
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    putTag(bytes, "RIFF");
    // The RIFF size counts everything after this field: 4 bytes for "WAVE", 24 for the fmt chunk,
    // and 8 for the data chunk header, so 36 plus the data.
    put32(bytes, 36 + dataBytes);
    putTag(bytes, "WAVE");
    putTag(bytes, "fmt ");
    put32(bytes, 16);
    put16(bytes, 1);  // PCM
    put16(bytes, channels);
    put32(bytes, rate);
    put32(bytes, rate * channels * 2);
    put16(bytes, static_cast<std::uint16_t>(channels * 2));
    put16(bytes, 16);
    putTag(bytes, "data");
    put32(bytes, dataBytes);
    Rng dither(0xD17E5);
    const Mono mono = stereo ? Mono{} : toMono(audio);
    for (std::uint32_t i = 0; i < frames; ++i) {
        for (std::uint16_t c = 0; c < channels; ++c) {
            const double v = stereo ? (c == 0 ? audio.left[i] : audio.right[i]) : mono[i];
            // The difference of two uniform draws gives triangular dither spanning ±1 least
            // significant bit.
            const double noise = (dither.uniform() - dither.uniform()) / 32768.0;
            // The top is clamped to 32767/32768, so 1.0 becomes 32767 and -1.0 becomes -32768,
            // both inside int16.
            const double clamped = std::clamp(v + noise, -1.0, 32767.0 / 32768.0);
            put16(bytes, static_cast<std::uint16_t>(
                             static_cast<std::int16_t>(std::lround(clamped * 32768.0))));
        }
    }
    std::ofstream file(path, std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The result reflects the stream state after opening and writing, so it is false if either
    // step failed.
    return static_cast<bool>(file);
}
