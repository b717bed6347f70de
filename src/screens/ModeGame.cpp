/*
 * start() records the command and the skip flag, then activates at once, runs the request right
 * away when the assets are loaded, or switches to the loading screen, whose completion handler
 * replays the request. activated() then dispatches on the command to set up a built-in level, the
 * editor's board, or a level code. Deactivating stops the level's tweens and restores full
 * opacity. Key input goes to the shared game input object, which configureGameInput points at this
 * screen.
 */
#include "screens/ModeGame.h"

#include <nlohmann/json.hpp>

#include "app/WrenfoldApp.h"
#include "framework/App.h"
#include "framework/AssetManager.h"
#include "framework/Velm.h"
#include "levels/StoryManager.h"
#include "screens/LevelEditorHooks.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"

const std::shared_ptr<ModeGame>& ModeGame::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeGame>(std::make_shared<ModeGame>());
    return *instance;
}

ModeGame::ModeGame() : emptyRecord_(emptyLevelRecord()) {
    setStoryShowing(false);
    setStoryShowDelay(0);
    // The story player closes itself after Escape or the show-story question through us.
    StoryManager::getInstance()->exitStoryMode = [] { getInstance()->exitStoryMode(); };
}

void ModeGame::start(const std::string& command, bool skipStory) {
    ModeGame& game = *getInstance();
    const StartRequest request{command, skipStory, game.currentLevel};
    game.onActivate = command;
    game.onActivateSkipStory = skipStory;
    velm::App& app = velm::App::getInstance();
    if (app.mode() == "game") {
        game.activated();
        return;
    }
    // The request travels with the switch, so whatever happens while the assets load, the
    // screen shows the level and story it was started for.
    velm::AssetManager& assets = velm::AssetManager::getInstance();
    // Assigning replaces any earlier handler, so only the most recent request runs when loading
    // completes.
    assets.loadingCompleteHandler = [request] {
        StoryManager::getInstance()->init();
        getInstance()->runStartRequest(request);
    };
    // With everything already loaded there is no loading screen to wait for, so the story manager
    // is initialised and the request runs here.
    if (assets.getFractionLoaded() >= 1) {
        StoryManager::getInstance()->init();
        game.runStartRequest(request);
    } else {
        app.setMode("loading");
    }
}

void ModeGame::runStartRequest(const StartRequest& request) {
    onActivate = request.command;
    onActivateSkipStory = request.skipStory;
    currentLevel = request.level;
    velm::App& app = velm::App::getInstance();
    // On this screen activated() is called directly; from any other screen, switching the mode to
    // "game" is what leads to it.
    if (app.mode() == "game")
        activated();
    else
        app.setMode("game");
}

void ModeGame::activated() {
    gameWorld = GameWorld::getInstance();
    // A completion fade may have left the screen faint.
    setAlpha(1);
    gameWorld->setOwner(this);
    if (onActivate == START_LEVEL) {
        setupGame(true, true);
        if (!onActivateSkipStory) {
            showLevelStory();
        } else {
            // A story left on screen would hold the new level's countdown.
            setStoryShowing(false);
            removeStoryOverlay();
            startLevelMusic();
        }
    } else if (onActivate == START_EDITOR) {
        // Outside debug mode the editor drops the built-in level index; in debug mode the index
        // set earlier stays.
        if (!velm::App::getInstance().debugMode()) currentLevel = -1;
        // With a kept board the world is restored from it and setupGame is told not to make a new
        // board; without one, a fresh board is built.
        if (serializedLevel) gameWorld->deserialize(*serializedLevel, false);
        setupGame(!serializedLevel, true);
        LevelEditorHooks::get().showEditorWelcome();
    } else if (onActivate == START_CUSTOM_LEVEL || onActivate == START_EDITOR_CUSTOM) {
        // Both commands load levelFromUrl with no level index; only the played level code removes
        // the story overlay, and the editor variant leaves it.
        if (onActivate == START_CUSTOM_LEVEL) removeStoryOverlay();
        currentLevel = -1;
        gameWorld->deserialize(levelFromUrl, false);
        setupGame(false, true);
    }
}

void ModeGame::deactivated() {
    levelTweens_.stopAll();
    setAlpha(1);
    if (guiGroup) guiGroup->setAlpha(1);
}

void ModeGame::keyPressed(int keyCode) {
    GameInput::getInstance().keyPressed(keyCode);
}

void ModeGame::keyReleased(int keyCode) {
    GameInput::getInstance().keyReleased(keyCode);
}

void ModeGame::configureGameInput() {
    GameInput& input = GameInput::getInstance();
    input.owner = this;
    input.editMode = editMode;
}

const LevelRecord& ModeGame::currentLevelObj() const {
    // A negative index, a missing level list and a missing record each give the empty board's
    // record; only the last two write a log line.
    if (currentLevel < 0) return emptyRecord_;
    const auto& levels = WrenfoldApp::getInstance()->levels;
    const LevelRecord* record = levels ? levels->level(currentLevel) : nullptr;
    if (record) return *record;
    velm::Velm::log("No level " + std::to_string(currentLevel) + "; playing an empty board");
    return emptyRecord_;
}

nlohmann::json ModeGame::getState() const {
    // Only the level index is saved.
    return {{"currentLevel", currentLevel}};
}

void ModeGame::restoreState(const nlohmann::json& state) {
    // Only a JSON true sets up a fresh board; every other value is ignored.
    if (state.is_boolean() && state.get<bool>()) setupGame(true, true);
}
