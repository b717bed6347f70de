#include <vector>

#include "app/WrenfoldApp.h"
#include "framework/Audio.h"
#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "screens/ModeGame.h"
#include "world/DynamicUtil.h"
#include "world/GameEntity.h"
#include "world/GameWorld.h"

namespace {

// The backgrounds in frame order: Vud's look (blue) and Virovave's (brown) of each set.
constexpr const char* BACKGROUNDS[] = {"frame-game-blue1.jpg", "frame-game-brown1.jpg",
                                       "frame-game-blue2.jpg", "frame-game-brown2.jpg",
                                       "frame-game-blue3.jpg", "frame-game-brown3.jpg"};
constexpr int PLAY_CELL = 125;
constexpr double LEVEL_NUMBER_SIZE = 60;

}  // namespace

void ModeGame::setupBackground() {
    std::vector<platform::BitmapDataPtr> frames;
    for (const char* name : BACKGROUNDS)
        frames.push_back(velm::Velm::getImage(name));
    background = std::make_shared<velm::BitmapAnimation>(std::move(frames), "background");
    addChild(background);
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
    bgLevelNumber->setText("?");
    guiGroup->addChild(bgLevelNumber);
}

std::string ModeGame::levelLabel() const {
    if (editMode || currentLevel < 0) return "C";
    return std::to_string(currentLevel + 1);
}

void ModeGame::prepareControls() {
    bgLevelNumber->setText(levelLabel());
    bgLevelNumber->setBoxHeight(bgLevelNumber->textHeight() + 10);
    const bool showPlate = !editMode && !areWeTesting;
    bgLevel->setVisible(showPlate);
}

void ModeGame::updateEnvironmentForCurrentPlayer() {
    GameWorld& world = *GameWorld::getInstance();
    int look = world.currentPlayer == 1 ? 1 : 0;
    // Vuzeve wears Vud's look when Vud plays the level, else Virovave's.
    if (world.currentPlayer == 2) look = !world.players.empty() && world.players[0]->active ? 0 : 1;
    velm::Audio::getInstance().setFreqFilter(look);
    if (background) {
        background->setAlpha(1);
        background->setFrame(2 * whichBackground + look);
    }
    if (bgLevel) bgLevel->setFrame(look);
    world.updateForCurrentPlayer();
}

void ModeGame::startLevelMusic() {
    velm::Audio& audio = velm::Audio::getInstance();
    const LevelRecord& level = currentLevelObj();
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
