/*
 * Runs the game's real entry point headless and checks what it leaves behind: the stage's
 * alignment and scaling, the application's name, version and first mode, and a black frame drawn
 * around the 1280 by 800 canvas. Separate tests cover the guard that turns any exception into a
 * failure status, the asset lookup by exact packaged path, and the window configuration. Only one
 * RealEntry test can run the window loop in a process, and whichever comes second skips itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>

#include "app/ApplicationMain.h"
#include "app/WrenfoldApp.h"
#include "framework/Log.h"
#include "platform/BitmapData.h"
#include "platform/Clock.h"
#include "platform/Runtime.h"
#include "platform/SharedObject.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "support/TempFolder.h"

namespace {

// The real entry, run headless: dummy drivers, a hand-driven clock and a settings folder that
// no real run uses. The window loop can run only once per process.
class RealEntry : public ::testing::Test {
  protected:
    void SetUp() override {
        // The runtime stays created for the rest of the process, so a second call of main would
        // find the loop already used; skipping keeps the outcome from depending on test order.
        if (platform::Runtime::instance().created()) {
            GTEST_SKIP() << "the window loop already ran in this process";
        }
        // The settings folder and the hand-set clock are in place before main runs, so the run
        // neither touches a real player's store nor depends on wall time.
        platform::SharedObject::setFolder(folder_.path().string());
        platform::Clock::setManual(true);
        platform::Clock::set(0);
        savedSkipLogging_ = velm::Log::getInstance().skipLogging;
    }
    void TearDown() override {
        // The game left debug mode off, which mutes the log for the tests that follow.
        velm::Log::getInstance().skipLogging = savedSkipLogging_;
    }
    static void closeWindowAtOnce() {
        // The quit event is queued before main enters its loop, so the first poll of events ends
        // the loop and main returns its normal status.
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    }
    static uint32_t pixelRgb(int x, int y) {
        SDL_Surface* frame = platform::Runtime::instance().frameSurface();
        // Rows lie pitch bytes apart, which can be more than width times bytes per pixel, so the
        // row uses pitch and the column uses BytesPerPixel; SDL_GetRGB then decodes in the frame's
        // own format and the result is packed as 0xRRGGBB.
        const auto* row = static_cast<const uint8_t*>(frame->pixels) + y * frame->pitch;
        uint32_t raw = 0;
        std::memcpy(&raw, row + x * frame->format->BytesPerPixel, sizeof(raw));
        uint8_t r = 0, g = 0, b = 0;
        SDL_GetRGB(raw, frame->format, &r, &g, &b);
        return uint32_t(r) << 16 | uint32_t(g) << 8 | b;
    }

  private:
    TempFolder folder_{"wf-app-main"};
    bool savedSkipLogging_ = false;
};

TEST_F(RealEntry, StartsTheGameUnderItsFrameAndQuitsCleanlyWhenClosed) {
    closeWindowAtOnce();
    EXPECT_EQ(ApplicationMain::main(), 0);

    platform::Stage& stage = platform::Runtime::instance().stage();
    // The framework's start-up replaced the entry's alignment.
    EXPECT_EQ(stage.align(), platform::StageAlign::TOP);
    EXPECT_EQ(stage.scaleMode(), platform::StageScaleMode::SHOW_ALL);
    EXPECT_TRUE(velm::Log::getInstance().logReady);

    auto app = WrenfoldApp::getInstance();
    EXPECT_EQ(app->appName, "WrenfoldSundercove");
    EXPECT_EQ(app->appVersion, "1.0");
    EXPECT_EQ(app->initialMode, "logo");

    platform::Sprite& root = *stage.root();
    // The application is the root's first child and the frame its second, so the frame draws and
    // hit-tests above the game.
    ASSERT_EQ(root.numChildren(), 2);
    EXPECT_EQ(root.getChildAt(0), app);
    auto frame = std::dynamic_pointer_cast<platform::Sprite>(root.getChildAt(1));
    ASSERT_TRUE(frame);

    // One black fill of four bands; the top and bottom ones reach over the corners.
    const auto& commands = frame->graphics().commands();
    ASSERT_EQ(commands.size(), 1u);
    ASSERT_EQ(commands[0].kind, platform::Graphics::Command::Kind::FILL);
    EXPECT_EQ(commands[0].fill.color, 0x000000u);
    EXPECT_DOUBLE_EQ(commands[0].fill.alpha, 1.0);
    // The frame is 75 wide on every side of the 1280 by 800 canvas: the top and bottom bands run
    // from x -75 across 1280 + 2 × 75 = 1430, while the side bands span only the canvas height of
    // 800.
    const platform::Rectangle bands[] = {
        {-75, -75, 1430, 75}, {-75, 0, 75, 800}, {1280, 0, 75, 800}, {-75, 800, 1430, 75}};
    ASSERT_EQ(commands[0].fill.polygons.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        // Each band's bounding box is rebuilt from its polygon's points, so the check holds
        // whatever the order or number of points.
        platform::Rectangle box{1e9, 1e9, 0, 0};
        double right = -1e9, bottom = -1e9;
        for (const platform::Point& p : commands[0].fill.polygons[i].points) {
            box.x = std::min(box.x, p.x);
            box.y = std::min(box.y, p.y);
            right = std::max(right, p.x);
            bottom = std::max(bottom, p.y);
        }
        EXPECT_DOUBLE_EQ(box.x, bands[i].x) << "band " << i;
        EXPECT_DOUBLE_EQ(box.y, bands[i].y) << "band " << i;
        EXPECT_DOUBLE_EQ(right - box.x, bands[i].width) << "band " << i;
        EXPECT_DOUBLE_EQ(bottom - box.y, bands[i].height) << "band " << i;
    }

    // Game content reaching past the canvas shows on the canvas and lies behind the frame.
    auto content = std::make_shared<platform::Sprite>();
    content->graphics().beginFill(0xffffff);
    content->graphics().drawRect(-75, -75, 1430, 950);
    content->graphics().endFill();
    // The white content covers the canvas and the whole frame area, from -75 to 1355 across and
    // from -75 to 875 down.
    app->addChild(content);
    platform::Runtime::instance().render();
    // Every canvas corner and the centre show white: the bands lie wholly outside the canvas, so
    // none of them covers it.
    const int corners[][2] = {{0, 0}, {1279, 0}, {0, 799}, {1279, 799}, {640, 400}};
    for (const auto& at : corners) {
        EXPECT_EQ(pixelRgb(at[0], at[1]), 0xffffffu) << at[0] << "," << at[1];
    }
    // Points inside the bands, including their outer corners at -74 and at 1354, 874, hit the
    // frame and not the content beneath it.
    const double outside[][2] = {{-1, 400}, {-74, -74}, {1280, 10}, {1354, 874}, {640, 800}};
    for (const auto& at : outside) {
        EXPECT_EQ(stage.hitTestTop(at[0], at[1]), frame.get()) << at[0] << "," << at[1];
    }
    EXPECT_EQ(stage.hitTestTop(640, 400), content.get());
}

TEST_F(RealEntry, AnErrorInTheWindowLoopEndsInTheErrorBoxWithAFailureStatus) {
    // Every dispatcher hears the frame, so this one fails the first frame of the game.
    auto failing = std::make_shared<platform::Sprite>();
    // The sprite is never added to the stage; the enterFrame broadcast still reaches it, and its
    // exception ends the loop without any quit event.
    failing->addEventListener(
        "enterFrame", [](platform::Event&) { throw std::runtime_error("the frame failed"); });
    testing::internal::CaptureStderr();
    const int status = ApplicationMain::main();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(status, 0);
    EXPECT_NE(err.find("Error: the frame failed"), std::string::npos) << err;
}

TEST(ErrorGuard, FailuresAreNeverReportedAsSuccess) {
    EXPECT_EQ(ApplicationMain::guarded([] { return 3; }), 3);
    testing::internal::CaptureStderr();
    // A std::exception's message is reported after "Error: "; a thrown int has no message but
    // still gives a nonzero status.
    EXPECT_NE(ApplicationMain::guarded([]() -> int { throw std::logic_error("broken"); }), 0);
    EXPECT_NE(ApplicationMain::guarded([]() -> int { throw 42; }), 0);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("Error: broken"), std::string::npos) << err;
}

TEST(GetAsset, DecidesTheKindByTheExactPath) {
    using platform::Asset;
    EXPECT_FALSE(
        std::get<std::string>(ApplicationMain::getAsset("assets/fonts/handsean.ttf")).empty());
    EXPECT_TRUE(
        std::get<platform::BitmapDataPtr>(ApplicationMain::getAsset("assets/images/tiles.png")));
    EXPECT_TRUE(std::get<std::shared_ptr<platform::Sound>>(
        ApplicationMain::getAsset("assets/audio/reverie.mp3")));
    // A lookup must match a packaged path character for character: a bare file name, a change of
    // case or an unpackaged font gives no asset.
    for (const char* outside : {"tiles.png", "assets/images/Tiles.png", "assets/fonts/none.ttf"}) {
        EXPECT_TRUE(std::holds_alternative<std::monostate>(ApplicationMain::getAsset(outside)))
            << outside;
    }
}

TEST(WindowConfig, TheGameWindow) {
    const platform::RuntimeConfig config = ApplicationMain::windowConfig();
    EXPECT_EQ(config.width, 1280);
    EXPECT_EQ(config.height, 800);
    EXPECT_DOUBLE_EQ(config.fps, 60.0);
    EXPECT_EQ(config.background, 0x000000u);
    EXPECT_TRUE(config.resizable);
    EXPECT_FALSE(config.headless);
    EXPECT_EQ(config.title, "Wrenfold: Sundercove");
    // The window's icon is one of the packaged pictures.
    EXPECT_TRUE(
        std::holds_alternative<platform::BitmapDataPtr>(ApplicationMain::getAsset(config.icon)))
        << config.icon;
}

}  // namespace
