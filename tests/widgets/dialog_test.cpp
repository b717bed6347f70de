/*
 * Tests the one dialog shared through DialogManager's singleton. It covers the layout chosen by
 * message and label length, label splitting, exactly one answer however the dialog is answered,
 * replacement, opening the next dialog from a handler, closing when its screen leaves the stage, a
 * missing handler, the position offset, and the dimming that takes clicks. The fixture puts a
 * fresh screen on stage and zeroes xdisp and ydisp, which the singleton would otherwise keep from
 * earlier tests, and TearDown closes any dialog left open.
 */
#include <memory>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "platform/Headless.h"
#include "platform/Sprite.h"
#include "widgets/DialogManager.h"

namespace widgets_test {
namespace {

// The one dialog, opened on a screen of its own that is on the stage.
class DialogTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        screen = std::make_shared<platform::Sprite>();
        harness().root().addChild(screen);
        dialog().xdisp = 0;
        dialog().ydisp = 0;
        answers.clear();
    }
    void TearDown() override {
        dialog().dismissDialog();
        WidgetTest::TearDown();
    }

    void open(const std::string& text, bool hasCancel = true, const std::string& labels = "") {
        dialog().initDialog(
            *screen, text, [this](bool ok) { answers.push_back(ok); }, hasCancel, labels);
    }
    // Clicks the middle of a button's label and lets its press run out.
    void click(const ButtonText& button) {
        // The point is the middle of a button's label. click() only presses and releases, so the
        // action arrives once the caller runs time.
        const double x = button.x() + 40;
        const double y = button.y() + 15;
        harness().mouseMove(x, y);
        harness().mouseDown(x, y);
        harness().mouseUp(x, y);
    }

    // Made on first use, once the harness has registered the pictures.
    static DialogManager& dialog() { return *DialogManager::getInstance(); }
    std::shared_ptr<platform::Sprite> screen;
    std::vector<bool> answers;
};

// On a 1280 x 800 stage the box is 500 x 250, or 800 wide and 600 high. Up to 100 characters stays
// narrow (dx = 390, dy = 275), counted in characters, not bytes. 101 goes wide, with dx 240, and
// 201 goes high as well, with dy 100. The bg index follows: 0 narrow, 2 wide, 1 wide and high.
TEST_F(DialogTest, TheMessageAndLabelLengthsChooseTheLayout) {
    struct Case {
        const char* name;
        std::string text;
        std::string labels;
        bool hasCancel;
        bool wide, high;
        int bg;
        double okX, cancelX, buttonsY;
    };
    std::string hundredUmlauts;
    for (int i = 0; i < 100; ++i)
        hundredUmlauts += "\u00fc";
    // With one button, OK stands where Cancel would. Long labels widen the dialog even for a short
    // message, and they move OK further left.
    const Case cases[] = {
        {"100 characters", std::string(100, 'a'), "", true, false, false, 0, 530, 720, 465},
        {"100 characters in 200 bytes", hundredUmlauts, "", true, false, false, 0, 530, 720, 465},
        {"one button", "Restart the puzzle?", "", false, false, false, 0, 720, 720, 465},
        {"101 characters", std::string(101, 'a'), "", true, true, false, 2, 650, 840, 455},
        {"201 characters", std::string(201, 'a'), "", true, true, true, 1, 650, 840, 630},
        {"big OK label", std::string(122, 'a'), "Yes, please!|No, thanks.", true, true, false, 2,
         490, 760, 455},
        {"labels of 31", "Short.", "Yes, absolutely, let us go|Nope", true, true, false, 2, 440,
         710, 455},
        {"labels of 31, one button", "Short.", "Yes, absolutely, let us go|Nope", false, true,
         false, 2, 710, 710, 455},
    };
    for (const Case& c : cases) {
        open(c.text, c.hasCancel, c.labels);
        EXPECT_EQ(dialog().wide, c.wide) << c.name;
        EXPECT_EQ(dialog().high, c.high) << c.name;
        EXPECT_EQ(dialog().bg, c.bg) << c.name;
        const double dw = c.wide ? 800 : 500;
        const double dh = c.high ? 600 : 250;
        EXPECT_DOUBLE_EQ(dialog().dx, (1280 - dw) / 2) << c.name;
        EXPECT_DOUBLE_EQ(dialog().dy, (800 - dh) / 2) << c.name;
        // Only the chosen box picture shows, around the text area.
        for (int i = 0; i < 3; ++i) {
            const auto& box = dialog().textBox[static_cast<std::size_t>(i)];
            EXPECT_EQ(box->parent() == &dialog(), i == c.bg) << c.name << " " << i;
        }
        const auto& box = dialog().textBox[static_cast<std::size_t>(c.bg)];
        // The box picture reaches 70 beyond the text area at each side and 50 above and below. For
        // the narrow box that makes 640 x 350.
        EXPECT_DOUBLE_EQ(box->x(), dialog().dx - 70) << c.name;
        EXPECT_DOUBLE_EQ(box->y(), dialog().dy - 50) << c.name;
        EXPECT_NEAR(box->width(), dw + 140, 1e-6) << c.name;
        EXPECT_NEAR(box->height(), dh + 100, 1e-6) << c.name;
        EXPECT_DOUBLE_EQ(dialog().tf->x(), dialog().dx + 10) << c.name;
        EXPECT_DOUBLE_EQ(dialog().tf->boxWidth(), dw - 20) << c.name;
        EXPECT_EQ(dialog().tf->text(), c.text) << c.name;
        EXPECT_DOUBLE_EQ(dialog().buttOk->x(), c.okX) << c.name;
        EXPECT_DOUBLE_EQ(dialog().buttOk->y(), c.buttonsY) << c.name;
        EXPECT_EQ(dialog().buttCancel->parent() == &dialog(), c.hasCancel) << c.name;
        if (c.hasCancel) {
            EXPECT_DOUBLE_EQ(dialog().buttCancel->x(), c.cancelX) << c.name;
            EXPECT_DOUBLE_EQ(dialog().buttCancel->y(), c.buttonsY) << c.name;
        }
        EXPECT_TRUE(dialog().dialogActive) << c.name;
        // The dialog is added as the screen's topmost child.
        EXPECT_EQ(screen->getChildAt(screen->numChildren() - 1).get(), &dialog()) << c.name;
    }
}

