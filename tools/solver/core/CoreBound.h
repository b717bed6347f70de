#pragma once

#include <array>

#include "solver/core/CoreBoard.h"
#include "solver/core/SquareBits.h"

// An upper bound on the sparks a board can still earn, for cutting off hopeless branches of a
// search, and the part of a board that no longer matters. It holds on boards whose squares can only
// go (tiles crumble, nothing comes back or appears): no blocks, no orbs, no black clouds or light
// bombs, no floating over holes, not the final level. There a character can only ever reach what it
// reaches now over squares it may enter, so one that cannot reach its exit is lost, and a tile that
// no character who breaks it can reach stays.
class CoreBound {
  public:
    static constexpr int NO_SOLVE = -1;
    static constexpr int ANY = 3;

    explicit CoreBound(const CoreBoard& start);
    bool applies() const { return applies_; }
    // In Colorize a gray tile left becomes a tile to break, so the count of tiles may grow.
    bool tilesMayGrow() const { return tilesMayGrow_; }
    // The most sparks a solve could still earn from the board, NO_SOLVE when no solve is left,
    // ANY when the bound does not apply. Where it applies, the squares no character can reach
    // any more are cleared as well: only their count of tiles still matters, so boards that
    // differ only there play on alike.
    int assess(CoreBoard& board) const;

  private:
    using Set = squarebits::Bits;
    struct Reach;
    // The parts of the board without an exit of the character's behind a tile it breaks, which it
    // can enter only while the other character stands on that tile.
    struct HeldPart {
        Set tile;
        Set squares;
    };
    struct HeldParts {
        std::array<HeldPart, CoreBoard::SQUARES> parts;
        int count = 0;
        // The squares of all of them.
        Set squares = 0;
    };
    // Squares a character can never visit and still reach an exit, given the tiles it alone can
    // reach and breaks on leaving them, and whether one other character is on the board (then
    // the parts it may enter only while that one holds their way in are kept in `held`).
    static Set lostSquares(const Reach& who, Set doors, bool oneHelper, HeldParts& held);
    // Squares of a character's held parts it can never be in: the other, holding the way into one
    // of them, would stand in a held part of its own, whose way in the character must hold.
    static Set heldByNeither(const HeldParts& mine, const HeldParts& theirs);
    // How many of the tiles a character alone breaks (`own`, among the squares it `visits`) it
    // must leave whole on any walk to its exit, by their colours on a chessboard.
    static int leftByColour(Set own, Set visits);

    bool applies_ = false;
    bool tilesMayGrow_ = false;
};
