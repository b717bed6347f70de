#include "screens/LevelEditorHooks.h"
#include "screens/ModeGame.h"
#include "screens/ModeKarma.h"
#include "widgets/TooltipManager.h"
#include "world/GameWorld.h"

void ModeGame::startEditor(bool custom) {
    editMode = true;
    startLevelMusic();
    configureGameInput();
    start(custom ? START_EDITOR_CUSTOM : START_EDITOR);
}

void ModeGame::startCustomLevel(const std::string& code, bool edit) {
    levelFromUrl = code;
    configureGameInput();
    if (edit)
        startEditor(true);
    else
        start(START_CUSTOM_LEVEL);
}

void ModeGame::testLevel() {
    ModeKarma::getInstance()->fireTrophyEvent("CREATE_YOUR_OWN");
    GameWorld& world = *GameWorld::getInstance();
    serializedLevel = world.serialize();
    areWeTesting = true;
    editMode = false;
    updateRestartButtonTooltip();
    currentLevel = -1;
    configureGameInput();
    // The test play starts on the very board that was drawn.
    world.init();
    TooltipManager::getInstance()->clear();
    world.afterSetupLevelBoard(nullptr);
    initLevel();
}
