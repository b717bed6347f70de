#pragma once

#include <bit>
#include <cstdint>

#include "solver/core/CoreBoard.h"

// Sets of squares as bits, for working on many squares at once: one bit a square, a row of eleven
// bits for each row of the board, the last of them always clear so that a step sideways never
// runs into the next row.
namespace squarebits {

__extension__ typedef unsigned __int128 Bits;
constexpr int STRIDE = CoreBoard::COLUMNS + 1;
constexpr int PLACES = CoreBoard::ROWS * STRIDE;

constexpr int place(int x, int y) {
    return y * STRIDE + x;
}
constexpr Bits bit(int x, int y) {
    return Bits{1} << place(x, y);
}
constexpr bool has(Bits set, int at) {
    return ((set >> at) & 1) != 0;
}
inline int count(Bits set) {
    return std::popcount(static_cast<uint64_t>(set)) +
           std::popcount(static_cast<uint64_t>(set >> 64));
}
// The squares beside any of the set, and places off the board beside it too.
constexpr Bits beside(Bits set) {
    return set << 1 | set >> 1 | set << STRIDE | set >> STRIDE;
}
// The squares of `open` joined to `seen` through `open`.
constexpr Bits reach(Bits open, Bits seen) {
    for (;;) {
        const Bits grown = (seen | beside(seen)) & open;
        if (grown == seen) return seen;
        seen = grown;
    }
}

}  // namespace squarebits
