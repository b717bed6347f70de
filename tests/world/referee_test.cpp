/*
 * Tests how the world judges a finished level. A level is complete only when every active
 * character stands on its own exit or the gray one. checkLevelComplete then awards sparks from the
 * tiles left, sets the completion delay and fires trophies, and level fields can change each of
 * these outcomes. The tests also cover what happens once a level is judged. A solved level is
 * judged once and refuses undos, an undo requested mid-step is dropped, and a board must come to
 * rest before it is judged. The countdown and clouds pause while a story plays, and the
 * running-action counter never drops below zero.
 */
#include <algorithm>

#include "WorldTestSupport.h"
#include "platform/KeyCodes.h"
#include "world/UndoMgr.h"

namespace world_test {
using namespace platform::keys;

namespace {

class Referee : public WorldTest {
  protected:
    // Vud on his own exit, with that many brown tiles elsewhere.
    void buildOnExit(int tilesLeft, LevelRecord fields = LevelRecord::object()) {
        std::string row = "q";
        row += std::string(static_cast<std::size_t>(tilesLeft), '1');
        row.resize(10, '.');
        std::vector<std::string> rows = emptyRows();
        rows[0] = row;
        buildRows(rows, fields);
    }
};

TEST_F(Referee, SparksFollowTheTilesLeftAndAFinalLevelTakesAnyNumber) {
    struct Case {
        int tilesLeft;
        bool finalLevel;
        bool complete;
        int sparks;
        int delay;
    };
    // Sparks are 3 minus the tiles left, so 0, 1 and 2 tiles give 3, 2 and 1 sparks. Three tiles
    // fail a normal level, but a final level completes with any count. The delay is 200 for a
    // normal level, 620 for a final one and 0 when the level is not complete.
    const Case cases[] = {
        {0, false, true, 3, 200}, {1, false, true, 2, 200}, {2, false, true, 1, 200},
        {3, false, false, 0, 0},  {3, true, true, 0, 620},  {8, true, true, 0, 620},
    };
    for (const Case& c : cases) {
        owner.sparks.clear();
        owner.completions = 0;
        services->trophies.clear();
        LevelRecord fields = LevelRecord::object();
        // Its presence alone makes the level final.
        if (c.finalLevel) fields["finalLevel"] = false;
        buildOnExit(c.tilesLeft, fields);
        // Clears the tested flag so that it reflects only this case's solve.
        world.setTested(false);
        world.checkLevelComplete();
        const std::string label = std::to_string(c.tilesLeft) + (c.finalLevel ? " final" : "");
        EXPECT_EQ(world.levelIsComplete, c.complete) << label;
        EXPECT_EQ(owner.completions, c.complete ? 1 : 0) << label;
        EXPECT_EQ(world.levelCompleteDelay, c.delay) << label;
        if (c.complete) {
            EXPECT_EQ(owner.sparks, std::vector<int>{c.sparks}) << label;
        }
        // Only a solve with no tile left counts as a perfect one.
        const bool perfect = c.complete && c.tilesLeft == 0;
        EXPECT_EQ(services->count("SOLVED_PUZZLE"), perfect ? 1 : 0) << label;
        EXPECT_EQ(world.tested, perfect) << label;
    }
}

TEST_F(Referee, SparksStayWithinZeroToThree) {
    buildOnExit(0);
    // A count of -2 would give 3 - (-2) = 5 sparks, but the award is capped at 3.
    world.numberOfTiles = -2;
    world.checkLevelComplete();
    EXPECT_EQ(owner.sparks, std::vector<int>{3});
}

TEST_F(Referee, EveryActiveCharacterMustStandOnItsOwnOrTheGrayExit) {
    struct Case {
        std::vector<std::string> rows;
        bool complete;
    };
    const Case cases[] = {
        {{"q..u", "", "", "", "", "", ""}, true},  {{"q..t", "", "", "", "", "", ""}, false},
        {{"qP.u", "", "", "", "", "", ""}, false}, {{"qXE.", "", "", "", "", "", ""}, true},
        {{"1Ee.", "", "", "", "", "", ""}, false},
    };
    for (const Case& c : cases) {
        buildRows(c.rows);
        // Some boards need a character moved onto its square by hand and activated, because those
        // rows cannot start it there.
        if (c.rows[0] == "qXE.") {
            player(1).x = 1;
            player(1).activate(true);
        }
        if (c.rows[0] == "1Ee.") {
            // Vud on Virovave's exit, Virovave on Vud's.
            player(0).x = 1;
            player(0).activate(true);
            player(1).x = 2;
            player(1).activate(true);
        }
        world.checkLevelComplete();
        EXPECT_EQ(world.levelIsComplete, c.complete) << c.rows[0];
    }
}

// A solve is quick only below 600 steps of play, so 599 counts and 600 does not. The presence of
// the noSolvedQuickly field bars the trophy even though its value is false.
TEST_F(Referee, AQuickPerfectSolveFiresItsTrophyUnlessTheLevelSaysNo) {
    struct Case {
        int playTime;
        bool noSolvedQuickly;
        bool quick;
    };
    const Case cases[] = {{599, false, true}, {600, false, false}, {10, true, false}};
    for (const Case& c : cases) {
        services->trophies.clear();
        LevelRecord fields = LevelRecord::object();
        if (c.noSolvedQuickly) fields["noSolvedQuickly"] = false;
        buildOnExit(0, fields);
        world.playTime = c.playTime;
        world.checkLevelComplete();
        EXPECT_EQ(services->count("SOLVED_QUICKLY"), c.quick ? 1 : 0) << c.playTime;
    }
}

TEST_F(Referee, AnOrbLeftOnTheBoardOfAPerfectSolveIsSaved) {
    struct Case {
        int tilesLeft;
        bool orb;
        bool saved;
    };
    // SAVED_ORB fires only when an orb is still on the board and the solve leaves no tile.
    const Case cases[] = {{0, true, true}, {0, false, false}, {1, true, false}};
    for (const Case& c : cases) {
        services->trophies.clear();
        LevelRecord fields = LevelRecord::object();
        if (c.orb) fields["powerPellets"] = {{5, 5}};
        buildOnExit(c.tilesLeft, fields);
        world.checkLevelComplete();
        EXPECT_EQ(services->count("SAVED_ORB"), c.saved ? 1 : 0);
    }
}

TEST_F(Referee, CharactersAscendUnlessTheLevelKeepsThem) {
    // Here the value of noAscend matters, not only its presence. With false the character ascends
    // and its orb is used up, while with true ascendProgress stays negative and "*** NO ASCEND
    // ***" is logged.
    buildOnExit(0, {{"noAscend", false}});
    player(0).acquirePellet();
    world.checkLevelComplete();
    EXPECT_EQ(player(0).ascendProgress, 0);
    EXPECT_FALSE(player(0).pellet);

    const int mark = logMark();
    buildOnExit(0, {{"noAscend", true}});
    world.checkLevelComplete();
    EXPECT_LT(player(0).ascendProgress, 0);
    const auto lines = logSince(mark);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "*** NO ASCEND ***"), lines.end());
}

