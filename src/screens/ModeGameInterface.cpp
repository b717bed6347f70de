/*
 * Builds the level screen's display objects once, then restyles them for whichever player is
 * current. setup creates the animated background, then the control group with the level plate,
 * test button and in-game buttons, and finally the editor's controls inside that group.
 * updateEnvironmentForCurrentPlayer picks one of two looks from the current player and applies it
 * to the audio filter, background frame, buttons and plate. startLevelMusic chooses the track from
 * the level record, with the editor and test play silenced.
 */
#include <nlohmann/json.hpp>
#include <vector>

#include "app/WrenfoldApp.h"
#include "framework/Audio.h"
#include "framework/SpriteSheet.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "screens/LevelEditorHooks.h"
#include "screens/ModeGame.h"
#include "widgets/ButtonInGame.h"
#include "widgets/ButtonText.h"
#include "widgets/SwitchButton.h"
#include "world/DynamicUtil.h"
#include "world/GameEntity.h"
#include "world/GameWorld.h"

namespace {

// The backgrounds in frame order: Vud's look (blue) and Virovave's (brown) of each set.
constexpr const char* BACKGROUNDS[] = {"frame-game-blue1.jpg", "frame-game-brown1.jpg",
                                       "frame-game-blue2.jpg", "frame-game-brown2.jpg",
                                       "frame-game-blue3.jpg", "frame-game-brown3.jpg"};
// Cell size in button-play.png; it is also the width of the level-number box.
constexpr int PLAY_CELL = 125;
constexpr double LEVEL_NUMBER_SIZE = 60;

}  // namespace

void ModeGame::setup() {
    setupBackground();
    setupGameGui();
    // The edit controls go into guiGroup, so setupGameGui must have created it first.
    LevelEditorHooks::get().setupEditGui(*guiGroup);
}

// Six frames: two looks for each of three backgrounds, so the frame is 2 × background + look.
void ModeGame::setupBackground() {
    std::vector<platform::BitmapDataPtr> frames;
    for (const char* name : BACKGROUNDS)
        frames.push_back(velm::Velm::getImage(name));
    background = std::make_shared<velm::BitmapAnimation>(std::move(frames), "background");
    addChild(background);
}

void ModeGame::setupGameGui() {
    guiGroup = std::make_shared<platform::Sprite>();
    // guiGroup sits at 40,80, and every button position below is relative to it.
    guiGroup->setX(40);
    guiGroup->setY(80);
    addChild(guiGroup);
    setupLevelPlate();
    setupTestButton();

    menuButton = std::make_shared<ButtonInGame>("button-home.png", 0, -10, [this] { exitGame(); });
    menuButton->setTooltipText(velm::Text::T("Exit to menu"));
    menuButton->setTooltipOffset(0, -50);
    guiGroup->addChild(menuButton);

    skipButton = std::make_shared<ButtonInGame>("button-skip.png", 88, 27, [this] { askSkip(); });
    guiGroup->addChild(skipButton);

    undoButton = std::make_shared<ButtonInGame>("button-undo.png", 87, 122,
                                                [] { GameWorld::getInstance()->undo(); });
    undoButton->setTooltipText(velm::Text::T("Undo"));
    undoButton->setTooltipOffset(110, 20);
    guiGroup->addChild(undoButton);

    restartButton = std::make_shared<ButtonInGame>("button-reload.png", 10, 160,
                                                   [this] { resetIfConfirmed(); });
    restartButton->setTooltipOffset(80, 60);
    updateRestartButtonTooltip();
    guiGroup->addChild(restartButton);

    buttExport = std::make_shared<ButtonText>(velm::Text::T("Share puzzle"), 15, 260, false);
    buttExport->nodelay = true;
    buttExport->onpress = [] { LevelEditorHooks::get().shareLevel(); };
    guiGroup->addChild(buttExport);

    buttHelp = std::make_shared<ButtonText>(velm::Text::T("Help"), 15, 290, false);
    buttHelp->nodelay = true;
    buttHelp->onpress = [this] { openHelp(); };
    guiGroup->addChild(buttHelp);
}

