/*
 * These tests check the karma screen's trophy table and its record. fireTrophyEvent counts events
 * and grants trophies, gainKarmaPoints adds points, and initKarma checks a stored record before
 * loading it. The record is held in karma().karma and mirrored under the settings key "karma",
 * which stored() reads back. Most checks compare the two, to show that each change was saved, or
 * that nothing was written at all.
 */
#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.h"
#include "levels/LevelsWF2.h"

namespace {

using nlohmann::json;

class ModeKarmaTest : public ScreensFixture {
  protected:
    ModeKarma& karma() { return *ModeKarma::getInstance(); }
    // This returns null when nothing has been saved under "karma".
    json stored() { return settings().get("karma", nullptr); }
};

TEST_F(ModeKarmaTest, TheTrophyTable) {
    EXPECT_EQ(karma().trophies.size(), 16u);
    // One trophy in the table, SAVED_ORB, is left out of the display order.
    EXPECT_EQ(karma().trophyOrder.size(), 15u);
    for (const std::string& id : karma().trophyOrder) {
        EXPECT_TRUE(karma().trophies.contains(id)) << id;
    }
    EXPECT_EQ(std::count(karma().trophyOrder.begin(), karma().trophyOrder.end(), "SAVED_ORB"), 0);
    EXPECT_EQ(karma().trophies.begin().key(), "KARMA_MODE");
    EXPECT_EQ(karma().trophies["SOLVED_PUZZLE"]["target"], 10);
    EXPECT_EQ(karma().trophies["ALL_LEVELS_GOLD"]["name"], "Transcendence");
    EXPECT_EQ(karma().trophies["OFTEN_SAME_TILE"]["tile"], karma().trophies["SAVED_ORB"]["tile"]);
    int withTarget = 0;
    for (const auto& [id, trophy] : karma().trophies.items())
        withTarget += trophy.contains("target");
    // SOLVED_PUZZLE is the only trophy in the table with a count target; every other trophy is
    // gained by its first event.
    EXPECT_EQ(withTarget, 1);
}

TEST_F(ModeKarmaTest, ATrophyWithoutTargetIsGainedByItsFirstEvent) {
    karma().fireTrophyEvent("GOOD_BOY");
    EXPECT_TRUE(karma().hasTrophy("GOOD_BOY"));
    EXPECT_EQ(karma().karma["kp"], ModeKarma::KP_PER_INSIGHT);
    EXPECT_EQ(stored(), karma().karma);
    // Each event is logged with its running count, n, before the gain.
    EXPECT_TRUE(logHas("Trophy Event: GOOD_BOY\nn = 1\nGained trophy GOOD_BOY\n"));

    // Held: further events change nothing, but still save.
    settings().set("karma", nullptr);
    karma().fireTrophyEvent("GOOD_BOY");
    EXPECT_EQ(karma().karma["kp"], ModeKarma::KP_PER_INSIGHT);
    EXPECT_EQ(karma().karma["trophies"]["GOOD_BOY"], ModeKarma::GOT_TROPHY_VALUE);
    EXPECT_EQ(stored(), karma().karma);
}

TEST_F(ModeKarmaTest, ATrophyWithATargetIsGainedWhenTheCountReachesIt) {
    for (int i = 1; i <= 9; ++i)
        karma().fireTrophyEvent("SOLVED_PUZZLE");
    // Below the target of 10, the trophy's entry holds the raw event count.
    EXPECT_EQ(karma().karma["trophies"]["SOLVED_PUZZLE"], 9);
    EXPECT_FALSE(karma().hasTrophy("SOLVED_PUZZLE"));
    EXPECT_EQ(karma().karma["kp"], 0);
    karma().fireTrophyEvent("SOLVED_PUZZLE");
    EXPECT_TRUE(karma().hasTrophy("SOLVED_PUZZLE"));
    EXPECT_EQ(karma().karma["kp"], ModeKarma::KP_PER_INSIGHT);
    karma().fireTrophyEvent("SOLVED_PUZZLE");
    EXPECT_EQ(karma().karma["kp"], ModeKarma::KP_PER_INSIGHT);
    // Once the trophy is gained, its stored count is replaced by GOT_TROPHY_VALUE, and a further
    // event adds no points.
    EXPECT_EQ(stored()["trophies"]["SOLVED_PUZZLE"], ModeKarma::GOT_TROPHY_VALUE);
}

TEST_F(ModeKarmaTest, InTheEditorEventsCountButOnlyTheEditorsTrophyIsGained) {
    ModeGame::getInstance()->editMode = true;
    karma().fireTrophyEvent("GOOD_BOY");
    EXPECT_FALSE(karma().hasTrophy("GOOD_BOY"));
    // In the editor the event is still counted and saved, but the trophy is not granted.
    EXPECT_EQ(stored()["trophies"]["GOOD_BOY"], 1);
    karma().fireTrophyEvent("CREATE_YOUR_OWN");
    EXPECT_TRUE(karma().hasTrophy("CREATE_YOUR_OWN"));
    for (int i = 0; i < 10; ++i)
        karma().fireTrophyEvent("SOLVED_PUZZLE");
    EXPECT_FALSE(karma().hasTrophy("SOLVED_PUZZLE"));
    // Even after the count reaches the target of 10, the trophy is not gained in the editor.
    EXPECT_EQ(karma().karma["trophies"]["SOLVED_PUZZLE"], 10);
    ModeGame::getInstance()->editMode = false;
}

TEST_F(ModeKarmaTest, AnUnknownTrophyIsOnlyLogged) {
    const json before = karma().karma;
    karma().fireTrophyEvent("NO_SUCH_TROPHY");
    EXPECT_EQ(karma().karma, before);
    // Nothing is saved for an unknown id.
    EXPECT_TRUE(stored().is_null());
    EXPECT_TRUE(logHas("Trophy Event: NO_SUCH_TROPHY\nTried to add unknown trophy NO_SUCH_TROPHY"));
}

TEST_F(ModeKarmaTest, KarmaPointsAddUpAndAreStored) {
    // Gaining zero points writes nothing.
    karma().gainKarmaPoints(0);
    EXPECT_TRUE(stored().is_null());
    karma().gainKarmaPoints(3);
    karma().gainKarmaPoints(2);
    EXPECT_EQ(stored()["kp"], 5);
    EXPECT_FALSE(karma().hasTrophy("GOOD_BOY"));
}

TEST_F(ModeKarmaTest, TheRecordIsLoadedOrStartedAfresh) {
    const json fresh = {{"kp", 0}, {"trophies", json::object()}};
    const json kept = {{"kp", 12}, {"trophies", {{"GOOD_BOY", 99999}, {"SOLVED_PUZZLE", 4}}}};
    // This is the highest valid point total: every level's best points plus KP_PER_INSIGHT for
    // each of the 16 trophies. One more than this is rejected.
    const long long reachable =
        LevelsWF2().numberOfLevels() * ModeKarma::MOST_POINTS_PER_LEVEL +
        static_cast<long long>(karma().trophies.size()) * ModeKarma::KP_PER_INSIGHT;
    const struct {
        json stored;
        json loaded;
        bool logged;
    } cases[] = {
        {nullptr, fresh, false},
        {kept, kept, false},
        {"junk", fresh, true},
        {{{"kp", "many"}, {"trophies", json::object()}}, fresh, true},
        {{{"kp", 3}}, {{"kp", 3}, {"trophies", json::object()}}, true},
        // Counts beyond what all stars and all trophies earn are damaged, never cast.
        {{{"kp", reachable}, {"trophies", json::object()}},
         {{"kp", reachable}, {"trophies", json::object()}},
         false},
        {{{"kp", reachable + 1}, {"trophies", json::object()}}, fresh, true},
        {{{"kp", 1e300}, {"trophies", json::object()}}, fresh, true},
        {{{"kp", json(uint64_t(1) << 63)}, {"trophies", json::object()}}, fresh, true},
        {{{"kp", json(~uint64_t(0))}, {"trophies", json::object()}}, fresh, true},
        {{{"kp", 18446744073709551616.0}, {"trophies", json::object()}}, fresh, true},
    };
    for (const auto& c : cases) {
        // The log length is taken before each case, so "logged" means that loading this case wrote
        // something new.
        const size_t before = log().size();
        settings().set("karma", c.stored);
        karma().initKarma();
        EXPECT_EQ(karma().karma, c.loaded) << c.stored;
        EXPECT_EQ(log().size() > before, c.logged) << c.stored;
    }
    // What is written back after a damaged count is the mended one.
    settings().set("karma", {{"kp", json(uint64_t(1) << 63)}, {"trophies", json::object()}});
    karma().initKarma();
    karma().gainKarmaPoints(5);
    // The mended count starts from 0, so 5 points store 5 rather than 2^63 + 5.
    EXPECT_EQ(stored()["kp"], 5);

    settings().set("karma", kept);
    karma().initKarma();
    EXPECT_TRUE(karma().hasTrophy("GOOD_BOY"));
    EXPECT_FALSE(karma().hasTrophy("SOLVED_PUZZLE"));
    karma().fireTrophyEvent("SOLVED_PUZZLE");
    // The stored count of 4 is carried on, so one more event brings it to 5.
    EXPECT_EQ(stored()["trophies"]["SOLVED_PUZZLE"], 5);
}

}  // namespace
