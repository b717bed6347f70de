#include "solver/core/CoreEstimate.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

using squarebits::beside;
using squarebits::bit;
using squarebits::Bits;
using squarebits::count;
using squarebits::reach;
using squarebits::SquareKinds;
using squarebits::STRIDE;

// How many squares the set holds, counted no further than `most`.
int countUpTo(Bits set, int most) {
    int found = 0;
    for (; set != 0 && found < most; set &= set - 1)
        ++found;
    return found;
}

// The squares beside exactly one square of a set, and those beside exactly two: the four
// neighbours added up bitwise.
struct Besides {
    Bits one;
    Bits two;
};
Besides besides(Bits set) {
    const Bits left = set << 1, right = set >> 1, up = set << STRIDE, down = set >> STRIDE;
    const Bits odd = left ^ right ^ up ^ down;
    const Bits pairs = (left & right) ^ (up & down) ^ ((left ^ right) & (up ^ down));
    return {odd & ~pairs, pairs & ~odd};
}

}  // namespace

CoreEstimate::CoreEstimate(const CoreBoard& start)
    : ice_(start.fixed.specialMode == RuleFacts::SPECMODE_ICE),
      mirror_(start.fixed.specialMode == RuleFacts::SPECMODE_MIRROR_MOVE) {}

int CoreEstimate::movesToEarn(const CoreBoard& board, int sparks) const {
    if (board.complete) return 0;
    const int spare = RuleFacts::MAX_SPARKS - sparks;
    const SquareKinds squares(board);
    std::array<Bits, CoreBoard::CHARACTERS> reacting{};
    Bits standing = 0;
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(c)];
        if (!piece.active) continue;
        reacting[static_cast<std::size_t>(c)] = squares.reacts[static_cast<std::size_t>(c)];
        standing |= bit(piece.x, piece.y);
    }
    // Tiles that react to more than one character on the board; the rest react to one alone.
    const Bits shared =
        (reacting[0] & reacting[1]) | (reacting[0] & reacting[2]) | (reacting[1] & reacting[2]);
    const int toBreak = std::max(0, board.numberOfTiles - spare);
    int breakNothing =
        sharedEnds(squares, standing, shared, board.pieces[CoreBoard::VUZEVE].active, spare);
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(c)];
        if (piece.active)
            breakNothing += wasted(squares, c, bit(piece.x, piece.y),
                                   reacting[static_cast<std::size_t>(c)] & ~shared, spare);
    }
    const int steps = toBreak + breakNothing;
    return std::max(1, mirror_ ? (steps + 1) / 2 : steps);
}

int CoreEstimate::sharedEnds(const SquareKinds& squares, Bits standing, Bits shared, bool vuzeve,
                             int spare) const {
    const Bits open = squares.open | (ice_ || vuzeve ? squares.clouds : 0);
    // Where a square has one open square beside it, nobody stands on that one when nobody
    // stands on open ground beside the square.
    const Bits ends = shared & ~standing & besides(open).one & ~beside(open & standing);
    return std::max(0, count(ends) - spare);
}

int CoreEstimate::wasted(const SquareKinds& squares, int character, Bits me, Bits tied,
                         int spare) const {
    const auto c = static_cast<std::size_t>(character);
    const bool home = (squares.exits[c] & me) != 0;
    // Squares it leaves without a wasted move: those that react to it, and in Ice the clouds
    // it slides over within a move.
    const Bits free = squares.reacts[c] | (ice_ ? squares.clouds : 0);
    const bool besideExit = (squares.exits[c] & beside(free)) != 0;
    // The tied tiles in each patch of free squares it must still reach, other than the one it
    // stands in: counted no further than one more than may stay, as a patch holding more is
    // never left out.
    std::array<int, CoreBoard::SQUARES> needs;
    int patches = 0;
    for (Bits rest = tied; rest != 0;) {
        const Bits patch = reach(free, rest & -rest);
        rest &= ~patch;
        if ((patch & me) == 0)
            needs[static_cast<std::size_t>(patches++)] = countUpTo(patch & tied, spare + 1);
    }
    // Leaving out the fewest tiles that may stay.
    std::sort(needs.begin(), needs.begin() + patches);
    int left = patches;
    for (int p = 0; p < patches && needs[static_cast<std::size_t>(p)] <= spare; ++p) {
        spare -= needs[static_cast<std::size_t>(p)];
        --left;
    }
    int moves = left;
    if ((!home || left > 0) && !besideExit) ++moves;
    if (!home && (free & me) == 0) moves = std::max(moves, 1);
    return moves + cracks(squares, character, me, tied, spare);
}

int CoreEstimate::cracks(const SquareKinds& squares, int character, Bits me, Bits tied,
                         int spare) const {
    const Bits open = squares.open | (ice_ || character == CoreBoard::VUZEVE ? squares.clouds : 0);
    const Bits reacting = squares.reacts[static_cast<std::size_t>(character)];
    const Besides around = besides(open);
    // For each tied tile at the end of a lane: the squares behind it that react to the
    // character, up to the first fork or the one it stands on.
    std::array<int, CoreBoard::SQUARES> lanes;
    int found = 0;
    for (Bits ends = tied & ~me & around.one; ends != 0; ends &= ends - 1) {
        Bits behind = ends & -ends;
        Bits square = beside(behind) & open;
        int lane = 0;
        while ((square & reacting) != 0) {
            ++lane;
            if (square == me || (square & around.two) == 0) break;
            const Bits next = beside(square) & open & ~behind;
            behind = square;
            square = next;
        }
        if (lane > 0) lanes[static_cast<std::size_t>(found++)] = lane;
    }
    // The longest lanes are those whose end tiles may stay.
    std::sort(lanes.begin(), lanes.begin() + found);
    int moves = 0;
    for (int i = 0; i < found - spare; ++i)
        moves += lanes[static_cast<std::size_t>(i)];
    return moves;
}
