#pragma once

#include <vector>

#include "platform/Tween.h"

// The tweens and timers that belong to the level being played (the countdown's fades, the final
// level's closing fade): they are stopped together, without their completions, when the level
// ends, restarts or the screen is left, so none acts on the next level.
class LevelTweens {
  public:
    LevelTweens() = default;
    LevelTweens(const LevelTweens&) = delete;
    LevelTweens& operator=(const LevelTweens&) = delete;
    ~LevelTweens() { stopAll(); }

    // Keeps the id; 0 (nothing started) is ignored.
    platform::TweenId add(platform::TweenId id);
    void stopAll();
    // Ids kept that still run.
    int running() const;

  private:
    std::vector<platform::TweenId> ids_;
};
