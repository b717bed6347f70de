#pragma once

#include <vector>

#include "levels/StoryScene.h"

// The game's story, told in 75 scenes before the levels of the three story chapters (and a few
// during and after them), in level order.
class StoryScenes {
  public:
    StoryScenes() = delete;

    static constexpr int LEVELS = 75;

    static const std::vector<StoryScene>& all();
    // The scenes of a story level; null for any other level.
    static const StoryScene* of(int level);

    static std::vector<StoryScene> afterTheCrash();
    static std::vector<StoryScene> beforeTheStorm();
    static std::vector<StoryScene> toTheFuture();
};