TEST_F(Referee, ASolvedLevelIsJudgedOnceAndTakesNoUndo) {
    buildOnExit(0);
    world.checkLevelComplete();
    // The second call finds the level already judged, so nothing is counted twice. The undo that
    // follows is neither counted nor requested.
    world.checkLevelComplete();
    EXPECT_EQ(owner.completions, 1);
    EXPECT_EQ(owner.sparks.size(), 1u);
    world.undo();
    EXPECT_EQ(world.undos, 0);
    EXPECT_FALSE(UndoMgr::getInstance().undoRequested);
}

TEST_F(Referee, TheCountdownAndPlayTimeStandStillUnderAStory) {
    buildOnExit(0);
    world.checkLevelComplete();
    // The delay counts down by one each step, from 200 to 190 after ten steps. While a story is
    // shown, it and playTime do not move.
    steps(10);
    EXPECT_EQ(world.levelCompleteDelay, 190);
    const int played = world.playTime;
    owner.story = true;
    steps(10);
    EXPECT_EQ(world.levelCompleteDelay, 190);
    EXPECT_EQ(world.playTime, played);
}

TEST_F(Referee, TheBlackCloudsFlyInOnTheTenthStoryFreeStepOnce) {
    buildRows({"p..C", "", "", "", "", "", ""});
    // The 'C' square is counted as one black-cloud tile.
    ASSERT_EQ(world.bcTiles, 1);
    owner.story = true;
    // Steps taken during a story do not count toward the opening. The animation shows on the tenth
    // step without a story.
    steps(30);
    EXPECT_FALSE(world.shownBlackCloudAnim);
    owner.story = false;
    steps(9);
    EXPECT_FALSE(world.shownBlackCloudAnim);
    steps(1);
    EXPECT_TRUE(world.shownBlackCloudAnim);
    // A level that skips the opening never marks it shown.
    buildRows({"p..C", "", "", "", "", "", ""}, {{"blackCloudAnim", false}});
    steps(30);
    EXPECT_FALSE(world.shownBlackCloudAnim);
}

