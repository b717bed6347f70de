#pragma once

#include <memory>

#include "framework/Mode.h"

// The level screen with its puzzle editor. For now it holds only the flags that the rest of
// the game reads.
class ModeGame : public velm::Mode {
  public:
    static const std::shared_ptr<ModeGame>& getInstance();

    // Shows the level screen on the level of that index.
    void startGameAtLevel(int level);

    // A puzzle made in the editor is being played.
    bool isTestingLevel() const { return testingLevel_; }

    // The puzzle editor is open.
    bool editMode = false;
    // A story scene covers the level.
    bool storyShowing = false;
    // Index of the level being played.
    int currentLevel = 0;

  private:
    bool testingLevel_ = false;
};
