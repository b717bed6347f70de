/*
 * Tests the karma screen and its trophies through the ModeKarma and TrophyPopupManager singletons
 * and the settings file on disk. The fixture resets karma progress and empties both popup queues
 * before each test. Each test then gains points, fires trophy events or opens the screen with
 * enter(). It checks the popups queued, settings flags, the karma record reread from disk, the
 * plaques, the star meter and drawn pixels.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "GameFixture.h"
#include "framework/Settings.h"
#include "platform/KeyCodes.h"
#include "screens/ModeGame.h"
#include "screens/ModeKarma.h"
#include "screens/TrophyPlaque.h"
#include "widgets/AllStarsMeter.h"
#include "widgets/DialogManager.h"
#include "widgets/TrophyPopupManager.h"

using namespace platform::keys;

namespace {

using nlohmann::json;

class Achievements : public GameFixture {
  protected:
    void SetUp() override {
        GameFixture::SetUp();
        karma().resetProgress(true);
        // The queues are emptied after the reset, so any popup the reset or an earlier test queued
        // is not counted by popupCount().
        popups().trophyPopups.clear();
        popups().waiting.clear();
    }
    static ModeKarma& karma() { return *ModeKarma::getInstance(); }
    static TrophyPopupManager& popups() { return *TrophyPopupManager::getInstance(); }
    static velm::Settings& settings() { return velm::Settings::getInstance(); }
    // A popup counts whether it is on screen or still waiting behind another one.
    size_t popupCount() const { return popups().trophyPopups.size() + popups().waiting.size(); }
    // The karma record as the settings file on disk holds it.
    json karmaOnDisk() const {
        std::ifstream file(folder() / "WrenfoldSundercoveSettings.json");
        // Parsing without exceptions means a missing or unreadable file gives a non-object, so the
        // record comes back null and the comparisons on it fail instead of throwing.
        const json store = json::parse(file, nullptr, false);
        return store.is_object() && store.contains("karma") ? store["karma"] : json();
    }
    void setKarma(long long points) {
        karma().karma["kp"] = points;
        // Saving right away puts the starting points on disk, so a later disk check sees only what
        // the gain itself saved.
        karma().saveSettings();
    }
    void enter() {
        app->setMode("karma");
        // Two frames let the screen build its plaques and draw before a test looks at them.
        run(2);
    }
    const TrophyPlaque& plaque(const std::string& id) {
        for (const auto& p : karma().trophyPlaques) {
            if (p->label == id) return *p;
        }
        // Throwing makes a missing label fail the test at once instead of handing back a reference
        // to nothing.
        throw std::runtime_error("no plaque " + id);
    }
};

// The cases expect a popup when the total passes a multiple of ten, but only one popup for
// 12+20=32, which passes both 20 and 30, and none for 185+10=195. The spice tip is expected at
// totals of 20, 32, 105 and 195, and the editor tip only at 105 and 195.
TEST_F(Achievements, KarmaOpensBonusPuzzlesAtEachTen) {
    const struct {
        long long from;
        int gain;
        bool popup;
        bool spiceTip;
        bool editorTip;
    } cases[] = {
        {8, 5, true, false, false}, {0, 9, false, false, false},  {15, 5, true, true, false},
        {95, 10, true, true, true}, {185, 10, false, true, true}, {12, 20, true, true, false},
    };
    for (const auto& c : cases) {
        // Each case starts over, so tip flags and popups from the previous case cannot carry into
        // it.
        karma().resetProgress();
        setKarma(c.from);
        popups().trophyPopups.clear();
        popups().waiting.clear();
        karma().gainKarmaPoints(c.gain);
        EXPECT_EQ(popupCount(), c.popup ? 1u : 0u) << c.from << "+" << c.gain;
        EXPECT_EQ(settings().getBool("showTooltipSpice", false), c.spiceTip) << c.from;
        EXPECT_EQ(settings().getBool("showTooltipEditor", false), c.editorTip) << c.from;
        // Nothing here saves explicitly, so the new total on disk must come from gainKarmaPoints
        // itself.
        EXPECT_EQ(karmaOnDisk()["kp"], c.from + c.gain) << "saved as it happens";
    }
    // The popup names the puzzle that has just opened.
    karma().resetProgress();
    setKarma(8);
    popups().trophyPopups.clear();
    popups().waiting.clear();
    karma().gainKarmaPoints(5);
    ASSERT_EQ(popupCount(), 1u);
    const auto& popup =
        popups().trophyPopups.empty() ? popups().waiting.front() : popups().trophyPopups.front();
    const auto name = std::dynamic_pointer_cast<platform::TextField>(popup->getChildByName("name"));
    ASSERT_TRUE(name);
    // Going from 8 to 13 points is expected to open the puzzle whose title is level 75's.
    EXPECT_EQ(name->text(), app->levels->level(75)->value("title", ""));
}

TEST_F(Achievements, TrophiesAreCountedGrantedAndSavedAsTheyHappen) {
    // Nine events only count toward the target; the tenth below grants the trophy, queues one
    // popup and adds KP_PER_INSIGHT.
    for (int i = 0; i < 9; ++i)
        karma().fireTrophyEvent("SOLVED_PUZZLE");
    EXPECT_FALSE(karma().hasTrophy("SOLVED_PUZZLE")) << "counted but not held";
    EXPECT_EQ(popupCount(), 0u);
    karma().fireTrophyEvent("SOLVED_PUZZLE");
    EXPECT_TRUE(karma().hasTrophy("SOLVED_PUZZLE"));
    EXPECT_EQ(popupCount(), 1u);
    EXPECT_EQ(karmaOnDisk()["trophies"]["SOLVED_PUZZLE"], ModeKarma::GOT_TROPHY_VALUE);
    EXPECT_EQ(karmaOnDisk()["kp"], ModeKarma::KP_PER_INSIGHT);

    // A single SAVED_ORB event is enough to grant it, and it adds a second KP_PER_INSIGHT.
    karma().fireTrophyEvent("SAVED_ORB");
    EXPECT_TRUE(karma().hasTrophy("SAVED_ORB")) << "held and rewarded without a plaque";
    EXPECT_EQ(karmaOnDisk()["kp"], 2 * ModeKarma::KP_PER_INSIGHT);
}

// Twelve events in the editor pass the target of ten without a grant; the first event outside the
// editor grants it because the count is already past.
TEST_F(Achievements, ACountThatPassedItsTargetInTheEditorIsGrantedLater) {
    ModeGame::getInstance()->editMode = true;
    for (int i = 0; i < 12; ++i)
        karma().fireTrophyEvent("SOLVED_PUZZLE");
    EXPECT_FALSE(karma().hasTrophy("SOLVED_PUZZLE"));
    ModeGame::getInstance()->editMode = false;
    karma().fireTrophyEvent("SOLVED_PUZZLE");
    EXPECT_TRUE(karma().hasTrophy("SOLVED_PUZZLE"));
}

// The cases expect bad fields to be mended one at a time. Junk becomes the default record, a text
// kp becomes 0 while the trophies stay, and missing trophies become an empty object. A negative kp
// becomes 0, 7.9 becomes 7 and 2.0 becomes 2. Of A to D only C=3 survives, while GOOD_BOY's 99999
// is kept.
TEST_F(Achievements, ADamagedRecordIsMendedFieldByField) {
    const struct {
        json stored;
        json loaded;
    } cases[] = {
        {"junk", {{"kp", 0}, {"trophies", json::object()}}},
        {{{"kp", "many"}, {"trophies", {{"GOOD_BOY", 99999}}}},
         {{"kp", 0}, {"trophies", {{"GOOD_BOY", 99999}}}}},
        {{{"kp", 12}}, {{"kp", 12}, {"trophies", json::object()}}},
        {{{"kp", -4}, {"trophies", {{"A", "x"}, {"B", -1}, {"C", 3}, {"D", 1e9}}}},
         {{"kp", 0}, {"trophies", {{"C", 3}}}}},
        {{{"kp", 7.9}, {"trophies", {{"GOOD_BOY", 2.0}}}},
         {{"kp", 7}, {"trophies", {{"GOOD_BOY", 2}}}}},
    };
    for (const auto& c : cases) {
        settings().set("karma", c.stored);
        karma().initKarma();
        EXPECT_EQ(karma().karma, c.loaded) << c.stored;
    }
    settings().set("levelStatus", json::array({3, 2}));
    settings().set("karma", nullptr);
    karma().initKarma();
    EXPECT_EQ(karma().karma["kp"], 0);
    // A null record resets karma alone; level progress stored beside it must be left as it was.
    EXPECT_EQ(settings().get("levelStatus", json()), json::array({3, 2}));
}

TEST_F(Achievements, TheScreenShowsHeldTrophiesLitAndGrantsLookInward) {
    karma().fireTrophyEvent("GOOD_BOY");
    enter();
    // Entering the screen grants KARMA_MODE, so with GOOD_BOY held the meter should show two
    // insights.
    EXPECT_TRUE(karma().hasTrophy("KARMA_MODE"));
    ASSERT_EQ(karma().trophyPlaques.size(), 15u);
    for (const auto& p : karma().trophyPlaques) {
        const bool held = p->label == "KARMA_MODE" || p->label == "GOOD_BOY";
        EXPECT_EQ(p->gotIt, held) << p->label;
        EXPECT_DOUBLE_EQ(p->alpha(), held ? 1.0 : TrophyPlaque::DIM_ALPHA) << p->label;
        EXPECT_EQ(p->tfDesc->text().empty(), !held) << p->label;
    }
    EXPECT_EQ(karma().allStarsMeter->starBalance, 2 * ModeKarma::KP_PER_INSIGHT);
    // The plaques fill three columns of five; the first and the held Good Boy are bright.
    const auto brightness = [&](int x, int y) {
        const uint32_t p = harness.pixel(x, y);
        // Sums the three colour channels of the pixel, so pure white scores 765.
        return ((p >> 16) & 0xff) + ((p >> 8) & 0xff) + (p & 0xff);
    };
    int litTitle = 0, dimTitle = 0;
    // Keeps the brightest pixel along each of two title rows, one 130 pixels below the other.
    for (int x = 335; x < 440; ++x) {
        litTitle = std::max<int>(litTitle, static_cast<int>(brightness(x, 125 + 5)));
        dimTitle = std::max<int>(dimTitle, static_cast<int>(brightness(x, 255 + 5)));
    }
    // 600 of a possible 765 asks for near white.
    EXPECT_GT(litTitle, 600) << "a held trophy's title in white";
    EXPECT_LT(dimTitle, litTitle - 150) << "a trophy not held is dimmed";

    karma().fireTrophyEvent("FIGHT_BACK");
    EXPECT_TRUE(plaque("FIGHT_BACK").gotIt) << "lit even while the screen is not shown";
}

TEST_F(Achievements, TheFullResetIsAskedFirst) {
    settings().set("musicVolume", 1);
    settings().set("sessionNumber", 7);
    app->setLevelStatus(0, 3);
    enter();
    harness.press(KEY_R);
    ASSERT_TRUE(DialogManager::getInstance()->dialogActive);
    harness.press(KEY_ESCAPE);
    EXPECT_FALSE(DialogManager::getInstance()->dialogActive);
    EXPECT_EQ(app->mode(), "karma") << "Escape answers the question, it does not leave";
    EXPECT_TRUE(karma().hasTrophy("KARMA_MODE"));
    // Level status still at 3 shows the dismissed question reset nothing.
    EXPECT_EQ(app->getLevelStatus(0), 3);

    harness.press(KEY_R);
    harness.press(KEY_ENTER);
    EXPECT_FALSE(karma().hasTrophy("KARMA_MODE"));
    EXPECT_EQ(app->getLevelStatus(0), 0);
    EXPECT_EQ(karma().allStarsMeter->starBalance, 0);
    for (const auto& p : karma().trophyPlaques)
        EXPECT_FALSE(p->gotIt) << p->label;
    // The full reset restarts the session count at 1 but keeps audio settings such as the music
    // volume.
    EXPECT_EQ(settings().getInt("sessionNumber", 0), 1);
    EXPECT_EQ(settings().getInt("musicVolume", 0), 1);
    EXPECT_EQ(karmaOnDisk()["kp"], 0);
}

TEST_F(Achievements, APlainResetKeepsTheSessionCount) {
    settings().set("sessionNumber", 7);
    settings().set("showStory", false);
    karma().resetProgress();
    EXPECT_EQ(settings().getInt("sessionNumber", 0), 7);
    // A plain reset keeps the session count, turns the story back on and sets the last spice level
    // to -1.
    EXPECT_TRUE(settings().getBool("showStory", false));
    EXPECT_EQ(settings().getInt("lastSpiceLevelPlayed", 0), -1);
}

TEST_F(Achievements, EscapeGoesBackToTheMenu) {
    enter();
    harness.press(KEY_ESCAPE);
    // With no dialog open, Escape leaves the karma screen for the menu.
    EXPECT_EQ(app->mode(), "menu");
}

}  // namespace
