#pragma once

#include <cstdint>

namespace platform {

// A soft halo of one colour around the opaque parts of a node, drawn below it.
struct GlowFilter {
    uint32_t color = 0xff0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool operator==(const GlowFilter&) const = default;
};

}  // namespace platform
