#pragma once

#include <array>

#include "solver/core/CoreBoard.h"
#include "solver/core/SquareBits.h"

namespace squarebits {

// The squares of each kind the bound and the estimate tell apart, read from the board in one
// pass without a branch per square.
struct SquareKinds {
    explicit SquareKinds(const CoreBoard& board);

    // Where one may walk, white clouds aside.
    Bits open = 0;
    Bits clouds = 0;
    // For each character: the tiles that break (or crack) as it leaves them, and its exits.
    std::array<Bits, CoreBoard::CHARACTERS> reacts{};
    std::array<Bits, CoreBoard::CHARACTERS> exits{};
};

}  // namespace squarebits
