/*
 * Tests tooltips and the tooltip manager. A record's text, arrow, width and flags build a
 * `Tooltip` placed at a point, with an arrow picture and a text field around it. `initLevel` loads
 * a level's records. `tick` advances the manager's time, which fires time events, and the `event*`
 * calls fire named events, each of which can show or hide tooltips. In game mode, a tooltip shown
 * by an event records an undo step and chimes. The fixture registers game and menu modes, starts
 * in menu and inits the undo manager; TearDown clears the shared manager so tooltips do not carry
 * over.
 */
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WidgetTest.h"
#include "app/WrenfoldApp.h"
#include "framework/App.h"
#include "framework/Mode.h"
#include "platform/Bitmap.h"
#include "widgets/TooltipManager.h"
#include "world/UndoMgr.h"

namespace widgets_test {
namespace {

using nlohmann::json;

class TooltipTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        velm::App& app = velm::App::getInstance();
        app.addMode("game", std::make_shared<velm::Mode>());
        app.addMode("menu", std::make_shared<velm::Mode>());
        app.setMode("menu");
        UndoMgr::getInstance().init();
    }
    void TearDown() override {
        manager().clear();
        WidgetTest::TearDown();
    }
    static TooltipManager& manager() { return *TooltipManager::getInstance(); }
    static Tooltip& tip(size_t i) { return *manager().tooltips[i]; }
    // Shown means visible and not fading; a tooltip that is fading out is still visible but not
    // shown.
    static bool shown(size_t i) { return tip(i).visible() && tip(i).fade == 0; }
    static void ticks(int n) {
        for (int i = 0; i < n; ++i)
            manager().tick();
    }
    static std::shared_ptr<Tooltip> make(const json& record) {
        return std::make_shared<Tooltip>(record, manager().arrowSprite);
    }
};

// The first element is the name, followed by up to two ints that default to 0. An empty array, a
// name that is not a string, or a bad number is logged; a bad number reads as 0 but the good one
// is kept, so `{"touch", "a", 2}` gives x 0, y 2.
TEST_F(TooltipTest, EventDescriptorsGiveANameAndUpToTwoNumbers) {
    struct Case {
        json descriptor;
        const char* name;
        int x, y;
        bool logs;
    };
    const Case cases[] = {
        {{"touch", 4}, "touch", 4, 0, false},     {{"time", 40}, "time", 40, 0, false},
        {{"both", 2, 1}, "both", 2, 1, false},    {{"switch"}, "switch", 0, 0, false},
        {json::array(), "", 0, 0, true},          {{3, 1}, "", 0, 0, true},
        {{"touch", "a", 2}, "touch", 0, 2, true},
    };
    for (const Case& c : cases) {
        const size_t before = loggedSince().size();
        const TooltipEvent event(c.descriptor);
        EXPECT_EQ(event.name, c.name) << c.descriptor;
        EXPECT_EQ(event.x, c.x) << c.descriptor;
        EXPECT_EQ(event.y, c.y) << c.descriptor;
        EXPECT_EQ(loggedSince().size() > before, c.logs) << c.descriptor;
    }
}

