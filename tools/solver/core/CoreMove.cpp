/*
 * Converts between direction indices and unit offsets through the DX and DY tables, and packs a
 * move into one byte: direction in bits 0–1, character in bits 2–3, power in bit 4.
 */
#include "solver/core/CoreMove.h"

namespace {
constexpr int8_t DX[4] = {0, 1, 0, -1};
constexpr int8_t DY[4] = {-1, 0, 1, 0};
constexpr uint8_t POWER_BIT = 0x10;
constexpr int CHARACTER_SHIFT = 2;
constexpr uint8_t DIRECTION_MASK = 0x03;
}  // namespace

CoreMove CoreMove::make(int character, int direction, bool power) {
    const int d = direction & DIRECTION_MASK;
    return {static_cast<int8_t>(character), DX[d], DY[d], power};
}

int CoreMove::direction() const {
    if (dy < 0) return 0;
    if (dx > 0) return 1;
    if (dy > 0) return 2;
    return 3;
}

// E.g. character 2, direction 1, with power: 1 | 8 | 16 = 25.
uint8_t CoreMove::pack() const {
    return static_cast<uint8_t>(direction() | character << CHARACTER_SHIFT |
                                (power ? POWER_BIT : 0));
}

CoreMove CoreMove::unpack(uint8_t code) {
    return make((code >> CHARACTER_SHIFT) & DIRECTION_MASK, code & DIRECTION_MASK,
                (code & POWER_BIT) != 0);
}
