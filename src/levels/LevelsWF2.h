#pragma once

#include "levels/Levels.h"

// The game's built-in level list: 93 puzzles in four chapters, three story chapters and the
// bonus chapter "Spice of Life". Each record carries its name and flags; the boards, orbs,
// blocks, tooltips and story scenes are still to come.
class LevelsWF2 : public Levels {
  public:
    LevelsWF2();

    void initLevels() override;
};
