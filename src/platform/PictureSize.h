#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform {

// The size a PNG or JPEG file declares, read from its header so that a picture too large to
// hold is refused before it is decoded.
struct PictureSize {
    int width = 0;
    int height = 0;

    // Pictures no larger than this are decoded: ample for any the game ships, while a
    // 20000 x 20000 picture would take gigabytes.
    static constexpr int MAX_SIDE = 8192;
    static constexpr long long MAX_PIXELS = 4096LL * 4096LL;
    // Files of a picture are read whole before decoding; none of the game's is near this.
    static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024 * 1024;

    // Nothing when the bytes do not start a PNG or JPEG picture whose size can be read.
    static std::optional<PictureSize> of(std::string_view bytes);
    bool fits() const;
};

}  // namespace platform
