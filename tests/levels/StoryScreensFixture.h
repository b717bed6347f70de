/*
 * Runs the real application on the headless stage with the story screens registered and stub
 * screens above them, so tests can drive it frame by frame and read what it logged and drew.
 * StoryScreensServices is installed before the app is made and added to the stage. It records
 * every level it is asked to start and answers trophy queries from its gameComplete flag. SetUp
 * gives each process its own empty settings folder, turns on logging and the usage log, and marks
 * where the log stood, so logHas and usageLines see only this test's output. TearDown undoes each
 * of these steps.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/AssetManifest.h"
#include "app/GameScreens.h"
#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/App.h"
#include "framework/Log.h"
#include "framework/Mode.h"
#include "framework/Settings.h"
#include "levels/LevelsWF2.h"
#include "levels/ModeChapterIntro.h"
#include "levels/ModeCredits.h"
#include "levels/StringsEN.h"
#include "platform/Headless.h"
#include "platform/SharedObject.h"
#include "platform/Tween.h"
#include "support/Pixels.h"

// Stands in for the screens above the story screens: the level screen notes which level it was
// asked to start, the trophy service answers from a set.
class StoryScreensServices : public GameScreens {
  public:
    std::vector<Language> languages() override { return {{StringsEN::langName, StringsEN::data}}; }
    std::shared_ptr<LevelList> createLevelList() override { return std::make_shared<LevelsWF2>(); }
    std::vector<Screen> screens() override {
        return {{"menu", menu},
                {"game", game},
                {"loading", loading},
                {"credits", ModeCredits::getInstance()},
                {"chapterintro", ModeChapterIntro::getInstance()}};
    }
    // The level is noted before the mode changes, so a test sees the request even if the switch to
    // "game" does more.
    void startGameAtLevel(int level) override {
        startedLevels.push_back(level);
        velm::App::getInstance().setMode("game");
    }
    // Only "COMPLETE_GAME" can be held, and only while gameComplete is set; every other id answers
    // false.
    bool hasTrophy(const std::string& id) override { return id == "COMPLETE_GAME" && gameComplete; }

    bool gameComplete = false;
    std::vector<int> startedLevels;
    // Bare modes stand in for these screens; they show nothing and start nothing.
    std::shared_ptr<velm::Mode> menu = std::make_shared<velm::Mode>();
    std::shared_ptr<velm::Mode> game = std::make_shared<velm::Mode>();
    std::shared_ptr<velm::Mode> loading = std::make_shared<velm::Mode>();
};

// The real application object on the headless stage, with the story screens registered, a
// settings folder of its own and the usage log switched on so its lines can be read.
class StoryScreensFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(harness.ok());
        AssetManifest::initialize();
        // The process id keeps runs in separate processes apart, and the folder is emptied first
        // so settings from an earlier run do not carry over.
        folder_ = std::filesystem::temp_directory_path() /
                  ("wf-story-screens-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        platform::SharedObject::setFolder(folder_.string());
        velm::Settings::getInstance().canUseLocalStorage = false;
        savedSkipLogging_ = velm::Log::getInstance().skipLogging;
        services = std::make_shared<StoryScreensServices>();
        GameScreens::install(services);
        app = std::make_shared<WrenfoldApp>();
        app->versionCheckUrl = "";
        harness.root().addChild(app);
        velm::Log::getInstance().skipLogging = false;
        // Taken before the switch to "menu", so logHas searches the text written from the menu's
        // start onward.
        logStart_ = velm::Log::getInstance().text().size();
        RemoteLog::getInstance().enabled = true;
        // Emptied here so that usageLines counts only lines sent during this test.
        RemoteLog::getInstance().unsentData.clear();
        app->setMode("menu");
    }
    void TearDown() override {
        RemoteLog::getInstance().enabled = false;
        RemoteLog::getInstance().unsentData.clear();
        platform::Tween::reset();
        harness.reset();
        app.reset();
        GameScreens::install(nullptr);
        // Puts back the value SetUp found, not a fixed one.
        velm::Log::getInstance().skipLogging = savedSkipLogging_;
        velm::Settings::getInstance().clearAll();
        velm::Settings::getInstance().canUseLocalStorage = false;
        // The error_code overload keeps a failed removal from throwing during teardown.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Frames of 1/60 s (in whole milliseconds) for that many seconds; only the last is drawn.
    void run(double seconds) {
        // Truncated to whole frames: 0.5 s gives 30 frames, and 1.01 s gives 60.
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i)
            step(i);
        harness.render();
    }
    // Frames run 17, 17, 16 ms, so every three make 50 ms and 60 frames make exactly one second.
    void step(int i) { harness.step(i % 3 == 2 ? 16 : 17); }
    int usageLines(const std::string& message) const {
        const std::string& data = RemoteLog::getInstance().unsentData;
        int count = 0;
        // Each search resumes one character past the last match, so overlapping matches count:
        // "aa" in "aaa" counts twice.
        for (size_t at = data.find(message); at != std::string::npos;
             at = data.find(message, at + 1)) {
            ++count;
        }
        return count;
    }
    bool logHas(const std::string& line) const {
        return velm::Log::getInstance().text().find(line, logStart_) != std::string::npos;
    }
    // A pixel in the box whose colour passes the test.
    template <class Test>
    bool anyPixel(int x0, int y0, int x1, int y1, Test test) {
        // Steps by two in both directions from (x0, y0), so only pixels at even offsets from the
        // corner are tested; the far edges are included only when an even offset lands on them.
        for (int y = y0; y <= y1; y += 2) {
            for (int x = x0; x <= x1; x += 2) {
                if (test(harness.pixel(x, y))) return true;
            }
        }
        return false;
    }

    platform::Headless harness;
    std::shared_ptr<WrenfoldApp> app;
    std::shared_ptr<StoryScreensServices> services;

  private:
    // This process's settings folder, removed in TearDown.
    std::filesystem::path folder_;
    bool savedSkipLogging_ = false;
    // Length of the log text when SetUp finished; logHas starts its search here.
    size_t logStart_ = 0;
};
