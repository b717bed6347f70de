#pragma once

// What the referee made of a board.
struct BoardOutcome {
    int tilesLeft = 0;
    // Sparks the referee granted; 0 while the board is not solved.
    int sparks = 0;
    bool solved = false;

    bool operator==(const BoardOutcome&) const = default;
};
