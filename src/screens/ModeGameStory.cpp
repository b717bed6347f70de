#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/Settings.h"
#include "levels/StoryManager.h"
#include "platform/Clock.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "screens/ModeGame.h"
#include "world/DynamicUtil.h"
#include "world/GameWorld.h"

namespace {

constexpr double OVERLAY_FADE_SECONDS = 0.5;
// Steps a solved board stays in view before its after-level story covers it.
constexpr int STORY_AFTER_DELAY = 60;
constexpr int STORY_AFTER_DELAY_CHAPTER_ONE = 180;
// A skipped level's story is asked for again by the countdown's first step.
constexpr int SKIP_COUNTDOWN = 15;
constexpr int SKIP_STORY_DELAY = 10;

StoryManager& story() {
    return *StoryManager::getInstance();
}

bool storiesOn() {
    return velm::Settings::getInstance().getBool("showStory", true);
}

// The record's script: a list of lines; anything else (a single text) is no script.
bool script(const LevelRecord& level, const char* field, std::vector<std::string>& lines) {
    if (!DynamicUtil::has(level, field) || !level[field].is_array()) return false;
    lines.clear();
    for (const nlohmann::json& line : level[field])
        lines.push_back(line.is_string() ? line.get<std::string>() : line.dump());
    return true;
}

void focusStage() {
    if (platform::Stage* stage = platform::Stage::current()) stage->setFocus(stage);
}

}  // namespace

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
    // The board goes when the delay runs out, and not before.
    if (steps >= 0) setStoryShowing(storyShowing);
}

bool ModeGame::storyOverlayShown() const {
    return story().parent() == this;
}

void ModeGame::addStoryOverlay() {
    // The editor may have hidden it.
    story().setVisible(true);
    addChild(StoryManager::getInstance());
}

void ModeGame::removeStoryOverlay() {
    if (storyOverlayShown()) removeChild(&story());
}

void ModeGame::showLevelStory() {
    const LevelRecord& level = currentLevelObj();
    std::vector<std::string> lines;
    if (!DynamicUtil::has(level, "story")) {
        setStoryShowDelay(0);
        removeStoryOverlay();
        return;
    }
    if (!script(level, "story", lines) || !storiesOn()) {
        setStoryShowing(false);
        story().storyDone = true;
        removeStoryOverlay();
        startLevelMusic();
        return;
    }
    addStoryOverlay();
    story().setAlpha(1);
    setStoryShowing(true);
    // The board goes one step later, when the delay runs out.
    setStoryShowDelay(1);
    story().initStory(lines);
    startLevelMusic();
}

void ModeGame::showStoryPart(const LevelRecord& level, bool middle) {
    if (!storiesOn()) {
        removeStoryOverlay();
        return;
    }
    std::vector<std::string> lines;
    script(level, middle ? "storyMiddle" : "storyAfter", lines);
    setStoryShowing(true);
    story().initStory(lines);
    story().setAlpha(storyShowDelay < 1 ? 1 : 0);
    addStoryOverlay();
}

void ModeGame::showStoryMiddle() {
    showStoryPart(currentLevelObj(), true);
}

void ModeGame::checkStoryAfter() {
    const LevelRecord& level = currentLevelObj();
    if (DynamicUtil::has(level, "storyAfter")) {
        setStoryShowDelay(currentLevel == LAST_LEVEL_OF_CHAPTER_ONE ? STORY_AFTER_DELAY_CHAPTER_ONE
                                                                    : STORY_AFTER_DELAY);
        showStoryPart(level, false);
    }
    storyAfterChecked = true;
}

void ModeGame::skipThisLevel() {
    const LevelRecord& level = currentLevelObj();
    if (DynamicUtil::has(level, "storyAfter") && storiesOn()) {
        // The countdown's first step asks for the story again and hands the level over 15
        // steps after it ends; nothing is stored as solved.
        GameWorld::getInstance()->levelCompleteDelay = SKIP_COUNTDOWN;
        setStoryShowDelay(SKIP_STORY_DELAY);
        showStoryPart(level, false);
        return;
    }
    goToNextLevel();
}

void ModeGame::exitStoryMode() {
    setStoryShowing(false);
    const std::shared_ptr<StoryManager>& overlay = StoryManager::getInstance();
    platform::TweenOptions fade;
    fade.onComplete = [this] {
        storyOverlayFade_ = 0;
        if (storyOverlayShown()) {
            removeStoryOverlay();
            focusStage();
        }
        story().setAlpha(1);
    };
    storyOverlayFade_ = platform::Tween::to(overlay, OVERLAY_FADE_SECONDS,
                                            {platform::alphaTo(overlay, FADED_ALPHA)}, fade);
    startLevelMusic();
}

void ModeGame::finishStoryOverlayFade() {
    if (storyShowing || !storyOverlayShown() || story().alpha() <= FADED_ALPHA) return;
    if (storyOverlayFade_ != 0) platform::Tween::stop(storyOverlayFade_, true);
}
