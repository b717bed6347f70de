/*
 * Tests the text button: it picks a small or big background picture by label length, stretches it
 * under the label, colours the label by state, lowers the whole button while pressed, centres the
 * label in the drawn picture and puts the tooltip right of the label. Most tests build a button
 * and check its child layout directly. The centring test renders the stage and scans its pixels.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "WidgetTest.h"
#include "framework/Audio.h"
#include "platform/Headless.h"
#include "widgets/ButtonText.h"

namespace widgets_test {
namespace {

class ButtonTextTest : public WidgetTest {};

// The cases show where the size limit falls and how length is counted. Eight characters still get
// the small picture, even the umlaut label's 10 bytes, while the 12 of "Share puzzle" get the big
// one.
TEST_F(ButtonTextTest, ShortLabelsGetTheSmallPictureLongOnesTheBigOneStretched) {
    struct Case {
        const char* label;
        bool background;
        int shown;  // -1 none, 0 small, 1 big
    };
    const Case cases[] = {
        {"Help", true, 0},
        {"Continue", true, 0},            // 8 characters
        {"Gr\u00fc\u00dfe!!!", true, 0},  // 8 characters in 10 bytes
        {"Share puzzle", true, 1},
        {"Next (Space) >", true, 1},
        {"A much longer label than any picture is wide", true, 1},
        {"Help", false, -1},
    };
    for (const Case& c : cases) {
        ButtonText made(c.label, 10, 20, c.background);
        // The text box is at least MIN_TEXT_WIDTH wide, and otherwise the text's width plus 10.
        EXPECT_EQ(made.isSmall(), c.shown == 0) << c.label;
        EXPECT_GE(made.tf->boxWidth(), ButtonText::MIN_TEXT_WIDTH) << c.label;
        EXPECT_NEAR(made.tf->boxWidth(),
                    std::max(made.tf->textWidth() + 10, ButtonText::MIN_TEXT_WIDTH), 1e-9)
            << c.label;
        // Only the chosen picture is a child of the button. With no background, neither picture
        // is.
        for (int i = 0; i < 2; ++i) {
            const auto& picture = made.button[static_cast<std::size_t>(i)];
            EXPECT_EQ(picture->parent() == &made, i == c.shown) << c.label << " " << i;
        }
        if (c.shown < 0) continue;
        const auto& picture = made.button[static_cast<std::size_t>(c.shown)];
        const double own = picture->bitmapData()->width();
        // Below the label, stretched to the label and never shrunk.
        EXPECT_EQ(made.getChildIndex(picture.get()), 0) << c.label;
        EXPECT_DOUBLE_EQ(picture->x(), -10) << c.label;
        EXPECT_DOUBLE_EQ(picture->y(), -5) << c.label;
        // The picture starts 10 left of the label and is 20 wider than the text box. A box 200
        // wide gives 220, unless the picture's own width is larger.
        EXPECT_NEAR(picture->width(), std::max(made.tf->boxWidth() + 20, own), 1e-6) << c.label;
    }
}

// Pressing keeps the normal colour, only highlight uses the second colour, and disabled uses
// DISABLED_COLOR.
TEST_F(ButtonTextTest, TheLabelColourTellsTheState) {
    auto made = std::make_shared<ButtonText>("OK", 100, 100, true, 0x00CC00, 0xFFFF00);
    harness().root().addChild(made);
    auto colour = [&made] { return made->tf->defaultTextFormat().color; };
    EXPECT_EQ(colour(), 0x00CC00u);
    struct Case {
        int state;
        uint32_t colour;
    };
    const Case cases[] = {{ButtonText::STATE_HIGHLIGHT, 0xFFFF00},
                          {ButtonText::STATE_PRESSED, 0x00CC00},
                          {ButtonText::STATE_DISABLED, ButtonText::DISABLED_COLOR},
                          {ButtonText::STATE_NORMAL, 0x00CC00}};
    for (const Case& c : cases) {
        made->setState(c.state);
        EXPECT_EQ(colour(), c.colour) << c.state;
    }
    // Disabled under the pointer, then left: the normal colour, still disabled.
    made->setEnabled(false);
    // The point (120, 110) is on the button at (100, 100), so a disabled button shows the disabled
    // colour under the pointer, plays no hover sound and shows the normal colour once the pointer
    // leaves.
    harness().mouseMove(120, 110);
    EXPECT_EQ(colour(), ButtonText::DISABLED_COLOR);
    harness().mouseMove(600, 600);
    EXPECT_EQ(colour(), 0x00CC00u);
    EXPECT_FALSE(made->enabled);
    EXPECT_EQ(playsOf("swoosh.ogg"), 0);
}

TEST_F(ButtonTextTest, PressingMovesTheWholeButtonDownForAMoment) {
    auto made = std::make_shared<ButtonText>("OK", 100, 200);
    int presses = 0;
    made->onpress = [&presses] { ++presses; };
    harness().root().addChild(made);
    // The image button's hover sound may be dropped, but this one counts toward prioSoundsPlaying.
    harness().mouseMove(120, 210);
    // The text button's hover sound is a priority sound.
    EXPECT_EQ(playsOf("swoosh.ogg"), 1);
    EXPECT_EQ(velm::Audio::getInstance().prioSoundsPlaying, 1);
    harness().mouseDown(120, 210);
    // Here the whole button moves 6 down, not just its picture, and x does not change.
    EXPECT_DOUBLE_EQ(made->y(), 206);
    EXPECT_DOUBLE_EQ(made->x(), 100);
    run(250);
    EXPECT_DOUBLE_EQ(made->y(), 206);
    run(20);
    // The button is back up by 270 ms, and the action has run by 370 ms.
    EXPECT_DOUBLE_EQ(made->y(), 200);
    EXPECT_EQ(made->state, ButtonText::STATE_HIGHLIGHT);
    run(100);
    EXPECT_EQ(presses, 1);
    // setPos moves both the resting position normalPos and the button itself.
    made->setPos(300, 50);
    EXPECT_EQ(made->normalPos, (std::array<double, 2>{300, 50}));
    EXPECT_DOUBLE_EQ(made->x(), 300);
}

// The label is drawn in green ink at (300, 300). Its drawn extent must have its midpoint within 4
// pixels across and 6 down of the centre of the shown picture.
TEST_F(ButtonTextTest, TheLabelStandsInTheMiddleOfItsPicture) {
    // Green ink, which none of the button pictures holds.
    const uint32_t ink = 0x00FF00;
    for (const char* label : {"OK", "Cancel", "Share puzzle", "A label wider than any picture"}) {
        auto made = std::make_shared<ButtonText>(label, 300, 300, true, ink, ink);
        harness().root().addChild(made);
        harness().render();
        const auto& picture = made->isSmall() ? made->button[0] : made->button[1];
        const int left = 300 + static_cast<int>(picture->x());
        const int top = 300 + static_cast<int>(picture->y());
        const int right = left + static_cast<int>(picture->width());
        const int bottom = top + static_cast<int>(picture->height());
        // The bounds start inverted, so the first green pixel sets all four. If no ink is found,
        // inkLeft stays at right and the assert below fails.
        int inkLeft = right, inkRight = left, inkTop = bottom, inkBottom = top;
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const uint32_t p = harness().pixel(x, y);
                // This reads the pixel as 0xRRGGBB in its low 24 bits: strong green, little red
                // and little blue.
                const bool green =
                    ((p >> 8) & 0xff) > 150 && ((p >> 16) & 0xff) < 100 && (p & 0xff) < 100;
                if (!green) continue;
                inkLeft = std::min(inkLeft, x);
                inkRight = std::max(inkRight, x);
                inkTop = std::min(inkTop, y);
                inkBottom = std::max(inkBottom, y);
            }
        }
        ASSERT_LT(inkLeft, inkRight) << label;
        EXPECT_NEAR((inkLeft + inkRight) / 2.0, (left + right) / 2.0, 4) << label;
        EXPECT_NEAR((inkTop + inkBottom) / 2.0, (top + bottom) / 2.0, 6) << label;
        // Each label is taken off again so the next render scans only its own button.
        harness().root().removeChild(made.get());
    }
}

// The tooltip starts hidden, 10 right of the text box, and centred for a 26-pixel line: (boxHeight
// - 26) / 2.
TEST_F(ButtonTextTest, TheTooltipStandsRightOfTheLabel) {
    ButtonText made("Help", 0, 0);
    EXPECT_NEAR(made.tooltip->x(), made.tf->boxWidth() + 10, 1e-9);
    EXPECT_NEAR(made.tooltip->y(), (made.tf->boxHeight() - 26) * 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(made.tooltip->alpha(), 0);
    // Unlike the image button's, the tooltip text is not enlarged by the font's factor.
    EXPECT_DOUBLE_EQ(made.tooltip->tf->defaultTextFormat().size, 26);
}

}  // namespace
}  // namespace widgets_test
