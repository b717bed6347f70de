/*
 * Tests the image button and its in-game variant on the headless harness by moving and pressing
 * the pointer, advancing time with run() and checking the state, the shown frame, the sounds
 * played and how often the press action runs. Table-driven tests call SetUp() again for each case,
 * so each case gets a new button at (100, 100) and a press count of zero, and its expected sound
 * counts are for that case alone.
 */
#include <memory>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "framework/Audio.h"
#include "platform/Headless.h"
#include "platform/Sprite.h"
#include "widgets/Button.h"
#include "widgets/ButtonInGame.h"

namespace widgets_test {
namespace {

// The colours only keep the four frames apart; the tests read the frame index from the sprite,
// never these pixels.
constexpr uint32_t FRAME_COLOURS[] = {0xff100000, 0xff200000, 0xff300000, 0xff400000};

// A button at (100, 100) over four 100 x 100 frames of their own colours.
class ButtonTest : public WidgetTest {
  protected:
    // The picture covers (100, 100) to (200, 200), so over() at (150, 150) lands on it and out()
    // at (600, 600) misses it.
    void SetUp() override {
        WidgetTest::SetUp();
        presses = 0;
        std::vector<platform::BitmapDataPtr> frames;
        for (uint32_t colour : FRAME_COLOURS)
            frames.push_back(std::make_shared<platform::BitmapData>(100, 100, true, colour));
        button = std::make_shared<Button>(std::make_shared<velm::BitmapAnimation>(frames));
        button->setX(100);
        button->setY(100);
        button->onpress = [this] { ++presses; };
        harness().root().addChild(button);
    }

    // Under the default mode the tables expect frame 0 for normal, 1 for highlight, 2 for pressed
    // and 3 for disabled.
    int frame() const { return button->sprite->getFrame(); }
    void over() { harness().mouseMove(150, 150); }
    void out() { harness().mouseMove(600, 600); }
    void press() { harness().mouseDown(150, 150); }

