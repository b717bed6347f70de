#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/AssetManifest.h"
#include "app/GameScreens.h"
#include "app/WrenfoldApp.h"
#include "framework/Log.h"
#include "framework/Mode.h"
#include "framework/Settings.h"
#include "platform/Clock.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"
#include "support/PostedNotices.h"
#include "support/TempFolder.h"

// A level list of 75 story levels and a bonus chapter of 18, without records.
class FakeLevels : public LevelList {
  public:
    int numberOfLevels() const override { return 93; }
    int chapterLength(int chapter) const override {
        static const int lengths[] = {30, 25, 20, 18};
        return chapter >= 0 && chapter < 4 ? lengths[chapter] : 0;
    }
    const nlohmann::json* level(int) const override { return nullptr; }
};

class FakeScreen : public velm::Mode {};

// Writes down every call the application makes upwards.
class FakeGameScreens : public GameScreens {
  public:
    std::vector<Language> languages() override {
        return {{"English", {{"KEY", "english"}}}, {"Nederlands", {{"Music", "Muziek"}}}};
    }
    std::shared_ptr<LevelList> createLevelList() override { return std::make_shared<FakeLevels>(); }
    std::vector<Screen> screens() override { return {{"menu", menu}, {"logo", logo}}; }
    bool editMode() override { return edit; }
    bool isTestingLevel() override { return testing; }
    void startGameAtLevel(int level) override { calls.push_back("start " + std::to_string(level)); }
    void setMusicVolume(int step) override { calls.push_back("music " + std::to_string(step)); }
    void setSfxVolume(int step) override { calls.push_back("sfx " + std::to_string(step)); }
    void updateMenuOpts() override { calls.push_back("menu options"); }
    void updateCheckTooltipChanged() override { calls.push_back("update notice"); }
    void initKarma() override { calls.push_back("init karma"); }
    void fireTrophyEvent(const std::string& id) override { calls.push_back("trophy " + id); }
    void gainKarmaPoints(int points) override {
        calls.push_back("karma " + std::to_string(points));
    }
    bool hasTrophy(const std::string&) override { return false; }

    std::vector<std::string> callsStartingWith(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& call : calls) {
            if (call.rfind(prefix, 0) == 0) found.push_back(call);
        }
        return found;
    }

    bool edit = false;
    bool testing = false;
    std::vector<std::string> calls;
    std::shared_ptr<FakeScreen> menu = std::make_shared<FakeScreen>();
    std::shared_ptr<FakeScreen> logo = std::make_shared<FakeScreen>();
};

// An application object over the fake services, on a stage of its own, with a settings folder
// of its own and the version check pointed nowhere. Debug mode is stored on, so the log keeps
// every line.
class WrenfoldAppFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        AssetManifest::initialize();
        // A fresh folder at every set-up: some tests tear down and set up again within one test.
        temp.emplace("wf-app");
        folder = temp->path();
        platform::SharedObject::setFolder(folder.string());
        platform::Clock::setManual(true);
        platform::Clock::set(0);
        // As at the program's start: the store opens only when the application reaches the stage.
        velm::Settings::getInstance().canUseLocalStorage = false;
        writeStore({{"debugMode", true}});
        takePostedNotices();
        savedSkipLogging_ = velm::Log::getInstance().skipLogging;
        logStart = velm::Log::getInstance().text().size();
        screens = std::make_shared<FakeGameScreens>();
        GameScreens::install(screens);
        stage = std::make_shared<platform::Stage>(1280, 800);
        app = std::make_shared<WrenfoldApp>();
        app->versionCheckUrl = "";
        app->screenSize = [] { return ScreenSize{1920, 1200}; };
    }

    void TearDown() override {
        velm::Log::getInstance().skipLogging = savedSkipLogging_;
        app.reset();
        stage.reset();
        GameScreens::install(nullptr);
        velm::Settings::getInstance().clearAll();
        velm::Settings::getInstance().canUseLocalStorage = false;
        temp.reset();
    }

    // Puts the application on the stage, which runs the whole start-up.
    void start() { stage->root()->addChild(app); }

    void writeStore(const nlohmann::json& store) const {
        std::ofstream(folder / "WrenfoldSundercoveSettings.json") << store.dump();
    }

    // The log lines written since the test began.
    std::string log() const { return velm::Log::getInstance().text().substr(logStart); }
    bool logHas(const std::string& line) const { return log().find(line) != std::string::npos; }

    std::optional<TempFolder> temp;
    std::filesystem::path folder;
    size_t logStart = 0;
    std::shared_ptr<FakeGameScreens> screens;
    std::shared_ptr<platform::Stage> stage;
    std::shared_ptr<WrenfoldApp> app;

  private:
    bool savedSkipLogging_ = false;
};
