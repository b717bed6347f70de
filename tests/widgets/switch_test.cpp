/*
 * Tests `SwitchButton`, which shows one icon per character id 0 to 2 from a sheet of 110 by 120
 * cells in three columns. The selected icon is drawn at full scale and alpha, glows and is on top;
 * the others are at 0.7, and a switch tweens between the two states. Pointing at the button moves
 * the glow to the next character that can be selected and may play a swoosh. A press runs
 * `onpress` until `finalize`, and `tick` runs down `inBetween` and `coolDown`. `LookServices`
 * picks the dressed-up row. TearDown uninstalls any installed `LookServices` so it does not affect
 * later tests.
 */
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "platform/Headless.h"
#include "platform/Tween.h"
#include "widgets/SwitchButton.h"
#include "world/LookServices.h"

namespace widgets_test {
namespace {

// Cells of the character sheet: columns Vud, Virovave, Vuzeve; row 1 the dressed-up look.
const std::vector<uint32_t> CELL_COLOURS = {0xff800000, 0xff008000, 0xff000080,
                                            0xffc00000, 0xff00c000, 0xff0000c0};

class SwitchTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        provideCells("button-characters.png", 110, 120, 3, CELL_COLOURS);
    }
    void TearDown() override {
        LookServices::install(nullptr);
        WidgetTest::TearDown();
    }

    // The button is placed before it is added to the root, so it is on stage from the start. One
    // test depends on that, because removing it from the stage ends its animation.
    std::shared_ptr<SwitchButton> make(std::vector<int> ids, double x = 0, double y = 0) {
        auto made = std::make_shared<SwitchButton>(std::move(ids));
        made->setX(x);
        made->setY(y);
        harness().root().addChild(made);
        return made;
    }

    struct Look {
        double x, y, scale, alpha;
    };
    // Where the icon's centre point stands in the button, its scale and alpha.
    static Look look(const SwitchButton& button, int id) {
        const auto& icon = *button.sprites[static_cast<std::size_t>(id)];
        const platform::Point centre = icon.matrix().apply(55, 60);
        return {centre.x, centre.y, icon.scaleX(), icon.alpha()};
    }
    // Glowing means the icon has at least one filter.
    static bool glows(const SwitchButton& button, int id) {
        return !button.sprites[static_cast<std::size_t>(id)]->filters().empty();
    }
    // The last child is drawn on top. Returns -1 if that child is none of the three icons.
    static int topId(const SwitchButton& button) {
        const auto top = button.getChildAt(button.numChildren() - 1);
        for (int id = 0; id < 3; ++id) {
            if (button.sprites[static_cast<std::size_t>(id)] == top) return id;
        }
        return -1;
    }
};

// Places follow the order in the list, not the selection: first (0, 0), second (70, 0), third (35,
// 60), and a single icon at (35, 0). The selected icon is at scale and alpha 1, the rest at 0.7,
// and icons not in play have alpha 0. Id 5 is dropped and logged, and an empty list logs and glows
// nowhere.
TEST_F(SwitchTest, IconsAreLaidOutForTheCharactersInPlay) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        int select;
        std::vector<std::vector<double>> looks;  // per id: x, y, scale, alpha (alpha 0: hidden)
        int glowing;
    };
    const Case cases[] = {
        {"three, Virovave selected",
         {0, 1, 2},
         1,
         {{0, 0, 0.7, 0.7}, {70, 0, 1, 1}, {35, 60, 0.7, 0.7}},
         1},
        {"Vud and Vuzeve", {0, 2}, 0, {{0, 0, 1, 1}, {}, {70, 0, 0.7, 0.7}}, 0},
        {"Virovave alone", {1}, 1, {{}, {35, 0, 1, 1}, {}}, 1},
        {"a character outside the table is left out",
         {0, 5, 2},
         2,
         {{0, 0, 0.7, 0.7}, {}, {70, 0, 1, 1}},
         2},
        {"nobody", {}, 0, {{}, {}, {}}, -1},
    };
    for (const Case& c : cases) {
        auto button = make(c.ids);
        button->selected(c.select);
        // 400 ms is longer than the switch animation, so the values read below are final.
        run(400);
        for (int id = 0; id < 3; ++id) {
            const std::vector<double>& want = c.looks[static_cast<std::size_t>(id)];
            const Look got = look(*button, id);
            if (want.empty()) {
                EXPECT_DOUBLE_EQ(got.alpha, 0) << c.name << " " << id;
                continue;
            }
            EXPECT_NEAR(got.x, want[0], 1e-9) << c.name << " " << id;
            EXPECT_NEAR(got.y, want[1], 1e-9) << c.name << " " << id;
            EXPECT_NEAR(got.scale, want[2], 1e-9) << c.name << " " << id;
            EXPECT_NEAR(got.alpha, want[3], 1e-9) << c.name << " " << id;
            EXPECT_EQ(glows(*button, id), id == c.glowing) << c.name << " " << id;
        }
        // The stacking order is only checked when more than one icon is in play.
        if (c.ids.size() > 1) {
            EXPECT_EQ(topId(*button), c.glowing) << c.name;
        }
    }
    EXPECT_TRUE(logged("SwitchButton: no character 5"));
    EXPECT_TRUE(logged("SwitchButton: no characters to select from"));
}

