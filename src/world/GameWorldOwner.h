#pragma once

// What the screen showing the board offers it.
class GameWorldOwner {
  public:
    virtual ~GameWorldOwner() = default;

    // Once per solve, when the solve is judged.
    virtual void levelCompleted() = 0;
    // True while a story scene covers the board.
    virtual bool isStoryShowing() = 0;
    // A character arrived on the tile of that level number.
    virtual void standingOnNumber(int number) = 0;
    // A click on the current character's own square of the level-select board.
    virtual void confirmSelectedLevel() = 0;
    // After every change of the current character (and its undo); answered by calling
    // GameWorld::updateForCurrentPlayer.
    virtual void updateEnvironmentForCurrentPlayer() = 0;
    // Once per solve, after levelCompleted, with the sparks earned (0..3).
    virtual void updateLevelStatus(int sparks) = 0;
};
