#pragma once

// What the screen receiving game actions from the input mapper offers it.
class GameInputReceiver {
  public:
    virtual ~GameInputReceiver() = default;

    virtual void goToNextLevel() = 0;
    virtual void startLevel(bool showStory) = 0;
    // Moves the level index by 1 when flag is true, else by step, wrapping around the list.
    virtual void nextLevel(bool flag, int step) = 0;
    virtual void actionEscape() = 0;
    virtual bool isStoryShowing() = 0;
};
