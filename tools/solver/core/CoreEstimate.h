#pragma once

#include "solver/core/CoreBoard.h"
#include "solver/core/SquareKinds.h"

// The fewest moves a board still needs to be solved with a number of sparks, never more than
// it needs, for taking boards in order of the least length of a solve through them. It holds
// where squares can only go (CoreBound applies and the count of tiles cannot grow): a tile then
// goes only when a character leaves it and it reacts to that character, and a move leaves one
// square a character (two in Mirror, which walks both humans).
//
// Besides one move for each tile that must still break, it counts moves that break nothing. A
// character leaving a square that does not react to it (an exit, a gray tile, a cloud, the
// other human's tile) breaks nothing there, unless another character cracked it first by a move
// that broke nothing either. Each character must end on one of its exits; it must leave a
// square that does not react to it; it crosses such a square to pass from one patch of squares
// that react to it to another, and to step onto an exit beside no such patch; and a tile that
// reacts to it alone must be left by it, so each patch holding one, other than the patch it
// stands in, costs a move. A tied tile at the end of a lane is walked into and out of again, so
// each square of the lane behind it that reacts to the character must first be left without
// breaking: cracked, with another character on it, by a move of its own. A few tiles may stay:
// those are counted out of the fewest patches and the longest lanes.
class CoreEstimate {
  public:
    explicit CoreEstimate(const CoreBoard& start);
    int movesToEarn(const CoreBoard& board, int sparks) const;

  private:
    using Bits = squarebits::Bits;
    using SquareKinds = squarebits::SquareKinds;
    // Moves breaking nothing before tiles that more than one character may break: whoever
    // breaks one at the end of a lane walks in from the square beside it and out again, so it
    // leaves that square first without breaking it.
    int sharedEnds(const SquareKinds& squares, Bits standing, Bits shared, bool vuzeve,
                   int spare) const;
    // The moves breaking nothing that one character, standing on `me`, must still make, with
    // `spare` tiles that may stay; `tied` holds the tiles that react to it alone.
    int wasted(const SquareKinds& squares, int character, Bits me, Bits tied, int spare) const;
    // Of those, the moves that leave a square reacting to the character without breaking it.
    int cracks(const SquareKinds& squares, int character, Bits me, Bits tied, int spare) const;

    bool ice_ = false;
    bool mirror_ = false;
};
