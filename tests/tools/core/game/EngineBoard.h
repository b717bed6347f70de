#pragma once

#include <string>

#include "solver/core/CoreBoard.h"
#include "solver/core/CoreMove.h"
#include "world/HeadlessDriver.h"
#include "world/LevelRecord.h"

// The game's own board for comparing with the rule core: built from a level record, played one
// settled move at a time, read back as a CoreBoard.
class EngineBoard {
  public:
    void build(const LevelRecord& level);
    // False when the game refused the move or the board never settled.
    bool play(CoreMove move);
    CoreBoard read();
    bool solved() const { return driver_.outcome().solved; }
    int sparks() const { return driver_.outcome().sparks; }

  private:
    HeadlessDriver driver_;
    bool finalLevel_ = false;
    bool noAscend_ = false;
};
