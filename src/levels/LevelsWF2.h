#pragma once

#include "levels/Levels.h"

// The game's built-in level list: 93 puzzles in four chapters, three story chapters and the
// bonus chapter "Spice of Life". Each record carries its name, board, flags and hints; the story
// levels take their scenes, music and background from the built-in story.
class LevelsWF2 : public Levels {
  public:
    LevelsWF2();

    void initLevels() override;
};
