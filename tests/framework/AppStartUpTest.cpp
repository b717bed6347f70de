/*
 * Checks App start-up. Joining the stage sets the stage's alignment and scale mode and attaches
 * the log to the stage. It also names the settings store after appName, runs init once with the
 * store open, and takes the clock as the frame reference. Debug mode and the log pane come back
 * from the store, and are off when the store is empty. The debug keys are checked: F9 as code 120,
 * or 88 with no character, toggles debug mode. L shows or hides the pane only in debug mode. 7 and
 * 8 scroll a shown pane.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AppFixture.h"
#include "framework/Velm.h"
#include "platform/KeyCodes.h"

using namespace platform::keys;

namespace {

using StartUp = AppFixture;
using DebugKeys = AppFixture;
using Journal = std::vector<std::string>;
using velm::Log;
using velm::Settings;

TEST_F(StartUp, FrameworkStartsOnceOnTheStage) {
    // The clock is set before start, so the frame reference taken at start-up is 1234.
    platform::Clock::set(1234);
    start();
    EXPECT_EQ(stage->align(), platform::StageAlign::TOP);
    EXPECT_EQ(stage->scaleMode(), platform::StageScaleMode::SHOW_ALL);
    EXPECT_EQ(Log::getInstance().parent(), stage.get());
    EXPECT_TRUE(Log::getInstance().logReady);
    // The store name is appName with "Settings" appended.
    EXPECT_EQ(Settings::getInstance().storageVarName, "VelmAppTestSettings");
    EXPECT_EQ(app->inits, 1);
    EXPECT_TRUE(app->storeOpenAtInit);
    EXPECT_EQ(app->prevFrameTime(), 1234);
    // The parameter is built from appVersion "3.1".
    EXPECT_EQ(velm::Velm::getVersionUrlParam(), "v=3.1");

    // Leaving and coming back starts nothing again.
    stage->root()->removeChild(app.get());
    stage->root()->addChild(app);
    EXPECT_EQ(app->inits, 1);
    EXPECT_EQ(journal, (Journal{"a setup", "a activated"}));
}

TEST_F(StartUp, DebugModeAndPaneComeBackFromTheStore) {
    Settings& settings = Settings::getInstance();
    // The store is opened and seeded before start, so the app reads these keys at start-up.
    ASSERT_TRUE(settings.init("VelmAppTest"));
    settings.set("debugMode", true);
    settings.set("showLogPane", true);
    start();
    EXPECT_TRUE(app->debugMode());
    EXPECT_FALSE(Log::getInstance().skipLogging);
    EXPECT_TRUE(Log::getInstance().show);
    // With debug mode restored, the initial switch to a is already logged.
    EXPECT_EQ(lastLogLine(), "Setting mode a");
}

TEST_F(StartUp, DebugModeDefaultsToOff) {
    Settings& settings = Settings::getInstance();
    ASSERT_TRUE(settings.init("VelmAppTest"));
    // With no stored flags, debug mode, logging and the pane all stay off.
    settings.clearAll();
    start();
    EXPECT_FALSE(app->debugMode());
    EXPECT_TRUE(Log::getInstance().skipLogging);
    EXPECT_FALSE(Log::getInstance().show);
}

TEST_F(DebugKeys, F9TogglesAndStoresDebugModeAndReachesTheScreen) {
    start();
    journal.clear();
    // keyDown takes the key code and then the character; code 120 with no character is F9 and
    // turns debug mode on and stores it.
    stage->keyDown(120, 0);
    EXPECT_TRUE(app->debugMode());
    EXPECT_TRUE(Settings::getInstance().getBool("debugMode", false));
    EXPECT_EQ(lastLogLine(), "Logging turned on");
    stage->keyUp(120, 0);
    // X carries its character, so it is a letter and not F9.
    stage->keyDown(88, 120);
    EXPECT_TRUE(app->debugMode());
    // Without a character the platform's 88 is F9.
    stage->keyDown(88, 0);
    EXPECT_FALSE(app->debugMode());
    EXPECT_FALSE(Settings::getInstance().getBool("debugMode", true));
    // Every press and release still reaches the screen, the F9 toggles and the letter X included.
    EXPECT_EQ(journal, (Journal{"a down 120", "a up 120", "a down 88", "a down 120"}));
}

TEST_F(DebugKeys, LShowsThePaneOnlyInDebugMode) {
    start();
    Log& log = Log::getInstance();
    log.setShow(false);
    journal.clear();
    // Outside debug mode L leaves the pane alone but is still passed to the screen.
    app->keyPressed(76);
    EXPECT_FALSE(log.show);
    app->setDebugMode(true);
    app->keyPressed(76);
    EXPECT_TRUE(log.show);
    app->keyPressed(76);
    EXPECT_FALSE(log.show);
    EXPECT_EQ(journal, (Journal{"a down 76", "a down 76", "a down 76"}));
}

TEST_F(DebugKeys, SevenAndEightScrollAShownPaneAndOnlyThenReachTheScreen) {
    start();
    app->setDebugMode(true);
    Log& log = Log::getInstance();
    for (int i = 0; i < 200; ++i)
        log.write("line " + std::to_string(i));
    log.setShow(false);
    journal.clear();
    // The bottom position after 200 written lines; the cases below move away and back to it.
    const int bottom = log.scrollV();

    // While the pane is hidden, 7 and 8 neither scroll nor reach the screen.
    stage->keyDown(55, 55);
    stage->keyDown(56, 56);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(log.scrollV(), bottom);

    log.setShow(true);
    struct Case {
        bool shift;
        int key;
        int move;
    };
    // 7 scrolls up and 8 down, one line each, or ten with shift held; the four cases cancel out
    // and end at the bottom.
    const Case cases[] = {{false, 55, -1}, {true, 55, -10}, {false, 56, 1}, {true, 56, 10}};
    for (const Case& c : cases) {
        if (c.shift) stage->keyDown(KEY_SHIFT, 0);
        const int before = log.scrollV();
        stage->keyDown(c.key, c.key);
        stage->keyUp(c.key, c.key);
        if (c.shift) stage->keyUp(KEY_SHIFT, 0);
        EXPECT_EQ(log.scrollV() - before, c.move) << c.key << (c.shift ? " with shift" : "");
    }
    EXPECT_EQ(log.scrollV(), bottom);
    // Drops the shift presses and releases, which end in " 16", so only the 7 and 8 events are
    // compared.
    std::erase_if(journal, [](const std::string& e) { return e.ends_with(" 16"); });
    EXPECT_EQ(journal, (Journal{"a down 55", "a up 55", "a down 55", "a up 55", "a down 56",
                                "a up 56", "a down 56", "a up 56"}));
    // Log is a process-wide instance, so the pane is hidden again before the next test.
    log.setShow(false);
}

}  // namespace
