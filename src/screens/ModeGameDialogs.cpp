#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/Text.h"
#include "screens/MakerPages.h"
#include "screens/ModeGame.h"
#include "widgets/DialogManager.h"
#include "world/DynamicUtil.h"
#include "world/GameWorld.h"

namespace {

// Unsolved levels in a row after which a level can no longer be skipped.
constexpr int SKIPS_IN_A_ROW = 3;

}  // namespace

void ModeGame::ask(const std::string& question, std::function<void()> onOK) {
    DialogManager::getInstance()->initDialog(
        *this, velm::Text::T(question),
        [onOK](bool ok) {
            if (ok) onOK();
        },
        true);
}

void ModeGame::askSkip() {
    if (DynamicUtil::has(currentLevelObj(), "finalLevel")) {
        DialogManager::getInstance()->initDialog(
            *this, velm::Text::T("You cannot skip the final level."), nullptr, false);
        return;
    }
    const WrenfoldApp& app = *WrenfoldApp::getInstance();
    bool skippedInARow = currentLevel >= SKIPS_IN_A_ROW;
    for (int back = 1; back <= SKIPS_IN_A_ROW && skippedInARow; ++back)
        skippedInARow = app.getLevelStatus(currentLevel - back) == 0;
    if (skippedInARow) {
        ask("You've skipped the last three puzzles; cannot skip this puzzle. Want to ask for a "
            "hint?",
            [this] { MakerPages::show(*this, MakerPages::HINTS); });
        return;
    }
    ask("Skip this puzzle?", [this] {
        RemoteLog::write("Skipped " + usageLevel() + ")");
        skipThisLevel();
    });
}

void ModeGame::resetIfConfirmed() {
    ask(editMode ? "Clear puzzle?" : "Restart the puzzle?", [this] {
        if (areWeTesting) {
            // Back to the editor's board first, so the test play starts again from it.
            exitGame();
            testLevel();
            return;
        }
        RemoteLog::write("Restarted " + usageLevel() + ")");
        // A custom level has no record to rebuild from: it starts again from its code.
        if (playingCustomLevel()) {
            GameWorld::getInstance()->deserialize(levelFromUrl, false);
            setupGame(false, false);
            return;
        }
        setupGame(true, false);
    });
}

void ModeGame::openHelp() {
    MakerPages::show(*this, editMode ? MakerPages::EDITOR_HELP : MakerPages::HOW_TO_PLAY);
}