// Moving `pos` to (100, 50) shifts every place: the second icon's x goes from 70 to 170 and the
// third's y from 60 to 110.
TEST_F(SwitchTest, TheLayoutFollowsItsOrigin) {
    auto button = make({0, 1, 2});
    button->pos = {100, 50};
    button->update();
    EXPECT_NEAR(look(*button, 1).x, 170, 1e-9);
    EXPECT_NEAR(look(*button, 2).y, 110, 1e-9);
}

// `selected` returns the id chosen. Right after the call the scales have not moved yet, but the
// glow and the top place have already changed.
TEST_F(SwitchTest, ASwitchTradesSizeAndOpacityOverAThirdOfASecond) {
    auto button = make({0, 1, 2});
    EXPECT_EQ(button->selected(1), 1);
    EXPECT_DOUBLE_EQ(look(*button, 0).scale, 1);
    EXPECT_DOUBLE_EQ(look(*button, 1).scale, 0.7);
    EXPECT_EQ(topId(*button), 1);
    EXPECT_TRUE(glows(*button, 1));
    EXPECT_FALSE(glows(*button, 0));
    run(100);
    const double midOld = look(*button, 0).scale;
    const double midNew = look(*button, 1).scale;
    EXPECT_GT(midOld, 0.7);
    EXPECT_LT(midOld, 1);
    // Mid-switch the two scales always add up to 1.7, and the new icon's alpha equals its scale.
    EXPECT_NEAR(midOld + midNew, 1.7, 1e-9);
    EXPECT_NEAR(look(*button, 1).alpha, midNew, 1e-9);
    // The icons do not move.
    EXPECT_NEAR(look(*button, 1).x, 70, 1e-9);

    // The same character again changes nothing, the running animation goes on.
    EXPECT_EQ(button->selected(1), 1);
    // Re-selecting the same id does not restart the animation, so 350 ms in all is enough for it
    // to finish.
    run(250);
    EXPECT_DOUBLE_EQ(look(*button, 0).scale, 0.7);
    EXPECT_DOUBLE_EQ(look(*button, 1).scale, 1);
}

// Switching again 50 ms in stops the first animation, and Vud keeps its partial scale for good.
// The new pair starts from 1 and 0.7 and ends swapped.
TEST_F(SwitchTest, ASecondSwitchStopsTheFirstWhereItIs) {
    auto button = make({0, 1, 2});
    button->selected(1);
    run(50);
    button->selected(2);
    const double vudLeft = look(*button, 0).scale;
    EXPECT_GT(vudLeft, 0.7);
    EXPECT_LT(vudLeft, 1);
    // The new pair starts from full and faded.
    EXPECT_DOUBLE_EQ(look(*button, 1).scale, 1);
    EXPECT_DOUBLE_EQ(look(*button, 2).scale, 0.7);
    run(400);
    EXPECT_DOUBLE_EQ(look(*button, 0).scale, vudLeft);
    EXPECT_DOUBLE_EQ(look(*button, 1).scale, 0.7);
    EXPECT_DOUBLE_EQ(look(*button, 2).scale, 1);
    // An id not in play selects the first character.
    EXPECT_EQ(button->selected(7), 0);
    // `wasSelectedChar` keeps the previous selection, 2, while the unknown id 7 falls back to the
    // first character.
    EXPECT_EQ(button->wasSelectedChar, 2);
}