// The tooltip sits at the arrow's point, hidden and at alpha 0. Directions 0, 0 give no arrow
// child. A negative x direction flips the arrow with scale -1, and a short arrow uses offset 83
// and text gap 55 instead of 114 and 116. For example, `{700, 300, -1, -1}` puts the arrow at
// (114, 83), flipped both ways, and the text right of the point at y 75 - fs / 2 - 10.
TEST_F(TooltipTest, TheArrowEndsAtThePointAndTheTextStandsBesideIt) {
    const double fs = Tooltip::FONT_SIZE * WrenfoldApp::komikaMultiplier;
    struct Case {
        json arrow;
        bool shortArrow;
        int xdir;
        bool hasArrow;
        double arrowX, arrowY, arrowScaleX, arrowScaleY;
        // Text field's x measured from the point, with w its width (-1: to the left, by w).
        double textX;
        bool textLeftOfPoint;
        double textY;
    };
    const Case cases[] = {
        {{700, 300}, false, 1, true, -114, -49, 1, 1, 116, true, -fs / 2 - 10},
        {{700, 300, 0, 0}, false, 0, false, 0, 0, 1, 1, 116, false, -fs / 2 - 10},
        {{700, 300, 0, 0}, true, 0, false, 0, 0, 1, 1, 55, false, -fs / 2 - 10},
        {{700, 300, -1, -1}, false, -1, true, 114, 83, -1, -1, 116, false, 75 - fs / 2 - 10},
        {{700, 300, 1, 1}, true, 1, true, -83, -74, 1, 1, 55, true, -48 - fs / 2 - 10},
        {{700, 300, -1, 0}, true, -1, true, 83, -49, -1, 1, 55, false, -fs / 2 - 10},
    };
    for (const Case& c : cases) {
        const auto tooltip =
            make({{"text", "Go here"}, {"arrow", c.arrow}, {"shortArrow", c.shortArrow}});
        EXPECT_EQ(tooltip->x(), 700) << c.arrow;
        EXPECT_EQ(tooltip->y(), 300) << c.arrow;
        EXPECT_EQ(tooltip->xdir, c.xdir) << c.arrow;
        EXPECT_FALSE(tooltip->visible());
        EXPECT_EQ(tooltip->alpha(), 0.0);
        ASSERT_EQ(tooltip->numChildren(), c.hasArrow ? 2 : 1) << c.arrow;
        if (c.hasArrow) {
            const auto& picture = tooltip->getChildAt(1);
            EXPECT_EQ(picture->x(), c.arrowX) << c.arrow;
            EXPECT_EQ(picture->y(), c.arrowY) << c.arrow;
            EXPECT_EQ(picture->scaleX(), c.arrowScaleX) << c.arrow;
            EXPECT_EQ(picture->scaleY(), c.arrowScaleY) << c.arrow;
        }
        const double w = tooltip->tf->boxWidth();
        EXPECT_DOUBLE_EQ(tooltip->tf->x(), c.textLeftOfPoint ? -(w + c.textX) : c.textX) << c.arrow;
        EXPECT_DOUBLE_EQ(tooltip->tf->y(), c.textY) << c.arrow;
    }
}

// A width of 0 or more wraps the text in a box that wide plus 10. A width of -1, or none, keeps
// the two lines and fits the box to the text plus 10. The height is always the text height plus
// 10.
TEST_F(TooltipTest, AWidthWrapsTheTextAndNoneKeepsItsLines) {
    struct Case {
        json width;
        bool wrap;
    };
    for (const Case& c : {Case{0, true}, Case{300, true}, Case{-1, false}, Case{nullptr, false}}) {
        json record = {{"text", "Walk to the exit\nand break every tile"}, {"arrow", {500, 400}}};
        if (!c.width.is_null()) record["width"] = c.width;
        const auto tooltip = make(record);
        EXPECT_EQ(tooltip->tf->wordWrap(), c.wrap) << c.width;
        if (c.wrap) {
            EXPECT_EQ(tooltip->tf->boxWidth(), c.width.get<double>() + 10) << c.width;
        } else {
            EXPECT_DOUBLE_EQ(tooltip->tf->boxWidth(), tooltip->tf->textWidth() + 10);
            EXPECT_EQ(tooltip->tf->numLines(), 2);
        }
        EXPECT_DOUBLE_EQ(tooltip->tf->boxHeight(), tooltip->tf->textHeight() + 10);
    }
    // Texts are prepared for show: a straight apostrophe turns typographic.
    EXPECT_EQ(make({{"text", "Vud's exit"}, {"arrow", {0, 0}}})->text, "Vud\u2019s exit");
}

