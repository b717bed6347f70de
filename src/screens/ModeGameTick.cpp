#include "levels/StoryManager.h"
#include "platform/Clock.h"
#include "screens/LevelEditorHooks.h"
#include "screens/ModeGame.h"
#include "widgets/NoticeDialog.h"
#include "widgets/StarsMeter.h"
#include "widgets/TooltipManager.h"
#include "world/DynamicUtil.h"
#include "world/GameWorld.h"

void ModeGame::tick() {
    GameWorld& world = *GameWorld::getInstance();
    const int count = world.levelCompleteDelay;
    const bool countdown = count > 0;
    const bool finalLevel = DynamicUtil::has(currentLevelObj(), "finalLevel");
    if (count == STARS_END_COUNT && !finalLevel && starsMeter) starsMeter->endAnimation();
    countdownFades(count, finalLevel);
    if (countdown && !storyAfterChecked) checkStoryAfter();
    if (storyShowing && StoryManager::getInstance()->storyDone) {
        exitStoryMode();
        startedLevelAt = platform::getTimer();
    }
    world.tick();
    const bool handedOver = countdown && world.levelCompleteDelay == 0;
    if (handedOver) {
        if (world.numberOfTiles < 3) writeCompletionEntry();
        goToNextLevel();
    }
    setStoryShowDelay(storyShowDelay - 1);
    if (storyShowDelay == 0) StoryManager::getInstance()->setAlpha(1);
    if (!editMode && !storyShowing) TooltipManager::getInstance()->tick();
    // After a hand-over the meter is the next level's, set from its own status: the solved
    // level's count would raise it to what the new board's tiles are worth.
    if (!handedOver) updateStars(countdown);
    LevelEditorHooks::get().tickEditCursor();
    // Never over a story, nor between a solved puzzle and the next, where a story or another
    // screen may follow.
    if (!storyShowing && world.levelCompleteDelay == 0) NoticeDialog::showNext(*this);
}