TEST_F(DialogTest, LabelsAreSplitAtTheBar) {
    struct Case {
        const char* labels;
        const char* ok;
        const char* cancel;
    };
    // An empty string keeps "OK" and "Cancel", a single part replaces only OK's label, and parts
    // after the second are ignored.
    const Case cases[] = {{"", "OK", "Cancel"},
                          {"Yes, please!|No, thanks.", "Yes, please!", "No, thanks."},
                          {"Fine", "Fine", "Cancel"},
                          {"A|B|C", "A", "B"}};
    for (const Case& c : cases) {
        open("Which?", true, c.labels);
        EXPECT_EQ(dialog().buttOk->tf->text(), c.ok) << c.labels;
        EXPECT_EQ(dialog().buttCancel->tf->text(), c.cancel) << c.labels;
    }
}

// However the answers arrive, the handler runs exactly once, and the first way to land decides. So
// "cancel then OK" answers false, and the OK key beats Cancel's delayed click.
TEST_F(DialogTest, EachWayOfAnsweringReachesTheHandlerOnce) {
    struct Case {
        const char* name;
        std::vector<const char*> actions;  // "ok", "cancel", "click ok", "click cancel"
        bool answer;
    };
    const Case cases[] = {
        {"OK key", {"ok"}, true},
        {"Escape", {"cancel"}, false},
        {"OK button", {"click ok"}, true},
        {"Cancel button", {"click cancel"}, false},
        {"OK twice", {"ok", "ok"}, true},
        {"OK button twice", {"click ok", "click ok"}, true},
        {"key and click in one frame", {"click ok", "ok"}, true},
        {"OK key while Cancel's press is in flight", {"click cancel", "ok"}, true},
        {"cancel then OK", {"cancel", "ok"}, false},
    };
    for (const Case& c : cases) {
        answers.clear();
        open("Restart the puzzle?");
        const auto ok = dialog().buttOk;
        const auto cancel = dialog().buttCancel;
        for (const std::string action : c.actions) {
            if (action == "ok") dialog().onOK();
            if (action == "cancel") dialog().onCancel();
            if (action == "click ok") click(*ok);
            if (action == "click cancel") click(*cancel);
            // The 20 ms between actions is shorter than a button's delay, so a second action finds
            // the first click's press still in flight.
            run(20);
        }
        run(500);
        // ASSERT stops this case before answers[0] is read from an empty list.
        ASSERT_EQ(answers.size(), 1u) << c.name;
        EXPECT_EQ(answers[0], c.answer) << c.name;
        EXPECT_EQ(dialog().cancelled, !c.answer) << c.name;
        EXPECT_FALSE(dialog().dialogActive) << c.name;
        EXPECT_EQ(dialog().parent(), nullptr) << c.name;
    }
}

TEST_F(DialogTest, AnAnswerFromAReplacedDialogReachesNobody) {
    std::vector<std::string> heard;
    dialog().initDialog(
        *screen, "First?", [&heard](bool) { heard.push_back("first"); }, true);
    const auto oldOk = dialog().buttOk;
    const auto oldCancel = dialog().buttCancel;
    dialog().initDialog(
        *screen, "Second?", [&heard](bool) { heard.push_back("second"); }, true);
    // The first dialog's buttons still exist, but pressing them reaches neither handler and leaves
    // the second dialog open.
    oldOk->onpress();
    oldCancel->onpress();
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(dialog().dialogActive);
    dialog().onOK();
    EXPECT_EQ(heard, (std::vector<std::string>{"second"}));
}

