#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "rules/SquareType.h"

class GameEntity;
class GameWorld;

// The rule state of a settled board as a value: every square's kind, colour, crack, orb and
// cloud pop, every character's and block's place, facing, orb, light bomb and whether it is on
// the board and may be chosen, and the board's counters. A level code loses cracks and carried
// orbs, so searches and tests go back with this. Capture and restore it only on a settled board
// (see HeadlessDriver).
//
// Equality and the hash look at what the rules look at: facing, the current character and Vud's
// count of broken tiles are carried and restored, but two boards that differ only there play on
// alike and compare equal.
class BoardState {
  public:
    struct SquareState {
        SquareType type = SquareType::NOTHING;
        int color = -1;
        bool cracked = false;
        bool pellet = false;
        double cloudPop = 0.0;

        bool operator==(const SquareState&) const = default;
    };
    struct EntityState {
        int x = 0;
        int y = 0;
        int dx = 0;
        int dy = 0;
        bool pellet = false;
        bool active = false;
        bool selectable = false;
        bool lightBomb = false;
        int tilesBroken = 0;
    };

    static BoardState capture(const GameWorld& world);
    // Puts the state back on the board it was taken from, with every square's passing state
    // (crumbling, a block on its way, a beam) cleared and the undo history emptied. Running
    // tweens and effects are left to the caller.
    void restore(GameWorld& world) const;
    uint64_t hash() const;
    bool operator==(const BoardState& other) const;

    // Row by row from the top left, ten a row.
    const std::vector<SquareState>& squares() const { return squares_; }
    const SquareState& square(int column, int row) const;
    // The characters by colour, then the blocks.
    const std::vector<EntityState>& entities() const { return entities_; }
    int numberOfTiles() const { return numberOfTiles_; }
    int currentPlayer() const { return currentPlayer_; }
    int specialMode() const { return specialMode_; }
    bool levelIsComplete() const { return levelIsComplete_; }

  private:
    std::vector<SquareState> squares_;
    std::vector<EntityState> entities_;
    // The entity objects the states belong to, in the board's order.
    std::vector<std::shared_ptr<GameEntity>> objects_;
    int numberOfTiles_ = 0;
    int currentPlayer_ = 0;
    int specialMode_ = 0;
    int blocksPlaced_ = 0;
    int bcTiles_ = 0;
    bool levelIsComplete_ = false;
};