// Time starts counting after tick 59, and an event value n fires when time reaches 6 * n. So "time
// 1" hides b at tick 65, "time 40" shows a at tick 299, and by then time is 240. A record without
// showOn is shown from the start.
TEST_F(TooltipTest, TimeCountsAfterASecondAndFiresInTenths) {
    manager().initLevel(json::array({{{"text", "a"}, {"arrow", {0, 0}}, {"showOn", {"time", 40}}},
                                     {{"text", "b"}, {"arrow", {0, 0}}, {"hideOn", {"time", 1}}}}));
    ticks(64);
    EXPECT_TRUE(shown(1));
    ticks(1);
    EXPECT_FALSE(shown(1));
    ticks(298 - 65);
    EXPECT_FALSE(shown(0));
    ticks(1);
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(manager().time, 240);
}

// "touch 4" matches only `eventTouch(4, 0)`, since the missing y counts as 0, and "both 2 1" only
// `eventBoth(2, 1)`. "benbroke" is fired by `eventVudBroke`. When a record uses the same event for
// show and hide, it is shown and at once starts fading.
TEST_F(TooltipTest, EventsMatchByTheirOwnRule) {
    const json records = json::array({
        {{"text", "touch"}, {"arrow", {0, 0}}, {"showOn", {"touch", 4}}},
        {{"text", "switch"}, {"arrow", {0, 0}}, {"showOn", {"switch"}}},
        {{"text", "both"}, {"arrow", {0, 0}}, {"showOn", {"both", 2, 1}}},
        {{"text", "broke"}, {"arrow", {0, 0}}, {"showOn", {"benbroke", 3}}},
        {{"text", "on and off"},
         {"arrow", {0, 0}},
         {"showOn", {"break", 1, 1}},
         {"hideOn", {"break", 1, 1}}},
    });
    struct Case {
        void (*fire)();
        const char* after;
    };
    const Case cases[] = {
        {[] { manager().eventTouch(4, 1); }, "....."},
        {[] { manager().eventBreak(4, 0); }, "....."},
        {[] { manager().eventTouch(4, 0); }, "S...."},
        {[] { manager().eventSwitch(2); }, ".S..."},
        {[] { manager().eventBoth(1, 2); }, "....."},
        {[] { manager().eventBoth(2, 1); }, "..S.."},
        {[] { manager().eventVudBroke(2); }, "....."},
        {[] { manager().eventVudBroke(3); }, "...S."},
        // Shown and at once fading out.
        {[] { manager().eventBreak(1, 1); }, "....."},
    };
    for (const Case& c : cases) {
        // Each case reloads the level, so every state string starts from fresh tooltips.
        manager().initLevel(records);
        c.fire();
        std::string states;
        for (size_t i = 0; i < manager().tooltips.size(); ++i)
            states += shown(i) ? 'S' : '.';
        EXPECT_EQ(states, c.after);
    }
    EXPECT_TRUE(tip(4).visible());
    EXPECT_NE(tip(4).fade, 0u);
}

TEST_F(TooltipTest, AfterASilverOrGoldFinishOnlyTheTitleShows) {
    const json records = json::array({
        {{"text", "Vud cannot stop on ice tiles."},
         {"arrow", {200, 100, 0, 0}},
         {"showOn", {"time", 20}},
         {"hideOn", {"time", 100}}},
        {{"text", "*TITLE*"}, {"showAfterCompletion", true}},
    });
    // Statuses above 1 drop every record except the one flagged `showAfterCompletion`. The title
    // is quoted with a typographic apostrophe, placed at (-70, 740) with no arrow, and visible
    // from the start.
    for (const int status : {0, 1, 2, 3}) {
        manager().initLevel(records, "Yo, I'll Solve It", status);
        ASSERT_EQ(manager().tooltips.size(), status > 1 ? 1u : 2u) << status;
        const Tooltip& title = *manager().tooltips.back();
        EXPECT_EQ(title.text, "\"Yo, I\u2019ll Solve It\"");
        EXPECT_EQ(title.x(), -70);
        EXPECT_EQ(title.y(), 740);
        EXPECT_EQ(title.numChildren(), 1);
        EXPECT_TRUE(title.visible());
    }
    // The title fades at "time" 80; the level list's record is not changed.
    ticks(59 + 80 * 6);
    EXPECT_FALSE(shown(0));
    EXPECT_EQ(records[1], (json{{"text", "*TITLE*"}, {"showAfterCompletion", true}}));
}

