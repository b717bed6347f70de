/*
 * Reads a picture's declared width and height from the first bytes of a PNG or JPEG file without
 * decoding any pixels. PictureSize::of picks the reader from the file's leading signature, and
 * fits then checks the result against the side and pixel limits. On a truncated or malformed
 * header the readers return nothing rather than a size.
 */
#include "platform/PictureSize.h"

#include <cstdint>

namespace platform {

namespace {

// The caller must already have checked that the count bytes from at lie inside bytes. With a count
// of 4 the value can exceed INT32_MAX.
uint32_t bigEndian(std::string_view bytes, std::size_t at, int count) {
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

std::optional<PictureSize> ofPng(std::string_view bytes) {
    // Signature, then the header chunk: length, "IHDR", width, height.
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    const uint32_t width = bigEndian(bytes, 16, 4);
    const uint32_t height = bigEndian(bytes, 20, 4);
    // A declared side that no int can hold becomes INT32_MAX on both sides, which fits() refuses.
    if (width > INT32_MAX || height > INT32_MAX) return PictureSize{INT32_MAX, INT32_MAX};
    return PictureSize{static_cast<int>(width), static_cast<int>(height)};
}

// The first start-of-frame segment holds the size; the segments before it are skipped by their
// lengths.
std::optional<PictureSize> ofJpeg(std::string_view bytes) {
    // Starts after the two-byte start-of-image marker. Each segment is 0xFF, a marker byte, then a
    // big-endian length that counts its own two bytes but not the marker.
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const uint32_t length = bigEndian(bytes, at + 2, 2);
        // In the JPEG standard, 0xC4, 0xC8 and 0xCC lie in the frame range but mark other
        // segments.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size()) return std::nullopt;
            // A frame header holds the length, one precision byte, then height and width, so
            // height sits at at + 5 and width at at + 7.
            return PictureSize{static_cast<int>(bigEndian(bytes, at + 7, 2)),
                               static_cast<int>(bigEndian(bytes, at + 5, 2))};
        }
        if (length < 2) return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<PictureSize> PictureSize::of(std::string_view bytes) {
    if (bytes.substr(0, 8) == std::string_view("\x89PNG\r\n\x1a\n", 8)) return ofPng(bytes);
    if (bytes.substr(0, 3) == std::string_view("\xFF\xD8\xFF", 3)) return ofJpeg(bytes);
    return std::nullopt;
}

bool PictureSize::fits() const {
    // Sides are checked before the product, so 8192 x 4096 passes both side limits but fails
    // MAX_PIXELS, while 8192 x 2048 equals it exactly.
    return width > 0 && height > 0 && width <= MAX_SIDE && height <= MAX_SIDE &&
           static_cast<long long>(width) * height <= MAX_PIXELS;
}

}  // namespace platform