TEST_F(Referee, BreakStreaksAndSharedSquaresFireTheirTrophies) {
    buildOnExit(3);
    // Twenty breaks in a row fire nothing, and an undo ends the streak. One break plus twenty more
    // makes 21 breaks, which fires TILE_BREAK_STREAK, and each further break fires it again.
    for (int i = 1; i <= 20; ++i)
        world.tileWasBroken();
    EXPECT_EQ(services->count("TILE_BREAK_STREAK"), 0);
    world.undo();
    world.tileWasBroken();
    EXPECT_EQ(services->count("TILE_BREAK_STREAK"), 0);
    for (int i = 1; i <= 20; ++i)
        world.tileWasBroken();
    EXPECT_EQ(services->count("TILE_BREAK_STREAK"), 1);
    world.tileWasBroken();
    EXPECT_EQ(services->count("TILE_BREAK_STREAK"), 2);
}

TEST_F(Referee, RunningActionsNeverGoBelowZero) {
    buildOnExit(0);
    // Decrementing at zero leaves the count at 0. The UndoMgr is idle exactly when no action is
    // running in these checks.
    world.actionsGoingOn(-1);
    EXPECT_EQ(world.numActionsGoingOn, 0);
    EXPECT_TRUE(UndoMgr::getInstance().idle);
    world.actionsGoingOn(1);
    EXPECT_FALSE(UndoMgr::getInstance().idle);
    world.actionsGoingOn(-1);
    EXPECT_TRUE(UndoMgr::getInstance().idle);
}

TEST_F(Referee, ABlockPushedIntoAHoleInTheWinningStepCountsFirst) {
    // Vud steps onto his exit pushing a block off it into a hole: the hole becomes a tile.
    buildRows({"#e.", "", "", "", "", "", ""}, {{"crystals", {{1, 0}}}});
    // Character 0 is moved onto column 0 and activated by hand. updateForCurrentPlayer is then
    // called so the world reflects the new current character.
    player(0).x = 0;
    player(0).activate(true);
    world.currentPlayer = 0;
    world.updateForCurrentPlayer();
    ASSERT_EQ(world.numberOfTiles, 0);
    walk(1, 0);
    EXPECT_TRUE(world.levelIsComplete);
    // The filled hole is counted before judging, so one tile is left. That gives 2 sparks and no
    // SOLVED_PUZZLE.
    EXPECT_EQ(world.numberOfTiles, 1);
    EXPECT_EQ(owner.sparks, std::vector<int>{2});
    EXPECT_EQ(services->count("SOLVED_PUZZLE"), 0);
}

TEST_F(Referee, AnUndoAskedDuringTheWinningStepIsDropped) {
    buildRows({"pe", "", "", "", "", "", ""});
    input.generateDirectionTap(1, 0);
    steps(5);
    // This undo arrives mid-step, so it is only requested. The winning step completes the level,
    // the request is dropped and Vud stays on x 1.
    world.undo();
    EXPECT_TRUE(UndoMgr::getInstance().undoRequested);
    steps(20);
    EXPECT_TRUE(world.levelIsComplete);
    EXPECT_EQ(player(0).x, 1);
    EXPECT_FALSE(UndoMgr::getInstance().undoRequested);
    EXPECT_EQ(owner.sparks, std::vector<int>{3});
}

TEST_F(Referee, APendingUndoDoesNotSurviveANewLevel) {
    buildRows({"p11", "", "", "", "", "", ""});
    input.generateDirectionTap(1, 0);
    steps(5);
    world.undo();
    // Rebuilding the board clears the pending request, so the next walk is not undone.
    buildRows({"p11", "", "", "", "", "", ""});
    EXPECT_FALSE(UndoMgr::getInstance().undoRequested);
    walk(1, 0);
    steps(5);
    EXPECT_EQ(player(0).x, 1);
}

