/*
 * These tests run the logo screen and the loading screen frame by frame through the fixture, then
 * check the current mode, the pixels drawn, the screen's own fields and the usage log. LogoTest
 * measures the widths of the logo's two layers and samples the middle pixel. LoadingTest sets the
 * asset manager's priority counters by hand and reads the loading line. Its TearDown puts those
 * counters, the loaders and the completion handler back to empty, so that no later test starts
 * with assets still pending.
 */
#include <gtest/gtest.h>

#include "MenuScreensFixture.h"
#include "effects/ThreeDeeScene.h"
#include "framework/AssetManager.h"
#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "screens/ModeLoading.h"
#include "screens/ModeLogo.h"

using namespace platform::keys;

namespace {

class LogoTest : public MenuScreensFixture {
  protected:
    ModeLogo& logo() { return *ModeLogo::getInstance(); }
    double layerWidth(size_t i) {
        // at() throws rather than reading past the end if the logo has fewer layers than i + 1.
        return logo().container->layers.at(i).obj->getBounds(nullptr).width;
    }
    // The logo's ring and word mark are pale blue and white; the screen behind them is black.
    bool logoShows() {
        const uint32_t p = harness.pixel(640, 400);
        return blue(p) > 120 && green(p) > 100;
    }
};

TEST_F(LogoTest, FliesTowardsTheViewerAndHandsOverToTheMenuAfterTwoSeconds) {
    ASSERT_EQ(app->mode(), "logo");
    ASSERT_EQ(logo().container->layers.size(), 2u);
    // The timer is read before the first frame, so the camera distance worked out below comes from
    // the real time that has passed.
    const int started = platform::getTimer();
    run(1);
    EXPECT_NEAR(layerWidth(0), ModeLogo::LOGO_WIDTH, 3);
    EXPECT_NEAR(layerWidth(1), ModeLogo::LOGO_WIDTH, 3);
    // After one frame both layers already have their full width, but the middle pixel is still
    // dark.
    EXPECT_FALSE(logoShows());

    run(59);
    EXPECT_TRUE(logoShows());
    run(55);
    EXPECT_EQ(app->mode(), "logo");
    // Near the end of the flight the camera has come 3000 x t / 2 s nearer: the back picture
    // grows towards 540 x 10000 / 7000, the front one towards 540 x 7500 / 4500.
    const double camera = 3000.0 * (platform::getTimer() - started) / 2000.0;
    // Above 2800, at least 2800 x 2000 / 3000 ≈ 1867 ms have passed.
    EXPECT_GT(camera, 2800);
    // For example, with the camera at 2850 the back layer is 540 x 10000 / 7150 ≈ 755 wide and the
    // front one is 540 x 7500 / 4650 ≈ 871.
    EXPECT_NEAR(layerWidth(0), 540 * 10000 / (10000 - camera), 3);
    EXPECT_NEAR(layerWidth(1), 540 * 7500 / (7500 - camera), 3);
    run(10);
    EXPECT_EQ(app->mode(), "menu");
    // These extra frames show that the flight's end does not switch to the menu a second time.
    // With no Escape pressed, no skip is counted either.
    run(120);
    EXPECT_FALSE(logHas("Already in mode menu"));
    EXPECT_EQ(usageLines("Skipped logo"), 0);
}

TEST_F(LogoTest, EscapeSkipsOnceWhetherBeforeOrAfterTheFadeOutBegan) {
    // The two rounds press Escape once before the fade-out starts and once after it.
    for (int framesBefore : {20, 90}) {
        // The first round ends in the menu, so the second round has to enter the logo again.
        if (app->mode() != "logo") app->setMode("logo");
        run(framesBefore);
        ASSERT_EQ(app->mode(), "logo") << framesBefore;
        // The usage lines are cleared here so that usageLines counts only this round's skip.
        RemoteLog::getInstance().unsentData.clear();
        tap(KEY_ESCAPE);
        EXPECT_EQ(app->mode(), "menu") << framesBefore;
        EXPECT_TRUE(logo().animationStopped);
        run(180);
        EXPECT_EQ(app->mode(), "menu") << framesBefore;
        EXPECT_FALSE(logHas("Already in mode menu")) << framesBefore;
        EXPECT_EQ(usageLines("Skipped logo"), 1) << framesBefore;
    }
}

TEST_F(LogoTest, LeftForAnotherScreenItNeverCallsTheMenuLater) {
    run(30);
    app->setMode("credits");
    run(180);
    EXPECT_EQ(app->mode(), "credits");
}

class LoadingTest : public MenuScreensFixture {
  protected:
    void TearDown() override {
        auto& assets = velm::AssetManager::getInstance();
        assets.prioAssetsTotal = 0;
        assets.prioAssetsLoading = 0;
        assets.prioLoaders.clear();
        assets.loadingCompleteHandler = nullptr;
        MenuScreensFixture::TearDown();
    }
    // Pretends that `pending` of `total` priority assets are still on their way.
    static void pretendPending(int pending, int total) {
        auto& assets = velm::AssetManager::getInstance();
        assets.prioAssetsTotal = total;
        assets.prioAssetsLoading = pending;
    }
    const std::string& line() { return ModeLoading::getInstance()->tf->text(); }
};

TEST_F(LoadingTest, ShowsTheWholePercentageLoaded) {
    // With one priority asset pending, start() shows the loading screen rather than the logo.
    pretendPending(1, 1);
    ModeLogo::start();
    ASSERT_EQ(app->mode(), "loading");
    run(1);
    EXPECT_EQ(line(), "Loading");
    const struct {
        int pending;
        int total;
        const char* shown;
    } cases[] = {{995, 1000, "Loading"}, {1, 1000, "Loading: 99%"}, {1, 2, "Loading: 50%"}};
    for (const auto& c : cases) {
        pretendPending(c.pending, c.total);
        run(1);
        EXPECT_EQ(line(), c.shown) << c.pending << "/" << c.total;
    }
    // The white line stands across the middle of the black screen.
    bool white = false;
    for (int x = 560; x < 720 && !white; ++x) {
        for (int y = 380; y < 420 && !white; ++y)
            white = harness.pixel(x, y) == 0xffffffffu;
    }
    EXPECT_TRUE(white);
    // The alpha byte is masked off, so only the colour has to be black.
    EXPECT_EQ(harness.pixel(100, 100) & 0xffffffu, 0u);
}

TEST_F(LoadingTest, TheLastAssetSwitchesToTheWaitingScreenAndTheLineStopsFollowing) {
    pretendPending(1, 4);
    auto& assets = velm::AssetManager::getInstance();
    // A loader is registered under this name so that assetLoaded below finds it.
    assets.prioLoaders["pending.png"] = "pending.png";
    ModeLogo::start();
    run(2);
    ASSERT_EQ(app->mode(), "loading");
    EXPECT_EQ(line(), "Loading: 75%");
    // The last arrival switches to the logo at once, without waiting for another frame.
    assets.assetLoaded("pending.png", {});
    EXPECT_EQ(app->mode(), "logo");
    pretendPending(2, 4);
    run(1);
    // The counters now mean 50%, yet the line still reads 75%, so the loading screen no longer
    // follows them.
    EXPECT_EQ(line(), "Loading: 75%");
}

}  // namespace