TEST_F(DialogTest, AHandlerMayOpenTheNextDialogAtOnce) {
    bool secondAnswered = false;
    dialog().initDialog(
        *screen, "First?",
        [this, &secondAnswered](bool) {
            // The dialog is already inactive when its handler runs, so opening a new one from
            // inside the handler works.
            EXPECT_FALSE(dialog().dialogActive);
            dialog().initDialog(
                *screen, "Second?", [&secondAnswered](bool) { secondAnswered = true; }, false);
        },
        true);
    const auto firstOk = dialog().buttOk;
    click(*firstOk);
    // This second press of the first OK button is still in flight when the second dialog opens,
    // and it must not answer that dialog.
    click(*firstOk);  // a second press of the first dialog's button, still in flight
    run(500);
    EXPECT_TRUE(dialog().dialogActive);
    EXPECT_FALSE(secondAnswered);
    dialog().onOK();
    EXPECT_TRUE(secondAnswered);
}

TEST_F(DialogTest, ADialogWhoseScreenLeavesTheStageClosesUnanswered) {
    open("Skip this puzzle?");
    // Taking the screen off the stage closes the dialog without calling the handler and logs the
    // closing.
    harness().root().removeChild(screen.get());
    EXPECT_FALSE(dialog().dialogActive);
    EXPECT_EQ(dialog().parent(), nullptr);
    EXPECT_TRUE(logged("Dialog: closed unanswered"));
    dialog().onOK();
    EXPECT_TRUE(answers.empty());
    // Moving an open dialog to another screen is no closing.
    harness().root().addChild(screen);
    auto other = std::make_shared<platform::Sprite>();
    harness().root().addChild(other);
    open("First?");
    // Opening on another screen while a dialog is open moves it there. It stays active, and the
    // old screen is left with no children.
    dialog().initDialog(
        *other, "Second?", [this](bool ok) { answers.push_back(ok); }, false);
    EXPECT_TRUE(dialog().dialogActive);
    EXPECT_EQ(dialog().parent(), other.get());
    EXPECT_EQ(screen->numChildren(), 0);
}

TEST_F(DialogTest, AMissingHandlerDoesNothing) {
    dialog().initDialog(*screen, "Note.", nullptr, false);
    dialog().onOK();
    // With a null handler, onOK still closes the dialog and records no cancel.
    EXPECT_FALSE(dialog().dialogActive);
    EXPECT_FALSE(dialog().cancelled);
}

// The offset xdisp is added to the centred position. 250 characters make the box wide and high, so
// dx = (1280 - 800) / 2 + 60 = 300, the box starts at 300 - 70 = 230 and the text at 310.
TEST_F(DialogTest, TheOffsetMovesEverythingButTheDimming) {
    dialog().xdisp = 60;
    open(std::string(250, 'a'), false);
    EXPECT_DOUBLE_EQ(dialog().dx, 300);
    EXPECT_DOUBLE_EQ(dialog().textBox[1]->x(), 230);
    EXPECT_DOUBLE_EQ(dialog().tf->x(), 310);
    EXPECT_DOUBLE_EQ(dialog().buttOk->x(), 300 + 800 - 170 - 30);
    // The dimming still spans the whole 1280-wide stage from x 0.
    const platform::Rectangle dimming = dialog().contentBounds();
    EXPECT_DOUBLE_EQ(dimming.x, 0);
    EXPECT_DOUBLE_EQ(dimming.width, 1280);
    // The offset stays for the next opening.
    open("Again", false);
    // Reopening with a short message centres the narrow box at 390 and adds the kept offset of 60.
    EXPECT_DOUBLE_EQ(dialog().dx, 60 + 390);
}

TEST_F(DialogTest, TheDimmingTakesTheClicksMeantForTheScreenBelow) {
    int clicksBelow = 0;
    auto below = std::make_shared<platform::Sprite>();
    below->graphics().beginFill(0xffffff);
    below->graphics().drawRect(0, 0, 1280, 800);
    below->graphics().endFill();
    below->addEventListener(platform::MouseEvent::MOUSE_DOWN,
                            [&clicksBelow](platform::Event&) { ++clicksBelow; });
    screen->addChild(below);
    open("Restart the puzzle?");
    // (20, 20) is outside the dialog box but under the dimming, so the white sprite below must not
    // get this click.
    harness().mouseDown(20, 20);
    harness().mouseUp(20, 20);
    EXPECT_EQ(clicksBelow, 0);
    dialog().onCancel();
    // Once the dialog is cancelled, the same point reaches the sprite below.
    harness().mouseDown(20, 20);
    EXPECT_EQ(clicksBelow, 1);
}

}  // namespace
}  // namespace widgets_test