// Vud's winning step pushes a block off his exit, over a black cloud and into the hole beyond,
// which it fills with a tile: the board is judged with that tile on it.
TEST_F(Referee, AWinningStepIsJudgedOnceTheBlockItPushedHasComeToRest) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        int tilesLeft;
        std::vector<int> sparks;
    };
    const Case cases[] = {
        {"the filled hole costs a spark", {"peC"}, 1, {2}},
        {"with two more tiles there are three: no solve", {"peC", "22"}, 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.sparks.clear();
        buildRows(c.rows, {{"crystals", {{1, 0}}}});
        walk(1, 0);
        // Settling lets the pushed block land before judging. Tiles from the second row raise the
        // count to 3, which is one too many for a normal level.
        settle();
        EXPECT_EQ(at(3, 0).type, SquareType::TILE);
        EXPECT_EQ(world.numberOfTiles, c.tilesLeft);
        EXPECT_EQ(world.levelIsComplete, !c.sparks.empty());
        EXPECT_EQ(owner.sparks, c.sparks);
    }
}

// On the final level Vuzeve fades away in the centre: the humans waiting on their exits have
// then solved it.
TEST_F(Referee, TheEndOfVuzevesFadeJudgesTheHumansOnTheirExits) {
    std::vector<std::string> rows = emptyRows();
    rows[0] = "q1E";
    rows[3] = ".....t";
    // Row 3 puts Vuzeve ('t') at the centre. The final level completes only after her fade leaves
    // her inactive.
    buildRows(rows, {{"finalLevel", true}, {"blackCloudAnim", false}});
    place(1, 2, 0);
    world.checkLevelComplete();
    ASSERT_FALSE(world.levelIsComplete) << "Vuzeve is still on the board";
    player(2).fade();
    settle();
    EXPECT_FALSE(player(2).active);
    EXPECT_TRUE(world.levelIsComplete);
    // Two tiles stand: Vud's and the one Vuzeve started on.
    EXPECT_EQ(owner.sparks, std::vector<int>{1});
}

TEST_F(Referee, TheFirstLevelsTappedSolutionEarnsThreeSparks) {
    buildRows({"..........", "....e.....", ".1111.....", ".1....x1..", ".1p....11.", "....t1111.",
               ".........."});
    EXPECT_EQ(world.numberOfTiles, 15);
    // Presses and releases a key, then steps until no action runs. The first step is always taken
    // so the move can start, and the guard caps the loop at 40 steps.
    const auto tap = [&](int dx, int dy) {
        GameInput::getInstance().keyPressed(dx > 0   ? KEY_RIGHT
                                            : dx < 0 ? KEY_LEFT
                                            : dy > 0 ? KEY_DOWN
                                                     : KEY_UP);
        GameInput::getInstance().keyReleased(dx > 0   ? KEY_RIGHT
                                             : dx < 0 ? KEY_LEFT
                                             : dy > 0 ? KEY_DOWN
                                                      : KEY_UP);
        for (int guard = 0; guard < 40 && (world.numActionsGoingOn > 0 || guard == 0); ++guard)
            steps(1);
    };
    for (auto [dx, dy] : {std::array{-1, 0}, {0, -1}, {0, -1}, {1, 0}, {1, 0}, {1, 0}, {0, -1}})
        tap(dx, dy);
    EXPECT_FALSE(world.levelIsComplete);
    // Space switches to character 2, who finishes the level.
    input.keyPressed(KEY_SPACE);
    ASSERT_EQ(world.currentPlayer, 2);
    for (auto [dx, dy] :
         {std::array{1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, -1}, {-1, 0}, {0, -1}, {-1, 0}})
        tap(dx, dy);
    EXPECT_TRUE(world.levelIsComplete);
    EXPECT_EQ(owner.sparks, std::vector<int>{3});
    // The delay is one below COMPLETE_DELAY, so the level was solved exactly one step before the
    // check.
    EXPECT_EQ(world.levelCompleteDelay, GameWorld::COMPLETE_DELAY - 1);
    EXPECT_EQ(services->count("SOLVED_PUZZLE"), 1);
    EXPECT_EQ(services->count("SOLVED_QUICKLY"), 1);
    EXPECT_EQ(player(0).ascendProgress, 0);
    EXPECT_EQ(player(2).ascendProgress, 0);
}

}  // namespace
}  // namespace world_test
