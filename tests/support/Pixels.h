#pragma once

#include <cstdint>

// Channels of an ARGB colour read from a drawn frame.
inline int red(uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xff);
}
inline int green(uint32_t argb) {
    return static_cast<int>((argb >> 8) & 0xff);
}
inline int blue(uint32_t argb) {
    return static_cast<int>(argb & 0xff);
}
