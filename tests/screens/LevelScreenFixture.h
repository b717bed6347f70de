#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/AssetManager.h"
#include "framework/Settings.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "platform/System.h"
#include "platform/Tween.h"
#include "screens/ModeGame.h"
#include "world/GameWorld.h"
#include "world/HeadlessDriver.h"
#include "world/UndoMgr.h"

using namespace platform::keys;

// The level screen of the real game, played through the harness's keys and mouse, with the
// usage log on so that its lines can be read.
class LevelScreenFixture : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        RemoteLog::getInstance().enabled = true;
        RemoteLog::getInstance().unsentData.clear();
        // The screen lives as long as the process: each test starts it from no level.
        ModeGame& screen = game();
        screen.areWeTesting = screen.editMode = false;
        screen.serializedLevel.reset();
        screen.currentLevel = -1;
        screen.setStoryShowing(false);
        screen.setStoryShowDelay(0);
        // Pages are noted, never opened.
        platform::setWebPageHandler([this](const std::string& url) {
            pagesOpened.push_back(url);
            return true;
        });
        app->setMode("menu");
    }
    void TearDown() override {
        // Leaving the screen shown ends its frame listeners, which outlive the application.
        if (app->mode() != "menu") app->setMode("menu");
        RemoteLog::getInstance().enabled = false;
        RemoteLog::getInstance().unsentData.clear();
        velm::AssetManager& assets = velm::AssetManager::getInstance();
        assets.loadingCompleteHandler = nullptr;
        assets.prioLoaders.clear();
        assets.prioAssetsLoading = assets.prioAssetsTotal = 0;
        platform::setWebPageHandler(nullptr);
        GameFixture::TearDown();
    }

    // The next run of the program on the same settings, its usage lines collected.
    void restart() {
        GameFixture::restart();
        RemoteLog::getInstance().enabled = true;
        RemoteLog::getInstance().unsentData.clear();
    }
    ModeGame& game() { return *ModeGame::getInstance(); }
    GameWorld& world() { return *GameWorld::getInstance(); }

    // Plays the built-in level as the level select does; stories as the setting says.
    void startLevel(int level) {
        game().startGameAtLevel(level);
        step(1);
    }
    void setStories(bool on) {
        velm::Settings::getInstance().set("showStory", on);
        velm::Settings::getInstance().set("askedShowStory", true);
    }

    // That many steps of the game, none drawn. Frames of 16 ms make exactly one step each once
    // the application's clock has settled into them.
    void step(int steps) {
        const int target = app->tickNumber() + steps;
        while (app->tickNumber() < target)
            frame();
    }
    // One frame of 16 ms, not drawn.
    virtual void frame() { harness.step(16); }
    // Frames until the board is at rest; fails the test after a limit.
    void settle() {
        for (int i = 0; i < HeadlessDriver::SETTLE_LIMIT; ++i) {
            if (HeadlessDriver::isSettled(world())) return;
            step(1);
        }
        ADD_FAILURE() << "the board did not settle: " << HeadlessDriver::unsettledBy(world());
    }
    void tap(int keyCode) {
        harness.press(keyCode);
        harness.release(keyCode);
    }

    // One line of a committed solution ("Vud left", "Vud up jump"), played by keys: Space
    // until the character is current, then the direction, with Shift held for a power.
    void playMove(const std::string& line) {
        startMove(line);
        settle();
    }
    // The keys of a move, without waiting for it to end.
    void startMove(const std::string& line) {
        std::istringstream words(line);
        std::string who, where, power;
        words >> who >> where >> power;
        const int character = who == "Vud" ? 0 : who == "Virovave" ? 1 : 2;
        for (int i = 0; i < 3 && world().currentPlayer != character; ++i)
            tap(KEY_SPACE);
        ASSERT_EQ(world().currentPlayer, character) << line;
        const int key = where == "up"      ? KEY_UP
                        : where == "right" ? KEY_RIGHT
                        : where == "down"  ? KEY_DOWN
                                           : KEY_LEFT;
        if (!power.empty()) harness.press(KEY_SHIFT);
        tap(key);
        step(1);
        if (!power.empty()) harness.release(KEY_SHIFT);
    }
    // The committed solution of a built-in level, one move a line.
    static std::vector<std::string> solution(int level) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.txt", level);
        std::ifstream file(std::string(WF_SOURCE_DIR) + "/src/levels/solutions/" + name);
        std::vector<std::string> moves;
        for (std::string line; std::getline(file, line);)
            if (!line.empty() && line[0] != '#') moves.push_back(line);
        return moves;
    }
    void playSolution(int level) {
        const std::vector<std::string> moves = solution(level);
        ASSERT_FALSE(moves.empty());
        for (const std::string& move : moves)
            playMove(move);
    }

    // Usage lines written since the fixture started that contain the text.
    int usageLines(const std::string& text) const {
        const std::string& data = RemoteLog::getInstance().unsentData;
        int count = 0;
        for (size_t at = data.find(text); at != std::string::npos; at = data.find(text, at + 1))
            ++count;
        return count;
    }
    // The web pages the game asked the browser to open, in order.
    std::vector<std::string> pagesOpened;

    // The settings as stored on disk.
    nlohmann::json storedSettings() const {
        std::ifstream file(folder() / "WrenfoldSundercoveSettings.json");
        return nlohmann::json::parse(file, nullptr, false);
    }
};