    std::shared_ptr<Button> button;
    int presses = 0;
};

TEST_F(ButtonTest, StatesUnderThePointer) {
    struct Case {
        const char* name;
        bool enabled;
        std::vector<const char*> moves;  // "over", "within", "out"
        int state;
        int frame;
        int swooshes;
    };
    // The hover sound comes only on entering an enabled button, so "out and in" hears it twice and
    // a disabled button never does.
    const Case cases[] = {
        {"over", true, {"over"}, Button::STATE_HIGHLIGHT, 1, 1},
        {"within", true, {"over", "within"}, Button::STATE_HIGHLIGHT, 1, 1},
        {"out", true, {"over", "out"}, Button::STATE_NORMAL, 0, 1},
        {"out and in", true, {"over", "out", "over"}, Button::STATE_HIGHLIGHT, 1, 2},
        {"disabled over", false, {"over"}, Button::STATE_DISABLED, 3, 0},
        // Leaving a disabled button shows the normal frame; it stays disabled.
        {"disabled out", false, {"over", "out"}, Button::STATE_NORMAL, 0, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        button->setEnabled(c.enabled);
        // "within" goes to (180, 120), still on the picture, so it must neither change the state
        // nor sound again.
        for (const std::string move : c.moves) {
            if (move == "over") over();
            if (move == "within") harness().mouseMove(180, 120);
            if (move == "out") out();
        }
        EXPECT_EQ(button->state, c.state) << c.name;
        EXPECT_EQ(frame(), c.frame) << c.name;
        EXPECT_EQ(playsOf("swoosh.ogg"), c.swooshes) << c.name;
        // Pointer moves never change the enabled flag, even where a disabled button shows the
        // normal frame.
        EXPECT_EQ(button->enabled, c.enabled) << c.name;
        // The image button's hover sound may be dropped: it is not a priority sound.
        EXPECT_EQ(velm::Audio::getInstance().prioSoundsPlaying, 0) << c.name;
    }
}

// The timeline checks both edges in steps of 10 ms: the button stays pressed at 250 ms and is
// highlighted by 270 ms, and the action has not run at 350 ms but has by 370 ms.
TEST_F(ButtonTest, APressShowsThePressedFrameThenCallsTheActionOnce) {
    over();
    press();
    EXPECT_EQ(playsOf("click.ogg"), 1);
    EXPECT_EQ(velm::Audio::getInstance().prioSoundsPlaying, 1);
    EXPECT_EQ(button->state, Button::STATE_PRESSED);
    EXPECT_EQ(frame(), 2);
    // While pressed, the picture sits 6 pixels lower inside the button, and it is back at 0 once
    // the press ends.
    EXPECT_DOUBLE_EQ(button->sprite->y(), 6);
    run(250);
    EXPECT_EQ(button->state, Button::STATE_PRESSED);
    run(20);  // 0.27 s
    EXPECT_EQ(button->state, Button::STATE_HIGHLIGHT);
    EXPECT_DOUBLE_EQ(button->sprite->y(), 0);
    run(80);  // 0.35 s
    EXPECT_EQ(presses, 0);
    run(20);
    EXPECT_EQ(presses, 1);
    run(1000);
    EXPECT_EQ(presses, 1);
}

// Whatever happens, the action runs exactly once. Leaving while pressed ends in the normal state
// instead of highlight, and nodelay runs the action during the press itself.
TEST_F(ButtonTest, PressOutcomes) {
    struct Case {
        const char* name;
        bool nodelay;
        bool leaveWhilePressed;
        int stateAfter;
    };
    const Case cases[] = {
        {"pointer stays", false, false, Button::STATE_HIGHLIGHT},
        {"pointer leaves", false, true, Button::STATE_NORMAL},
        {"nodelay", true, false, Button::STATE_HIGHLIGHT},
    };
    for (const Case& c : cases) {
        SetUp();
        button->nodelay = c.nodelay;
        over();
        press();
        if (c.nodelay) {
            // At once, during the press, and the picture does not move.
            EXPECT_EQ(presses, 1) << c.name;
            EXPECT_DOUBLE_EQ(button->sprite->y(), 0) << c.name;
        }
        // The pointer leaves mid-press, before the 270 ms press ends, yet the action still runs.
        if (c.leaveWhilePressed) out();
        run(400);
        EXPECT_EQ(presses, 1) << c.name;
        EXPECT_EQ(button->state, c.stateAfter) << c.name;
    }
}

// The second press, 100 ms after the first, neither restarts nor cancels the first delay. The
// first action arrives 350 to 370 ms after the first press, and the second 350 to 370 ms after its
// own.
TEST_F(ButtonTest, TwoPressesCallTheActionTwiceEachAfterItsOwnDelay) {
    over();
    press();
    run(100);
    press();
    run(250);  // 0.35 s after the first
    EXPECT_EQ(presses, 0);
    run(20);
    EXPECT_EQ(presses, 1);
    run(80);  // 0.35 s after the second
    EXPECT_EQ(presses, 1);
    run(20);
    EXPECT_EQ(presses, 2);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresPresses) {
    button->setEnabled(false);
    over();
    press();
    run(500);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(button->state, Button::STATE_DISABLED);
    // show() brings back the normal state even on a disabled button. hide() brings back the
    // disabled state and sets alpha to 0 at once, with no time run.
    button->show();
    EXPECT_EQ(button->state, Button::STATE_NORMAL);
    button->hide();
    EXPECT_EQ(button->state, Button::STATE_DISABLED);
    EXPECT_DOUBLE_EQ(button->alpha(), 0);
}

// Nothing calls back into a button that is finalized, has left the stage, or is gone.
TEST_F(ButtonTest, APressInFlightEndsWithItsButton) {
    // Each case interrupts a press 100 ms in, well before the action is due at about 350 ms, then
    // runs far past that time.
    struct Case {
        const char* name;
        int how;  // 0 finalize, 1 leave the stage, 2 free it
    };
    const Case cases[] = {{"finalized", 0}, {"left the stage", 1}, {"freed", 2}};
    for (const Case& c : cases) {
        SetUp();
        over();
        press();
        run(100);
        if (c.how == 0) button->finalize();
        // Cases 1 and 2 both take the button off the stage first. Case 2 then drops the fixture's
        // pointer, so only case 1 can inspect the button afterwards.
        if (c.how >= 1) harness().root().removeChild(button.get());
        if (c.how == 2) button.reset();
        run(500);
        EXPECT_EQ(presses, 0) << c.name;
        if (c.how == 1) {
            // Back to normal, ready to be shown again.
            EXPECT_EQ(button->state, Button::STATE_NORMAL) << c.name;
            EXPECT_FALSE(button->isMouseOver) << c.name;
        }
    }
}

// A button finalized before any pointer input stays normal, never runs its action and plays no
// sound.
TEST_F(ButtonTest, AFinalizedButtonIgnoresThePointer) {
    button->finalize();
    over();
    press();
    run(500);
    EXPECT_EQ(button->state, Button::STATE_NORMAL);
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(played().empty());
}

// The x of 110 is the 100-pixel picture plus 10. The y of 37 is (100 - 26) / 2.
TEST_F(ButtonTest, TheTooltipFadesInBesideThePictureAndOutAgain) {
    // Right of the 100-pixel picture, centred for a 26-pixel line.
    EXPECT_DOUBLE_EQ(button->tooltip->x(), 110);
    EXPECT_DOUBLE_EQ(button->tooltip->y(), 37);
    // An empty tooltip text fades in and out on the same timing as "Undo".
    for (const std::string text : {"Undo", ""}) {
        button->setTooltipText(text);
        over();
        run(150);
        // After 150 of the 350 ms the alpha is already past half, and after 350 ms it is exactly
        // 1.
        const double midway = button->tooltip->alpha();
        run(200);
        EXPECT_GT(midway, 0.5) << text;  // the fast start of an exponential ease-out
        EXPECT_LT(midway, 1) << text;
        EXPECT_DOUBLE_EQ(button->tooltip->alpha(), 1) << text;
        out();
        run(350);
        EXPECT_DOUBLE_EQ(button->tooltip->alpha(), 0) << text;
    }
    // The hidden tooltip does not make the space beside the button hot.
    button->setTooltipText("Undo");
    // Here x 230 lies right of the picture, which ends at 200, where the hidden tooltip would sit.
    harness().mouseMove(230, 150);
    EXPECT_FALSE(button->isMouseOver);
    // Both swooshes come from the two earlier over() calls, so this move added none.
    EXPECT_EQ(playsOf("swoosh.ogg"), 2);
}

// Mode 1 lists frame 3 for state 0 and frame 2 for state 1. A state outside that list, or a mode
// that does not exist (2, -1), leaves the current frame shown.
TEST_F(ButtonTest, ModesAndStatesOutsideTheFrameListsLeaveTheFrame) {
    button->modes = {{0, 1, 2, 3}, {3, 2}};
    button->setMode(1);
    EXPECT_EQ(frame(), 3);
    for (const int state : {2, 3, 9, -1}) {
        button->setState(state);  // only state 0 and 1 are in mode 1's list
        EXPECT_EQ(frame(), 3) << state;
    }
    button->setState(Button::STATE_HIGHLIGHT);
    EXPECT_EQ(frame(), 2);
    for (const int mode : {2, -1}) {
        button->setMode(mode);
        button->setState(Button::STATE_NORMAL);
        EXPECT_EQ(frame(), 2) << mode;
    }
}

// A button built without a picture keeps position (0, 0), takes state changes and puts its tooltip
// at x 0.
TEST_F(ButtonTest, AButtonWithoutAPictureStillTakesItsState) {
    auto bare = std::make_shared<Button>(nullptr);
    EXPECT_EQ(bare->normalPos, (std::array<double, 2>{0, 0}));
    bare->setState(Button::STATE_PRESSED);
    EXPECT_EQ(bare->state, Button::STATE_PRESSED);
    EXPECT_DOUBLE_EQ(bare->tooltip->x(), 0);
}

TEST_F(ButtonTest, ButtonInGameCutsItsSheetAndSwitchesColumnsByMode) {
    struct Case {
        const char* file;
        int cell;
    };
    // The two cell sizes check that the sheet is cut by the cell size given to provideCells,
    // whatever that size is.
    const Case cases[] = {{"button-reload.png", 85}, {"button-undo.png", 100}};
    // Cells row by row: (0,0), (1,0), (0,1), (1,1).
    const std::vector<uint32_t> colours = {0xff110000, 0xff220000, 0xff330000, 0xff440000};
    for (const Case& c : cases) {
        provideCells(c.file, c.cell, c.cell, 2, colours);
        int pressed = 0;
        // The constructor's (30, 40) moves the button itself, while normalPos stays (0, 0).
        auto made = std::make_shared<ButtonInGame>(c.file, 30, 40, [&pressed] { ++pressed; });
        EXPECT_DOUBLE_EQ(made->x(), 30) << c.file;
        EXPECT_EQ(made->normalPos, (std::array<double, 2>{0, 0})) << c.file;
        // The sprite shows one cell, 85 or 100 wide, and no gutter or neighbouring cell.
        EXPECT_EQ(made->sprite->bitmapData()->width(), c.cell) << c.file;
        // (5, 5) lies well inside any cell, so the pixel's colour tells which cell is shown.
        auto shown = [&made] { return made->sprite->bitmapData()->getPixel32(5, 5); };
        // Frame by (mode, state): the left column for mode 0, the right for mode 1; the top
        // cell normal and disabled, the bottom one highlighted and pressed.
        const uint32_t expected[2][4] = {{colours[0], colours[2], colours[2], colours[0]},
                                         {colours[1], colours[3], colours[3], colours[1]}};
        for (int mode = 0; mode < 2; ++mode) {
            made->setMode(mode);
            for (int state = 0; state < 4; ++state) {
                made->setState(state);
                EXPECT_EQ(shown(), expected[mode][state]) << c.file << " " << mode << state;
            }
        }
        // Mode 2, with no column of its own, shows the top-right cell here, the same as mode 1 in
        // the normal state.
        made->setState(Button::STATE_NORMAL);
        made->setMode(2);
        EXPECT_EQ(shown(), colours[1]) << c.file;
        // onpress is the callback given to the constructor.
        made->onpress();
        EXPECT_EQ(pressed, 1) << c.file;
    }
}

}  // namespace
}  // namespace widgets_test
