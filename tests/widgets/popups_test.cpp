/*
 * Tests the trophy popup manager and the popup panels in a headless harness. Popups handed to the
 * manager start just below the canvas, slide up into stacked places, rest for about six seconds,
 * slide out and are removed; popups with no free place queue in `waiting`. The manager comes from
 * `getInstance`, so it is shared, and the fixture empties it before and after each test so one
 * test's popups do not carry into the next. Other tests check the trophy and bonus panel layouts
 * and how `TrophyIcon` picks a sheet cell or falls back to the question mark.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WidgetTest.h"
#include "platform/Headless.h"
#include "platform/TextField.h"
#include "widgets/TrophyIcon.h"
#include "widgets/TrophyPopupManager.h"

namespace widgets_test {
namespace {

// Default record for `add()`; its tile is a two-number array, read as column then row by the icon
// test below.
const nlohmann::json TROPHY = {
    {"name", "Good boy"}, {"desc", "Pass an orb to Vuzeve and back."}, {"tile", {1, 2}}};
// Bonus record: empty description and `isBonusLevel` set, which the panel test expects to drop the
// star and the "+5" and to widen the name box.
const nlohmann::json BONUS = {
    {"name", "Spice of Life"}, {"desc", ""}, {"tile", {0, 4}}, {"isBonusLevel", true}};

class PopupsTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        clear();
    }
    void TearDown() override {
        clear();
        WidgetTest::TearDown();
    }
    // Loops on `front()` until the list is empty, so it relies on `removePopup` taking the popup
    // out of `trophyPopups`; otherwise the loop would not end.
    static void clear() {
        TrophyPopupManager& m = manager();
        m.waiting.clear();
        while (!m.trophyPopups.empty())
            m.removePopup(m.trophyPopups.front().get());
    }
    static TrophyPopupManager& manager() { return *TrophyPopupManager::getInstance(); }

    // Returns the shared pointer so a test can keep reading the popup's position while the manager
    // moves it.
    std::shared_ptr<TrophyPopup> add(const nlohmann::json& record = TROPHY) {
        auto popup = std::make_shared<TrophyPopup>(record);
        manager().addPopup(popup);
        return popup;
    }
    static std::shared_ptr<platform::TextField> field(const TrophyPopup& popup,
                                                      const std::string& name) {
        // `dynamic_pointer_cast` gives null if the named child is missing or is not a `TextField`.
        return std::dynamic_pointer_cast<platform::TextField>(popup.getChildByName(name));
    }
};

TEST_F(PopupsTest, PopupsEarnedTogetherStackAndLeaveInOrder) {
    const auto a = add();
    const auto b = add();
    const auto c = add();
    for (const auto& popup : {a, b, c}) {
        EXPECT_DOUBLE_EQ(popup->x(), 780);
        EXPECT_DOUBLE_EQ(popup->y(), 800);  // just below the canvas
    }
    // After 520 ms each popup rests in its own place, spaced 132 apart upward in the order added:
    // 670, 538, 406.
    run(520);
    EXPECT_DOUBLE_EQ(a->y(), 670);
    EXPECT_DOUBLE_EQ(b->y(), 538);
    EXPECT_DOUBLE_EQ(c->y(), 406);
    // At 6420 ms the first is still resting; by 6720 ms the third is sliding down, and by 7220 ms
    // all are gone and the manager has no children left.
    run(5900);
    EXPECT_DOUBLE_EQ(a->y(), 670);  // resting six seconds
    run(300);
    EXPECT_GT(c->y(), 406);  // then sliding out
    run(500);
    EXPECT_TRUE(manager().trophyPopups.empty());
    EXPECT_EQ(manager().numChildren(), 0);
}

// The second, added at 2000 ms, stacks above the first at 538. Once the first has left, a third
// takes the freed lowest place, 670, below the second rather than above it.
TEST_F(PopupsTest, ANewPopupTakesTheLowestFreePlaceAndNeverCoversAnother) {
    add();
    run(2000);
    const auto second = add();
    run(5100);  // the first has gone, the second still rests
    ASSERT_EQ(manager().trophyPopups.size(), 1u);
    EXPECT_DOUBLE_EQ(second->y(), 538);
    const auto third = add();
    run(600);
    EXPECT_DOUBLE_EQ(third->y(), 670);
    EXPECT_DOUBLE_EQ(second->y(), 538);
}

// Places step up by 132 from 670, so the sixth rests at 670 - 5 * 132 = 10. That leaves no room
// for the seventh and eighth, which wait without a parent.
TEST_F(PopupsTest, PopupsBeyondTheTopOfTheCanvasWaitForAPlace) {
    std::vector<std::shared_ptr<TrophyPopup>> popups;
    for (int i = 0; i < 8; ++i)
        popups.push_back(add());
    EXPECT_EQ(manager().trophyPopups.size(), 6u);
    EXPECT_EQ(manager().waiting.size(), 2u);
    run(600);
    EXPECT_DOUBLE_EQ(popups[5]->y(), 10);
    EXPECT_EQ(popups[6]->parent(), nullptr);
    run(6500);  // the first six have gone; the two waiting come in at the bottom
    EXPECT_TRUE(manager().waiting.empty());
    run(600);
    // The waiting popups fill the freed places from the bottom in queue order.
    EXPECT_DOUBLE_EQ(popups[6]->y(), 670);
    EXPECT_DOUBLE_EQ(popups[7]->y(), 538);
}

// Adding a popup raises the manager back to the top of the root's children, even above a sprite
// added after the first popup.
TEST_F(PopupsTest, ANewPopupLiftsTheManagerAboveEverything) {
    add();
    auto later = std::make_shared<platform::Sprite>();
    harness().root().addChild(later);
    add();
    EXPECT_EQ(harness().root().getChildAt(harness().root().numChildren() - 1).get(), &manager());
    // A popup that is not shown is not removed twice.
    auto stray = std::make_shared<TrophyPopup>(TROPHY);
    manager().removePopup(stray.get());
    EXPECT_EQ(manager().trophyPopups.size(), 2u);
}

// The name field starts at x 113, the icon's width, and the description sits 20 below the name's
// text height. Only the trophy panel has a star at x 410, scale 0.43, and a "+5" field.
TEST_F(PopupsTest, TrophyAndBonusPanels) {
    struct Case {
        const char* name;
        nlohmann::json record;
        bool star;
        const char* heading;
        double nameWidth;
    };
    const Case cases[] = {{"trophy", TROPHY, true, "Achievement unlocked:", 310},
                          {"bonus puzzle", BONUS, false, "Bonus puzzle unlocked:", 400}};
    for (const Case& c : cases) {
        const TrophyPopup popup(c.record);
        EXPECT_EQ(popup.getChildByName("star") != nullptr, c.star) << c.name;
        EXPECT_EQ(popup.getChildByName("plus") != nullptr, c.star) << c.name;
        EXPECT_EQ(field(popup, "heading")->text(), c.heading) << c.name;
        const auto name = field(popup, "name");
        EXPECT_EQ(name->text(), c.record["name"]) << c.name;
        EXPECT_DOUBLE_EQ(name->boxWidth(), c.nameWidth) << c.name;
        EXPECT_DOUBLE_EQ(name->x(), 113) << c.name;
        const auto desc = field(popup, "desc");
        EXPECT_DOUBLE_EQ(desc->y(), name->textHeight() + 20) << c.name;
        EXPECT_EQ(popup.getChildByName("icon")->width(), 113) << c.name;
        if (c.star) {
            const auto star = popup.getChildByName("star");
            EXPECT_DOUBLE_EQ(star->x(), 410);
            EXPECT_DOUBLE_EQ(star->scaleX(), 0.43);
            EXPECT_EQ(field(popup, "plus")->text(), "+5");
        }
    }
}

// Each cell gets its own red level, so a pixel read shows which cell was chosen. A tile `{c, r}`
// selects cell `r * 4 + c`: TROPHY's `{1, 2}` gives 9. Cell 15 is the question mark, used for a
// missing, string, negative or one-number tile and for a record that is an array. Each of those
// cases also logs.
TEST_F(PopupsTest, TheIconIsTheRecordsCellOrTheQuestionMark) {
    // Cells of 113 with a gutter of 1, 4 columns: each its own colour.
    std::vector<uint32_t> colours;
    for (uint32_t i = 0; i < 20; ++i)
        colours.push_back(0xff000000 | (i * 10 + 20) << 16);
    provideCells("achievements.png", 113, 113, 4, colours);
    struct Case {
        nlohmann::json record;
        uint32_t colour;
        bool logs;
    };
    const uint32_t question = colours[3 * 4 + 3];
    const Case cases[] = {
        {TROPHY, colours[2 * 4 + 1], false},       {BONUS, colours[4 * 4 + 0], false},
        {{{"name", "x"}}, question, true},         {{{"tile", "1,2"}}, question, true},
        {{{"tile", {-1, 2}}}, question, true},     {{{"tile", {1}}}, question, true},
        {nlohmann::json::array(), question, true},
    };
    for (const Case& c : cases) {
        // The log size taken before each case shows whether that case added a line.
        const int before = static_cast<int>(loggedSince().size());
        const platform::BitmapDataPtr icon = TrophyIcon::of(c.record);
        EXPECT_EQ(icon->getPixel32(50, 50), c.colour) << c.record.dump();
        EXPECT_EQ(static_cast<int>(loggedSince().size()) > before, c.logs) << c.record.dump();
    }
    // A name that is no text is logged and shown empty.
    const TrophyPopup odd({{"name", 12}, {"tile", {0, 0}}});
    EXPECT_EQ(field(odd, "name")->text(), "");
}

TEST_F(PopupsTest, ShowingARecordBuildsItsPanel) {
    // `showTrophy` builds the panel from the raw record itself.
    manager().showTrophy(BONUS);
    ASSERT_EQ(manager().trophyPopups.size(), 1u);
    EXPECT_EQ(field(*manager().trophyPopups[0], "name")->text(), "Spice of Life");
}

}  // namespace
}  // namespace widgets_test
