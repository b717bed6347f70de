#include "screens/ModeGame.h"
#include "world/GameWorld.h"

void ModeGame::setStoryShowing(bool showing) {
    storyShowing = showing;
    // While a requested story waits for its delay, the board stays under the overlay.
    const bool boardVisible = !storyShowing || storyShowDelay > 0;
    if (gameWorld) gameWorld->setVisible(boardVisible);
    if (guiGroup) guiGroup->setVisible(boardVisible);
    if (background) background->setVisible(boardVisible);
}

void ModeGame::setStoryShowDelay(int steps) {
    storyShowDelay = steps;
    if (steps == 0) setStoryShowing(storyShowing);
}
