/*
 * Checks how App registers and switches screens. addMode maps a name to a screen, and a later
 * registration under the same name replaces the earlier one. setMode deactivates the old screen
 * before it sets up and activates the new one. Each screen is set up only once, and only one
 * screen is a child of the app at a time. Unknown names and the current screen are refused with a
 * log line. A missing initial screen leaves a ModeDummy in place.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AppFixture.h"
#include "framework/ModeDummy.h"
#include "framework/Velm.h"

namespace {

using Registry = AppFixture;
using Journal = std::vector<std::string>;

TEST_F(Registry, StartUpShowsTheInitialScreen) {
    start("a");
    EXPECT_EQ(app->mode(), "a");
    EXPECT_EQ(app->currentModeObj(), a);
    EXPECT_EQ(a->parent(), app.get());
    EXPECT_EQ(journal, (Journal{"a setup", "a activated"}));
}

TEST_F(Registry, SwitchOrderAndSetupOnce) {
    start("a");
    app->setDebugMode(true);
    journal.clear();
    // setMode returns the name of the screen current afterwards, whether or not the switch
    // happened.
    EXPECT_EQ(app->setMode("b"), "b");
    EXPECT_EQ(lastLogLine(), "Setting mode b");
    // The outgoing screen leaves the display list and keyboard focus returns to the stage.
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(stage->focus(), stage.get());
    EXPECT_EQ(app->setMode("a"), "a");
    // Outgoing deactivation comes before incoming setup and activation, and returning to a repeats
    // no setup.
    EXPECT_EQ(journal,
              (Journal{"a deactivated", "b setup", "b activated", "b deactivated", "a activated"}));
    EXPECT_EQ(app->numChildren(), 1);
}

TEST_F(Registry, UnknownScreenIsReportedAndChangesNothing) {
    start("a");
    app->setDebugMode(true);
    journal.clear();
    // In debug mode the unknown name is printed to stdout as well as logged.
    testing::internal::CaptureStdout();
    EXPECT_EQ(app->setMode("nowhere"), "a");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Tried to set unknown mode nowhere"), std::string::npos);
    EXPECT_EQ(lastLogLine(), "Tried to set unknown mode nowhere");
    EXPECT_EQ(app->currentModeObj(), a);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Registry, CurrentScreenIsRefusedUnlessAlwaysCallInit) {
    start("a");
    app->setDebugMode(true);
    journal.clear();
    EXPECT_EQ(app->setMode("a"), "a");
    EXPECT_EQ(lastLogLine(), "Already in mode a");
    EXPECT_TRUE(journal.empty());

    // With alwaysCallInit the current screen is deactivated and activated again, without a second
    // setup, and stays a child of the app.
    app->alwaysCallInit = true;
    EXPECT_EQ(app->setMode("a"), "a");
    EXPECT_EQ(journal, (Journal{"a deactivated", "a activated"}));
    EXPECT_EQ(a->parent(), app.get());
}

TEST_F(Registry, LaterRegistrationReplaces) {
    auto c = std::make_shared<RecordingMode>("c", journal);
    // Registering under "a" again replaces the first screen, which is never set up.
    app->addMode("a", c);
    start("a");
    EXPECT_EQ(app->currentModeObj(), c);
    EXPECT_EQ(journal, (Journal{"c setup", "c activated"}));
}

TEST_F(Registry, WithoutTheInitialScreenNothingIsShown) {
    start("missing");
    EXPECT_EQ(app->mode(), "");
    // A ModeDummy stands in but is not added as a child, so nothing is drawn.
    EXPECT_TRUE(std::dynamic_pointer_cast<velm::ModeDummy>(app->currentModeObj()));
    EXPECT_EQ(app->numChildren(), 0);
    frameAt(100);
    stage->keyDown(65, 97);
    stage->keyUp(65, 97);
    // Frames still run their six steps, while key events reach no recording screen.
    EXPECT_EQ(app->tickNumber(), 6);
    EXPECT_TRUE(journal.empty());
}

TEST_F(Registry, ScreenBuiltInAContainerOffStageIsSetUpOnArrival) {
    auto holder = std::make_shared<platform::Sprite>();
    // Setup waits until the screen reaches the stage through its container; moving it straight
    // onto the stage afterwards does not set it up again.
    holder->addChild(a);
    EXPECT_TRUE(journal.empty());
    stage->addChild(holder);
    EXPECT_EQ(journal, Journal{"a setup"});
    holder->removeChild(a.get());
    stage->addChild(a);
    EXPECT_EQ(journal, Journal{"a setup"});
}

TEST_F(Registry, SetDefault) {
    nlohmann::json hash = {{"x", 1}};
    // setDefault returns an existing value unchanged; for a missing key it writes the default into
    // the json and returns it.
    EXPECT_EQ(app->setDefault(hash, "x", 5), 1);
    EXPECT_EQ(app->setDefault(hash, "y", 5), 5);
    EXPECT_EQ(hash["y"], 5);
    EXPECT_EQ(app->toString(), "APP");
}

}  // namespace