// In game mode, a record shown with the level adds no undo step, and its flag mutes its chime. A
// touch adds one step at once, and the chime plays on the next tick, only once.
TEST_F(TooltipTest, OnTheLevelScreenAShowChimesAndUndoTakesItBackWithTheTime) {
    velm::App::getInstance().setMode("game");
    manager().initLevel(
        json::array({{{"text", "title"}, {"arrow", {0, 0}}, {"showAfterCompletion", true}},
                     {{"text", "hint"}, {"arrow", {0, 0}}, {"showOn", {"touch", 1, 1}}}}));
    ticks(100);
    // The record without showOn came with the level: no undo step; its flag mutes its chime.
    EXPECT_TRUE(UndoMgr::getInstance().actions.empty());
    EXPECT_EQ(playsOf("WF-tooltip.ogg"), 0);
    manager().eventTouch(1, 1);
    const int shownAt = manager().time;
    ASSERT_EQ(UndoMgr::getInstance().actions.size(), 1u);
    ticks(1);
    EXPECT_EQ(playsOf("WF-tooltip.ogg"), 1);
    ticks(60);
    EXPECT_EQ(tip(1).alpha(), 1.0);
    EXPECT_EQ(playsOf("WF-tooltip.ogg"), 1);

    // Undoing the step hides the hint and sets time back to one less than when it was shown.
    UndoMgr::getInstance().actions.back().undo();
    EXPECT_FALSE(tip(1).visible());
    EXPECT_EQ(manager().time, shownAt - 1);
}

// Undoing a hide while the tooltip is fading brings it back shown and at full alpha.
TEST_F(TooltipTest, AnUndoDuringTheFadeBringsTheTooltipBackInFull) {
    velm::App::getInstance().setMode("game");
    manager().initLevel(
        json::array({{{"text", "hint"}, {"arrow", {0, 0}}, {"hideOn", {"touch", 1, 1}}}}));
    ticks(120);
    manager().eventTouch(1, 1);
    run(200);
    ticks(5);
    // The step leaves the fading alpha alone.
    EXPECT_LT(tip(0).alpha(), 0.5);
    UndoMgr::getInstance().actions.back().undo();
    run(600);
    ticks(1);
    EXPECT_TRUE(shown(0));
    EXPECT_EQ(tip(0).alpha(), 1.0);
}

// After `clear`, undoing a cleared tooltip's step leaves it hidden and the time unchanged.
TEST_F(TooltipTest, UndoStepsOfClearedTooltipsDoNothing) {
    velm::App::getInstance().setMode("game");
    manager().initLevel(
        json::array({{{"text", "hint"}, {"arrow", {0, 0}}, {"hideOn", {"touch", 1, 1}}}}));
    ticks(120);
    manager().eventTouch(1, 1);
    const std::shared_ptr<Tooltip> gone = manager().tooltips[0];
    manager().clear();
    run(600);
    ticks(30);
    const int time = manager().time;
    UndoMgr::getInstance().actions.back().undo();
    EXPECT_FALSE(gone->visible());
    EXPECT_EQ(manager().time, time);
}

// In menu mode, events still show and hide tooltips, but nothing chimes and no undo step is
// recorded.
TEST_F(TooltipTest, ElsewhereTooltipsNeitherChimeNorLeaveUndoSteps) {
    manager().initLevel(
        json::array({{{"text", "hint"}, {"arrow", {0, 0}}, {"hideOn", {"startEditor"}}},
                     {{"text", "other"}, {"arrow", {0, 0}}, {"showOn", {"checkSpiceLevels"}}}}));
    ticks(110);
    EXPECT_EQ(tip(0).alpha(), 1.0);
    manager().eventCheckSpiceLevels();
    manager().eventStartEditor();
    ticks(60);
    run(600);
    EXPECT_TRUE(shown(1));
    EXPECT_FALSE(tip(0).visible());
    EXPECT_EQ(playsOf("WF-tooltip.ogg"), 0);
    EXPECT_TRUE(UndoMgr::getInstance().actions.empty());
}

}  // namespace
}  // namespace widgets_test
