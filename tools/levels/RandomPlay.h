#pragma once

#include <array>
#include <cstdint>

#include "world/HeadlessDriver.h"
#include "world/LevelRecord.h"

// Random play as a measure of how forgiving a board is: each playout makes uniformly chosen
// legal moves (moves that change the board) until the level is complete or nothing can move.
class RandomPlay {
  public:
    struct Result {
        int playouts = 0;
        // Playouts that ended in a solve with three sparks.
        int threeSparks = 0;
        double rate() const { return playouts ? static_cast<double>(threeSparks) / playouts : 0; }
    };

    // A playout ends without a solve after this many moves: a board where characters can walk
    // on for ever (gray tiles, clouds) would otherwise never end.
    static constexpr int MAX_MOVES = 200;

    explicit RandomPlay(HeadlessDriver& board) : board_(board) {}
    // The same seed gives the same playouts on the same board.
    Result run(const LevelRecord& level, int playouts, uint32_t seed);

  private:
    bool playOut(uint32_t& state);
    std::array<int, 2> place(int character);

    HeadlessDriver& board_;
};