void ModeGame::setupLevelPlate() {
    const velm::SpriteSheet play("button-play.png", PLAY_CELL, PLAY_CELL, 1);
    bgLevel = std::make_shared<velm::BitmapAnimation>(
        std::vector<platform::BitmapDataPtr>{play.tile(0, 1), play.tile(0, 0)}, "bgLevel");
    bgLevel->setY(60);
    guiGroup->addChild(bgLevel);

    bgLevelNumber = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = LEVEL_NUMBER_SIZE * WrenfoldApp::komikaMultiplier;
    format.color = 0xffffff;
    format.align = platform::TextAlign::CENTER;
    bgLevelNumber->setDefaultTextFormat(format);
    bgLevelNumber->setSelectable(false);
    bgLevelNumber->setMouseEnabled(false);
    bgLevelNumber->setCacheAsBitmap(true);
    bgLevelNumber->setBoxWidth(PLAY_CELL);
    bgLevelNumber->setY(74);
    // A placeholder until prepareControls sets the real label.
    bgLevelNumber->setText("?");
    guiGroup->addChild(bgLevelNumber);
}

void ModeGame::setupTestButton() {
    const velm::SpriteSheet play("button-play.png", PLAY_CELL, PLAY_CELL, 1);
    // Three pictures from column 1 of the sheet; the single mode entry below lists four picture
    // indices, using picture 1 twice.
    auto picture = std::make_shared<velm::BitmapAnimation>(
        std::vector<platform::BitmapDataPtr>{play.tile(1, 0), play.tile(1, 1), play.tile(1, 2)},
        "testButton");
    testButton = std::make_shared<Button>(picture);
    testButton->modes = {{0, 1, 1, 2}};
    testButton->setMode(0);
    testButton->setY(60);
    testButton->setTooltipOffset(130, -30);
    // Toggles: in test play it returns to the editor, otherwise it starts test play.
    testButton->onpress = [this] {
        if (areWeTesting)
            exitGame();
        else
            testLevel();
    };
    guiGroup->addChild(testButton);
}

void ModeGame::updateRestartButtonTooltip() {
    if (restartButton) restartButton->setTooltipText(velm::Text::T(editMode ? "Clear" : "Restart"));
}

void ModeGame::updateEnvironmentForCurrentPlayer() {
    GameWorld& world = *GameWorld::getInstance();
    // Look is 1 for player 1 and 0 for player 0. Player 2 takes 0 when player 0 is active, else 1.
    // Background 2 with look 1 shows frame 5.
    int look = world.currentPlayer == 1 ? 1 : 0;
    // Vuzeve wears Vud's look when Vud plays the level, else Virovave's.
    if (world.currentPlayer == 2) look = !world.players.empty() && world.players[0]->active ? 0 : 1;
    velm::Audio::getInstance().setFreqFilter(look);
    if (background) {
        background->setAlpha(1);
        background->setFrame(2 * whichBackground + look);
    }
    for (const auto& button : {menuButton, skipButton, undoButton, restartButton})
        if (button) button->setMode(look);
    if (bgLevel) bgLevel->setFrame(look);
    if (switchButton) switchButton->selected(world.currentPlayer);
    world.updateForCurrentPlayer();
}

void ModeGame::startLevelMusic() {
    velm::Audio& audio = velm::Audio::getInstance();
    const LevelRecord& level = currentLevelObj();
    // The editor and test play fade the music out. Otherwise a string music field plays that name
    // plus .mp3, then showBlackCloud selects the black-cloud track, and anything else fades out.
    if (editMode || areWeTesting) {
        audio.fadeOutMusic();
    } else if (DynamicUtil::has(level, "music") && level["music"].is_string()) {
        audio.playMusic(level["music"].get<std::string>() + ".mp3", true);
    } else if (DynamicUtil::isSet(level, "showBlackCloud")) {
        audio.playMusic("WF-black-cloud.mp3", true);
    } else {
        audio.fadeOutMusic();
    }
}

void ModeGame::fadeOutMusic() {
    velm::Audio::getInstance().fadeOutMusic();
}