// The glow moves to the next available id after the selected one, wrapping round. Ids past the end
// of the availability list count as unavailable: `{true}` with 1 selected skips 2 and lands on 0.
// With no one available the glow stays put and a log is written. `setShow(false)` still moves the
// glow but plays no swoosh, and a single icon plays none either.
TEST_F(SwitchTest, PointingMovesTheGlowToTheNextCharacterThatCanBeSelected) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        std::optional<std::vector<bool>> available;
        int selectedId;
        bool show;
        int glowing;
        int swooshes;
    };
    const Case cases[] = {
        {"everyone", {0, 1, 2}, std::nullopt, 0, true, 1, 1},
        {"Virovave cannot", {0, 1, 2}, std::vector<bool>{true, false, true}, 0, true, 2, 1},
        {"round the end", {0, 1, 2}, std::vector<bool>{true, true, true}, 2, true, 0, 1},
        {"only the selected one", {0, 1, 2}, std::vector<bool>{false, false, true}, 2, true, 2, 1},
        {"nobody can", {0, 1, 2}, std::vector<bool>{false, false, false}, 1, true, 1, 1},
        {"a short list", {0, 1, 2}, std::vector<bool>{true}, 1, true, 0, 1},
        {"silent", {0, 2}, std::nullopt, 0, false, 2, 0},
        {"alone", {1}, std::nullopt, 1, true, 1, 0},
        {"nobody in play", {}, std::nullopt, 0, true, -1, 0},
    };
    for (const Case& c : cases) {
        // Each case re-runs SetUp first, because the swoosh count and the log check are exact for
        // each case.
        SetUp();
        auto button = make(c.ids, 300, 300);
        button->selected(c.selectedId);
        run(400);
        if (c.available) button->setCharacterAvailability(*c.available);
        button->setShow(c.show);
        // Onto the icon in the first place, then about the button, then away.
        harness().mouseMove(300, 300);
        harness().mouseMove(330, 300);
        for (int id = 0; id < 3; ++id)
            EXPECT_EQ(glows(*button, id), id == c.glowing) << c.name << " " << id;
        if (c.ids.size() > 1) {
            EXPECT_EQ(topId(*button), c.glowing) << c.name;
        }
        EXPECT_EQ(playsOf("swoosh.ogg"), c.swooshes) << c.name;
        const bool noneAvailable = c.available && c.available->size() == 3 && !(*c.available)[0] &&
                                   !(*c.available)[1] && !(*c.available)[2];
        EXPECT_EQ(logged("SwitchButton: no character can be switched to"), noneAvailable) << c.name;
        // Moving away returns the glow and the top place to the selected icon.
        harness().mouseMove(900, 700);
        EXPECT_FALSE(button->isMouseOver) << c.name;
        if (c.ids.size() > 1) {
            EXPECT_TRUE(glows(*button, c.selectedId)) << c.name;
            EXPECT_EQ(topId(*button), c.selectedId) << c.name;
        }
    }
}

// A press calls `onpress` without changing `selectedChar`. After `finalize`, a press calls nothing
// and no sound plays.
TEST_F(SwitchTest, APressCallsTheActionOnlyUntilFinalized) {
    auto button = make({0, 1}, 300, 300);
    int presses = 0;
    button->onpress = [&presses] { ++presses; };
    harness().mouseDown(300, 300);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(button->selectedChar, 0);
    button->finalize();
    harness().mouseMove(300, 300);
    harness().mouseDown(300, 300);
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(played().empty());
}

TEST_F(SwitchTest, TheCountdownsRunDownWithTheStepsAndStopAtZero) {
    auto button = make({0, 1});
    button->selected(1);
    // One tick after a switch takes `inBetween` to 0.92 and `coolDown` to 0.98. Sixty more ticks
    // bring both to zero, and later ticks keep `coolDown` clamped there.
    button->tick();
    EXPECT_NEAR(button->inBetween, 0.92, 1e-12);
    EXPECT_NEAR(button->coolDown, 0.98, 1e-12);
    for (int i = 0; i < 60; ++i)
        button->tick();
    EXPECT_DOUBLE_EQ(button->inBetween, 0);
    EXPECT_DOUBLE_EQ(button->coolDown, 0.0);
    for (int i = 0; i < 20; ++i)
        button->tick();
    EXPECT_DOUBLE_EQ(button->coolDown, 0.0);
}

// Stub look service that always reports the characters as dressed up.
class DressedUp : public LookServices {
  public:
    bool charactersDressedUp() const override { return true; }
};

// When dressed up, ids 0 and 1 read row 1, cell `3 + id`. Id 2 reads row 0 either way.
TEST_F(SwitchTest, DressedUpVudAndVirovaveUseTheSecondRow) {
    for (const bool dressed : {false, true}) {
        if (dressed) LookServices::install(std::make_shared<DressedUp>());
        auto button = make({0, 1, 2});
        for (int id = 0; id < 3; ++id) {
            const int row = dressed && id < 2 ? 1 : 0;
            const uint32_t shown =
                button->sprites[static_cast<std::size_t>(id)]->bitmapData()->getPixel32(50, 50);
            EXPECT_EQ(shown, CELL_COLOURS[static_cast<std::size_t>(row * 3 + id)])
                << dressed << " " << id;
        }
    }
}

TEST_F(SwitchTest, ASwitchEndsWithItsButton) {
    auto button = make({0, 1});
    button->selected(1);
    run(50);
    // Off the stage the animation jumps to its end.
    harness().root().removeChild(button.get());
    EXPECT_DOUBLE_EQ(look(*button, 1).scale, 1);
    EXPECT_DOUBLE_EQ(look(*button, 0).scale, 0.7);
    EXPECT_EQ(platform::Tween::activeCount(), 0);
}

}  // namespace
}  // namespace widgets_test
