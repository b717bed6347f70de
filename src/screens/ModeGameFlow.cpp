/*
 * Moves the level screen through its life: choosing a level, starting it, building the board and
 * controls, logging usage, advancing after a solve, and leaving to the menu or back to the editor.
 * startLevel saves progress and calls start. setupGame attaches the world, tooltips and controls,
 * then runs setupLevel and initLevel in that order. goToNextLevel chooses between the credits, a
 * chapter intro, the bonus level select and the next level. exitGame either restores the editor's
 * board after test play, or stores the edited board and switches to the menu.
 */
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/App.h"
#include "framework/Settings.h"
#include "framework/Velm.h"
#include "levels/Levels.h"
#include "levels/ModeChapterIntro.h"
#include "levels/ModeCredits.h"
#include "levels/StoryManager.h"
#include "platform/Clock.h"
#include "platform/Stage.h"
#include "screens/ModeGame.h"
#include "screens/ModeSelectLevel.h"
#include "widgets/DialogManager.h"
#include "widgets/TooltipManager.h"
#include "world/DynamicUtil.h"
#include "world/GameWorld.h"

namespace {

// Null when the app's level list is not a Levels.
const Levels* levelList() {
    return dynamic_cast<const Levels*>(WrenfoldApp::getInstance()->levels.get());
}

// Zero when there is no level list.
int numberOfLevels() {
    const auto& levels = WrenfoldApp::getInstance()->levels;
    return levels ? levels->numberOfLevels() : 0;
}

// The first level of a chapter; a chapter the list does not hold starts at 0.
int chapterStart(int chapter) {
    const Levels* levels = levelList();
    if (!levels || chapter < 0 || chapter >= static_cast<int>(levels->chapterStartLevel.size()))
        return 0;
    return levels->chapterStartLevel[static_cast<size_t>(chapter)];
}

// Hands keyboard focus back to the stage, if a stage exists.
void focusStage() {
    if (platform::Stage* stage = platform::Stage::current()) stage->setFocus(stage);
}

}  // namespace

// gameInProgress stays false until setupGame has built the board.
void ModeGame::startGameAtLevel(int level) {
    gameInProgress = false;
    editMode = false;
    currentLevel = level;
    configureGameInput();
    startLevel(false);
}

void ModeGame::startLevel(bool skipStory) {
    saveLevelSettings();
    // The story is skipped when the caller asks, or when the showStory setting is off; the setting
    // defaults to on.
    const bool skip = skipStory || !velm::Settings::getInstance().getBool("showStory", true);
    charactersDressedUp = DynamicUtil::has(currentLevelObj(), "spice");
    start(START_LEVEL, skip);
}

void ModeGame::nextLevel(bool byOne, int step) {
    nextLevel(byOne ? 1 : step);
}

// Wraps only once at each end: with 10 levels, -1 from 0 gives 9 and +1 from 9 gives 0, but +3
// from 8 also lands on 0.
void ModeGame::nextLevel(int step) {
    const int count = numberOfLevels();
    currentLevel += step;
    if (currentLevel < 0) currentLevel = count - 1;
    if (currentLevel >= count) currentLevel = 0;
}

// -1 means the current level, and negative (custom) levels are never saved. The batch makes all
// the settings below land in one save.
void ModeGame::saveLevelSettings(int level) {
    if (level == -1) level = currentLevel;
    if (level < 0) return;
    velm::Settings& settings = velm::Settings::getInstance();
    // Written together, in one save.
    const velm::Settings::Batch batch;
    settings.set("level", level);
    const Levels* levels = levelList();
    const int chapter = levels ? levels->chapterLevelSplit(level)[0] : 0;
    // Story levels raise highestLevelReached, never lower it, and set lastLevelPlayed; bonus
    // levels set only lastSpiceLevelPlayed. Without a level list the chapter counts as 0.
    if (chapter < BONUS_CHAPTER) {
        const int lastStoryLevel =
            levels ? levels->numberOfLevels() - levels->chapterLength(BONUS_CHAPTER) - 1 : level;
        if (settings.getIntIn("highestLevelReached", 0, 0, lastStoryLevel) < level)
            settings.set("highestLevelReached", level);
        settings.set("lastLevelPlayed", level);
    } else {
        settings.set("lastSpiceLevelPlayed", level);
    }
    WrenfoldApp::getInstance()->saveLevelSettings();
}

void ModeGame::setupGame(bool newBoard, bool withStory) {
    GameWorld& world = *GameWorld::getInstance();
    world.setOwner(this);
    // Stopping the old tweens first keeps the previous level's fades from acting on this one.
    levelTweens_.stopAll();
    const LevelRecord& level = currentLevelObj();
    whichBackground = DynamicUtil::getInt(level, "bg", 0);
    // Only backgrounds 0 to 2 exist; any other value is logged and replaced by 0. The editor, test
    // play and custom levels always use 0.
    if (whichBackground < 0 || whichBackground > 2) {
        velm::Velm::log("Background " + std::to_string(whichBackground) + " is not 0 to 2");
        whichBackground = 0;
    }
    if (editMode || areWeTesting || currentLevel < 0) whichBackground = 0;
    addChild(GameWorld::getInstance());
    addChild(TooltipManager::getInstance());
    if (guiGroup) {
        // Resets the controls to full alpha after the end-of-level fades.
        guiGroup->setAlpha(1);
        addChild(guiGroup);
    }
    if (!editMode && withStory && DynamicUtil::has(level, "story"))
        addStoryOverlay();
    else
        removeStoryOverlay();
    // The board is built before initLevel, because prepareControls reads the world's players.
    setupLevel(newBoard);
    initLevel();
    gameInProgress = true;
    updateRestartButtonTooltip();
    RemoteLog::write("Started " + usageLevel() + ")");
    focusStage();
}

