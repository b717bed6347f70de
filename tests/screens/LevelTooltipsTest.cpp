#include <gtest/gtest.h>

#include "LevelScreenFixture.h"
#include "widgets/TooltipManager.h"
#include "world/GameEntity.h"
#include "world/TooltipEvents.h"

namespace {

class LevelTooltips : public LevelScreenFixture {
  protected:
    const std::vector<std::shared_ptr<Tooltip>>& tips() {
        return TooltipManager::getInstance()->tooltips;
    }
    // Shown and not fading out.
    bool shown(size_t i) { return tips()[i]->visible() && tips()[i]->fade == 0; }
    std::string states() {
        std::string s;
        for (size_t i = 0; i < tips().size(); ++i)
            s += shown(i) ? 'S' : '.';
        return s;
    }
    // Steps until tooltip time reaches that many tenths (time events fire on its multiples of 6).
    void runUntilTenth(int tenths) {
        TooltipManager& manager = *TooltipManager::getInstance();
        while (manager.time < tenths * TooltipManager::STEPS_PER_TENTH)
            step(1);
    }
};

TEST_F(LevelTooltips, LevelZeroWalksItsChainAndUndoBringsAHiddenHintBack) {
    setStories(false);
    startLevel(0);
    ASSERT_EQ(tips().size(), 3u);
    EXPECT_EQ(states(), "S..");
    EXPECT_EQ(tips()[0]->alpha(), 0.0);
    step(TooltipManager::START_DELAY + TooltipManager::APPEAR_STEPS);
    EXPECT_EQ(tips()[0]->alpha(), 1.0);

    const std::vector<std::string> moves = solution(0);
    size_t played = 0;
    while (states() == "S.." && played < moves.size())
        playMove(moves[played++]);
    // Something reached column 4, row 1: the first hint goes, the second comes.
    EXPECT_EQ(states(), ".S.");

    // Undone while the first hint still fades out, and once it has gone: either way it is back
    // in full, and the second hint goes.
    for (const int wait : {0, 40}) {
        step(wait);
        EXPECT_EQ(tips()[0]->visible(), wait == 0);
        tap(KEY_BACKSPACE);
        settle();
        step(60);
        EXPECT_EQ(states(), "S..") << wait;
        EXPECT_EQ(tips()[0]->alpha(), 1.0) << wait;
        playMove(moves[played - 1]);
        EXPECT_EQ(states(), ".S.") << wait;
    }

    // The switch to Vuzeve replaces the second hint by the third.
    while (states() == ".S." && played < moves.size())
        playMove(moves[played++]);
    EXPECT_EQ(states(), "..S");
    EXPECT_EQ(world().currentPlayer, 2);
    while (played < moves.size())
        playMove(moves[played++]);
    EXPECT_TRUE(world().levelIsComplete);
    EXPECT_TRUE(tips().empty());
}

TEST_F(LevelTooltips, LevelTwoShowsAndHidesItsHintsOnTime) {
    setStories(false);
    startLevel(2);
    ASSERT_EQ(tips().size(), 4u);
    EXPECT_EQ(states(), "S...");
    TooltipManager& manager = *TooltipManager::getInstance();
    while (manager.time < 40 * TooltipManager::STEPS_PER_TENTH - 1)
        step(1);
    EXPECT_EQ(states(), "S...");
    step(1);
    EXPECT_EQ(states(), "SS..");
    runUntilTenth(60);
    EXPECT_EQ(states(), "SSS.");
    runUntilTenth(120);
    EXPECT_EQ(states(), "....");
    runUntilTenth(250);
    EXPECT_EQ(states(), "...S");
    EXPECT_EQ(tips()[3]->text, "Undo (Backspace)");
}

TEST_F(LevelTooltips, LevelOneHintsFollowTimeAndTheFirstArrivalOnTheTopRow) {
    setStories(false);
    startLevel(1);
    ASSERT_EQ(tips().size(), 3u);
    EXPECT_EQ(states(), ".S.");
    runUntilTenth(40);
    EXPECT_EQ(states(), "SS.");
    TooltipEvents::get().eventTouch(1, 0);
    EXPECT_EQ(states(), "S.S");
    runUntilTenth(120);
    EXPECT_EQ(states(), "..S");
}

TEST_F(LevelTooltips, LevelNineHintGoesWhenTwoCharactersMeetOnItsSquare) {
    setStories(false);
    startLevel(9);
    ASSERT_EQ(tips().size(), 1u);
    EXPECT_EQ(states(), "S");
    const std::vector<std::string> moves = solution(9);
    size_t played = 0;
    while (states() == "S" && played < moves.size())
        playMove(moves[played++]);
    ASSERT_EQ(states(), ".");
    int onSquare = 0;
    for (int i = 0; i < 3; ++i) {
        const GameEntity& who = *world().players[static_cast<size_t>(i)];
        if (who.active && who.x == 2 && who.y == 1) ++onSquare;
    }
    EXPECT_EQ(onSquare, 2);
}

TEST_F(LevelTooltips, LevelFortyOneHandsTheOrbHintOnAndTakesItOffAtTheTransfer) {
    setStories(false);
    startLevel(41);
    ASSERT_EQ(tips().size(), 2u);
    EXPECT_EQ(states(), "S.");
    TooltipEvents::get().eventTouch(2, 3);
    EXPECT_EQ(states(), ".S");
    TooltipEvents::get().eventOrbTransfer();
    EXPECT_EQ(states(), "..");
}

}  // namespace
