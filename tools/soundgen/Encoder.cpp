/*
 * Turns rendered WAV files into Ogg Vorbis and MP3 by running the oggenc and lame command-line
 * encoders through the shell, quoting each path. For looping MP3s it then patches the encoder's
 * header frame in place, so that players honouring its gapless trim skip extra samples at both
 * ends.
 */
#include "Encoder.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

namespace encoder {

namespace {

// Single-quoted for the shell; our own paths, but a quote inside is still escaped.
std::string quoted(const std::string& path) {
    // Each embedded quote closes the string, adds an escaped quote and reopens it: it's becomes
    // 'it'\''s'.
    std::string out = "'";
    for (char c : path) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

bool run(const std::string& command) {
    // Any nonzero status, whether from the command or from failing to start a shell, counts as
    // failure and is logged with the command.
    const int status = std::system(command.c_str());
    if (status != 0) std::cerr << "soundgen: failed (" << status << "): " << command << "\n";
    return status == 0;
}

// CRC-16 as the encoder computes it over its header frame.
std::uint16_t crc16(const std::vector<unsigned char>& data, std::size_t length) {
    std::uint16_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) {
            // Reflected polynomial 0xA001, starting from 0 and shifting one bit at a time, low bit
            // first.
            crc = (crc & 1) != 0 ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                                 : static_cast<std::uint16_t>(crc >> 1);
        }
    }
    return crc;
}

// Adds `extra` samples to the start delay and end padding recorded in the encoder's header
// frame (12 bits each, 21 bytes into its own block after the "Info" header's 120 bytes), then
// renews the header's checksum over the frame's first 190 bytes.
bool widenTrim(const std::string& path, unsigned extra) {
    std::vector<unsigned char> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const std::string marker = "Info";
    const auto at = std::search(bytes.begin(), bytes.end(), marker.begin(), marker.end());
    const std::size_t info = static_cast<std::size_t>(at - bytes.begin());
    // 120 bytes past the marker reach the encoder's block, and 21 more reach the start of the
    // three packed trim bytes.
    const std::size_t trim = info + 141;
    // Rejects files that have no marker, are too short for the trim bytes or for the 192 bytes the
    // checksum touches, or whose block at info + 120 does not name the encoder.
    if (at == bytes.end() || trim + 3 > bytes.size() || bytes.size() < 192 ||
        std::string(bytes.begin() + static_cast<long>(info) + 120,
                    bytes.begin() + static_cast<long>(info) + 124) != "LAME") {
        std::cerr << "soundgen: no encoder header in " << path << "\n";
        return false;
    }
    // 24 bits, with delay in the top 12 and padding in the low 12. For 0x24001C with extra 1000,
    // delay becomes 576 + 1000 = 1576 and padding becomes 28 + 1000 = 1028.
    const unsigned packed = (bytes[trim] << 16) | (bytes[trim + 1] << 8) | bytes[trim + 2];
    const unsigned delay = (packed >> 12) + extra;
    const unsigned padding = (packed & 0xFFF) + extra;
    // Each field holds at most 4095 samples; an overflow returns before the file is touched.
    if (delay > 0xFFF || padding > 0xFFF) {
        std::cerr << "soundgen: trim too long for " << path << "\n";
        return false;
    }
    const unsigned widened = (delay << 12) | padding;
    bytes[trim] = static_cast<unsigned char>(widened >> 16);
    bytes[trim + 1] = static_cast<unsigned char>(widened >> 8);
    bytes[trim + 2] = static_cast<unsigned char>(widened);
    // The checksum covers the file's first 190 bytes and is stored high byte first in bytes 190
    // and 191.
    const std::uint16_t crc = crc16(bytes, 190);
    bytes[190] = static_cast<unsigned char>(crc >> 8);
    bytes[191] = static_cast<unsigned char>(crc);
    // Rewrites the whole file; the return value reports whether the writes succeeded.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

// A fixed serial number replaces oggenc's random one, so the stream serial is the same on every
// run.
bool toOgg(const std::string& wav, const std::string& ogg, int quality, std::uint32_t serial) {
    return run("oggenc --quiet --quality " + std::to_string(quality) + " --serial " +
               std::to_string(serial) + " -o " + quoted(ogg) + " " + quoted(wav));
}

// Encodes at a constant 128 kbit/s with -q 2 and no ReplayGain tag. It then widens the trim by
// context samples at each end, so a gapless decoder drops that many extra samples from both sides.
bool toLoopMp3(const std::string& wav, const std::string& mp3, unsigned context) {
    if (!run("lame --quiet --noreplaygain -q 2 -b 128 " + quoted(wav) + " " + quoted(mp3))) {
        return false;
    }
    return widenTrim(mp3, context);
}

}  // namespace encoder
