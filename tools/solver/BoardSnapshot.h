#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "world/SquareType.h"

class GameEntity;
class GameWorld;

// The rule state of a settled board: every square's kind, colour, crack, orb and cloud pop,
// every character's and block's place, facing, orb and light bomb, and the board's counters. The
// level code alone loses cracks and carried orbs, so the solver backtracks with this. Taken and
// restored only while nothing moves and nothing crumbles.
class BoardSnapshot {
  public:
    static BoardSnapshot capture(const GameWorld& world);
    // Puts the state back on the same board it was taken from. The undo history, running tweens
    // and square steps are dropped: at a settled state only pictures run.
    void restore(GameWorld& world) const;
    // A hash of what the rules look at, for telling states apart.
    uint64_t hash() const;

  private:
    struct SquareState {
        SquareType type;
        int color;
        bool cracked;
        bool pellet;
        double cloudPop;
    };
    struct EntityState {
        std::shared_ptr<GameEntity> entity;
        int x, y, dx, dy;
        bool pellet, active, selectable, lightBomb;
        int tilesBroken;
    };

    std::vector<SquareState> squares_;
    std::vector<EntityState> entities_;
    int numberOfTiles_ = 0;
    int currentPlayer_ = 0;
    int specialMode_ = 0;
    int blocksPlaced_ = 0;
    int bcTiles_ = 0;
    bool levelIsComplete_ = false;
};