// The world is always reinitialized. The board is rebuilt from the record only when newBoard is
// set, so a restart of a custom level keeps the board just deserialized into the world. The level
// title reaches the tooltips only if it is a string.
void ModeGame::setupLevel(bool newBoard) {
    const LevelRecord& level = currentLevelObj();
    GameWorld& world = *GameWorld::getInstance();
    world.init();
    if (newBoard) world.setupLevelBoard(level);
    world.afterSetupLevelBoard(level);
    TooltipManager& tooltips = *TooltipManager::getInstance();
    if (DynamicUtil::has(level, "tooltips")) {
        const nlohmann::json title = DynamicUtil::getDefault(level, "title", "");
        tooltips.initLevel(level["tooltips"], title.is_string() ? title.get<std::string>() : "",
                           WrenfoldApp::getInstance()->getLevelStatus(currentLevel));
    } else {
        tooltips.clear();
    }
}

void ModeGame::initLevel() {
    GameWorld& world = *GameWorld::getInstance();
    world.setupLevelResources();
    prepareControls();
    // In the editor the black cloud and its animation are switched off.
    if (editMode) {
        world.showBlackCloud = false;
        world.blackCloudAnim = false;
    }
    storyAfterChecked = false;
    ascendSoundStartedAt = 0;
    updateEnvironmentForCurrentPlayer();
}

// Log fragment such as "5 (2 st", left open on purpose: every caller appends the closing ")".
std::string ModeGame::usageLevel() const {
    const int status = WrenfoldApp::getInstance()->getLevelStatus(currentLevel);
    return std::to_string(currentLevel + 1) + " (" + std::to_string(status) + " st";
}

void ModeGame::writeCompletionEntry() {
    const GameWorld& world = *GameWorld::getInstance();
    const int now = platform::getTimer();
    // Timer differences are divided by 1000 in integer math, so 2500 becomes 2.
    const int played = (now - world.startTime) / 1000;
    const int sinceStory = (now - startedLevelAt) / 1000;
    RemoteLog::write("Completed " + usageLevel() + "; " + std::to_string(played) + "s; " +
                     std::to_string(world.undos) + " undos; " + std::to_string(sinceStory) +
                     "s playtime)");
}

void ModeGame::levelCompleted() {
    TooltipManager::getInstance()->clear();
}

void ModeGame::updateLevelStatus(int sparks) {
    WrenfoldApp::getInstance()->setLevelStatus(currentLevel, sparks);
}

void ModeGame::goToNextLevel() {
    // Test play and custom levels return instead of advancing.
    if (areWeTesting || currentLevel < 0) {
        exitGame();
        return;
    }
    finishStoryOverlayFade();
    levelTweens_.stopAll();
    GameWorld::getInstance()->stopAnimations();
    const bool finalLevel = DynamicUtil::has(currentLevelObj(), "finalLevel");
    // Both the final-level flag and the last index lead to the credits.
    if (finalLevel || currentLevel == numberOfLevels() - 1) {
        ModeCredits::start();
        return;
    }
    // When the next index starts chapter 1 or 2 (zero-based), the intro for chapter+1 is shown
    // instead.
    for (int chapter : {1, 2}) {
        if (currentLevel + 1 != chapterStart(chapter)) continue;
        // The title scene starts the chapter's first level itself.
        ModeChapterIntro::getInstance()->chapterNum = chapter + 1;
        ModeChapterIntro::start();
        return;
    }
    nextLevel();
    ModeSelectLevel& select = *ModeSelectLevel::getInstance();
    // A bonus level that is not yet unlocked opens the level select instead of the level.
    if (currentLevel >= chapterStart(BONUS_CHAPTER) && !select.isAvailable(currentLevel)) {
        // The player lands on the locked bonus puzzle in the level select.
        ModeSelectLevel::start(BONUS_CHAPTER);
        select.setCurrentLevel(currentLevel);
        return;
    }
    startLevel(false);
}

// After test play, this goes back to editing. The board is rebuilt from serializedLevel, or from
// an empty string if none was kept. The tested flag is carried over and the stored copy is
// dropped. When leaving the editor for the menu, the board is serialized first, so a later test or
// edit can restore it.
void ModeGame::exitGame() {
    GameWorld& world = *GameWorld::getInstance();
    if (areWeTesting) {
        RemoteLog::write("Abort testing");
        editMode = true;
        configureGameInput();
        const bool tested = world.tested;
        world.deserialize(serializedLevel.value_or(""), false);
        if (tested) world.setTested(true);
        world.afterSetupLevelBoard(nullptr);
        areWeTesting = false;
        updateRestartButtonTooltip();
        serializedLevel.reset();
        initLevel();
        return;
    }
    RemoteLog::write("Exit game");
    velm::Velm::log("Go to menu");
    if (editMode) {
        editMode = false;
        serializedLevel = world.serialize();
    }
    velm::App::getInstance().setMode("menu");
}

// Escape first closes an open dialog, then a showing story, and only otherwise leaves the game.
void ModeGame::actionEscape() {
    DialogManager& dialog = *DialogManager::getInstance();
    if (dialog.dialogActive)
        dialog.onCancel();
    else if (storyShowing)
        StoryManager::getInstance()->actionEscape();
    else
        exitGame();
}
