#include "framework/App.h"
#include "framework/Mode.h"
#include "framework/Text.h"
#include "screens/LevelEditorHooks.h"
#include "screens/ModeGame.h"
#include "screens/ModeKarma.h"
#include "widgets/DialogManager.h"
#include "widgets/TooltipManager.h"
#include "world/GameWorld.h"
#include "world/LevelCode.h"

namespace {

// Told on the screen shown, which stays as it is.
void reportUnreadableCode() {
    const std::shared_ptr<velm::Mode>& screen = velm::App::getInstance().currentModeObj();
    if (!screen) return;
    DialogManager::getInstance()->initDialog(
        *screen,
        velm::Text::T("This level code cannot be read. Check that it was copied whole, from "
                      "its first letter to its last."),
        nullptr, false);
}

}  // namespace

void ModeGame::startEditor(bool custom) {
    editMode = true;
    startLevelMusic();
    configureGameInput();
    start(custom ? START_EDITOR_CUSTOM : START_EDITOR);
}

void ModeGame::startCustomLevel(const std::string& code, bool edit) {
    // Only a code that reads opens: an unreadable one would leave an empty board in place of
    // the puzzle, or of the editor's board.
    if (!LevelCode::read(code).ok()) {
        reportUnreadableCode();
        return;
    }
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
