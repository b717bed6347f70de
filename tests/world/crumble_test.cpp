/*
 * Checks what happens to a tile when a character leaves it. Depending on the tile's colour, the
 * leaver, any crack and a second character standing on it, the tile crumbles, cracks or stays. The
 * tests also count the world steps a fall takes, show a standing character holding a crumbling
 * tile, and check that undo brings back kind, colour, crack and the tile count. Throughout,
 * world.numberOfTiles is compared with breakableNotCrumbling(), so the running count has to agree
 * with a fresh scan of the board.
 */
#include "WorldTestSupport.h"
#include "platform/Clock.h"
#include "platform/Tween.h"
#include "world/Tick.h"
#include "world/UndoMgr.h"

namespace world_test {
namespace {

using T = SquareType;

class Crumble : public WorldTest {
  protected:
    // Undoes everything recorded since the set-up.
    void undoAll() {
        // Each pass undoes one recorded action and runs a world step so it can take effect, for at
        // most 50 passes.
        for (int guard = 0; guard < 50 && !UndoMgr::getInstance().actions.empty(); ++guard) {
            world.undo();
            steps(1);
        }
    }
};

TEST_F(Crumble, ALeftTileReactsToItsColoursAndCracksUnderAnotherCharacter) {
    enum class Outcome { NOTHING, CRACK, CRUMBLE };
    struct Case {
        char tile;
        int leaver;
        bool cracked;
        bool other;
        Outcome outcome;
    };
    // A '1' tile (colour 0) crumbles when character 0 or 2 leaves it, and when character 1 does
    // only if it is already cracked. With another character standing on the tile, it cracks
    // instead. The gray '#' tile and the 'x' exit never react.
    const Case cases[] = {
        {'1', 0, false, false, Outcome::CRUMBLE}, {'1', 1, false, false, Outcome::NOTHING},
        {'1', 2, false, false, Outcome::CRUMBLE}, {'2', 0, false, false, Outcome::NOTHING},
        {'2', 1, false, false, Outcome::CRUMBLE}, {'2', 2, false, false, Outcome::CRUMBLE},
        {'+', 0, false, false, Outcome::CRUMBLE}, {'+', 1, false, false, Outcome::CRUMBLE},
        {'+', 2, false, false, Outcome::CRUMBLE}, {'1', 1, true, false, Outcome::CRUMBLE},
        {'2', 0, true, false, Outcome::CRUMBLE},  {'#', 0, false, false, Outcome::NOTHING},
        {'#', 2, true, false, Outcome::NOTHING},  {'x', 2, false, false, Outcome::NOTHING},
        {'1', 0, false, true, Outcome::CRACK},    {'1', 1, false, true, Outcome::NOTHING},
        {'1', 2, false, true, Outcome::CRACK},    {'2', 1, true, true, Outcome::CRACK},
        {'o', 0, false, false, Outcome::CRUMBLE}, {'B', 1, false, true, Outcome::CRACK},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = emptyRows();
        // The tested square is at column 2 of row 3, with a '+' tile at column 3 for the leaver to
        // land on.
        rows[3] = std::string("..") + c.tile + "+.......";
        buildRows(rows);
        place(c.leaver, 2, 3);
        // The current player is set directly and then given the focus, so the tap moves the
        // leaver.
        world.currentPlayer = c.leaver;
        world.updateForCurrentPlayer();
        // The second character is 2 when the leaver is 0, and 0 otherwise.
        const int other = c.leaver == 0 ? 2 : 0;
        if (c.other) place(other, 2, 3);
        Square& tile = at(2, 3);
        tile.isCracked = c.cracked;
        const int tilesBefore = world.numberOfTiles;
        walk(1, 0);
        ASSERT_EQ(player(c.leaver).x, 3) << c.tile << " left by " << c.leaver;
        const std::string label = std::string(1, c.tile) + " left by " + std::to_string(c.leaver) +
                                  (c.cracked ? " cracked" : "") + (c.other ? " with another" : "");
        switch (c.outcome) {
            case Outcome::NOTHING:
                EXPECT_FALSE(tile.isCrumbling) << label;
                EXPECT_EQ(tile.isCracked, c.cracked) << label;
                EXPECT_EQ(world.numberOfTiles, tilesBefore) << label;
                break;
            case Outcome::CRACK:
                EXPECT_FALSE(tile.isCrumbling) << label;
                EXPECT_TRUE(tile.isCracked) << label;
                EXPECT_EQ(world.numberOfTiles, tilesBefore) << label;
                break;
            case Outcome::CRUMBLE:
                EXPECT_TRUE(tile.isCrumbling) << label;
                EXPECT_EQ(world.numberOfTiles, tilesBefore - 1) << label;
                // A crumble caused by leaving a tile counts as one break in the row.
                EXPECT_EQ(world.tilesBrokenInARow, 1) << label;
                break;
        }
        EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling()) << label;
    }
}

TEST_F(Crumble, ATileFallsInTheThirteenthWorldStepOrTheSeventhWhenCracked) {
    for (const bool cracked : {false, true}) {
        buildRows({"p1", "", "", "", "", "", ""});
        at(0, 0).isCracked = cracked;
        input.generateDirectionTap(1, 0);
        int step = 0;
        // The loop runs at least once, and the move itself takes 17 world steps.
        while (player(0).isMoving || step == 0) {
            steps(1);
            ++step;
        }
        EXPECT_EQ(step, 17);
        // The world step in which the tile was left is the first of its fall.
        const int fallsIn = cracked ? 7 : 13;
        // After the step that ends the move, 12 more steps (6 when cracked) pass with the tile
        // still there; then it is a hole, off the tick list, with exactly one break event at (0,
        // 0).
        for (int counted = 1; counted < fallsIn; ++counted) {
            EXPECT_EQ(at(0, 0).type, T::TILE) << "step " << counted << " cracked " << cracked;
            steps(1);
        }
        EXPECT_EQ(at(0, 0).type, T::NOTHING) << "cracked " << cracked;
        EXPECT_FALSE(at(0, 0).isCrumbling);
        EXPECT_TRUE(Tick::getInstance().subscribers().empty());
        EXPECT_EQ(services->breaks, (std::vector<std::array<int, 2>>{{0, 0}}));
        services->breaks.clear();
    }
}

TEST_F(Crumble, InTheEditorACrumblingTileCountsDownOncePerStep) {
    buildRows({"p1", "", "", "", "", "", ""});
    at(1, 0).startCrumbling();
    // With animations off, the countdown drops once per step: the tile survives 25 steps and falls
    // in the 26th.
    world.doAnimations = false;
    steps(25);
    EXPECT_EQ(at(1, 0).type, T::TILE);
    steps(1);
    EXPECT_EQ(at(1, 0).type, T::NOTHING);
}

TEST_F(Crumble, ATileIsHeldWhileACharacterStandsOnIt) {
    buildRows({"p1", "", "", "", "", "", ""});
    // Character 0 stands on the tile, so its timer stays at 0 and it never falls, while it is no
    // longer counted.
    at(0, 0).startCrumbling();
    steps(20);
    EXPECT_EQ(at(0, 0).type, T::TILE);
    EXPECT_TRUE(at(0, 0).isCrumbling);
    EXPECT_EQ(at(0, 0).crumbleTimer, 0);
    EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling());
}

TEST_F(Crumble, UndoingACrumbleBringsBackKindColourCrackAndCount) {
    buildRows({"p1+", "", "", "", "", "", ""});
    // The cracked start tile falls, taking the count from 3 to 2; undoing the walk must restore
    // all of its state.
    at(0, 0).isCracked = true;
    walk(1, 0);
    settle();
    ASSERT_EQ(at(0, 0).type, T::NOTHING);
    EXPECT_EQ(world.numberOfTiles, 2);
    undoAll();
    EXPECT_EQ(player(0).x, 0);
    EXPECT_EQ(at(0, 0).type, T::TILE);
    EXPECT_EQ(at(0, 0).color, 0);
    EXPECT_TRUE(at(0, 0).isCracked);
    EXPECT_FALSE(at(0, 0).isCrumbling);
    EXPECT_EQ(world.numberOfTiles, 3);
    EXPECT_TRUE(Tick::getInstance().subscribers().empty());
}

TEST_F(Crumble, AnAlreadyCrackedTileStaysCrackedThroughAnUndo) {
    buildRows({"p1", "", "", "", "", "", ""});
    // Character 1 leaves the cracked tile while character 0 stands on it, so it stays cracked
    // instead of crumbling.
    place(1, 0, 0);
    at(0, 0).isCracked = true;
    switchTo(1);
    // Virovave leaves the cracked brown tile while Vud stands on it.
    walk(1, 0);
    EXPECT_TRUE(at(0, 0).isCracked);
    EXPECT_FALSE(at(0, 0).isCrumbling);
    undoAll();
    EXPECT_EQ(player(1).x, 0);
    EXPECT_TRUE(at(0, 0).isCracked);
}

TEST_F(Crumble, ColorizePaintsGraySquaresButOnlyTilesCount) {
    struct Case {
        char square;
        int leaver;
        int tilesAdded;
    };
    // Painting a gray tile with any leaver's colour adds one tile to the count; a gray exit 'X' is
    // painted too, but adds nothing.
    const Case cases[] = {{'#', 0, 1}, {'#', 1, 1}, {'#', 2, 1}, {'X', 0, 0}, {'X', 2, 0}};
    for (const Case& c : cases) {
        std::vector<std::string> rows = emptyRows();
        rows[1] = std::string("..") + c.square + "+......";
        buildRows(rows, {{"special", Constants::SPECMODE_COLORIZE}});
        place(c.leaver, 2, 1);
        world.currentPlayer = c.leaver;
        world.updateForCurrentPlayer();
        const int before = world.numberOfTiles;
        walk(1, 0);
        EXPECT_EQ(at(2, 1).color, c.leaver) << c.square << " left by " << c.leaver;
        EXPECT_EQ(world.numberOfTiles, before + c.tilesAdded) << c.square;
        EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling()) << c.square;
        undoAll();
        // Undo turns the square back to gray and takes the added tile off the count again.
        EXPECT_EQ(at(2, 1).color, Constants::COL_GRAY) << c.square;
        EXPECT_EQ(world.numberOfTiles, before) << c.square;
    }
}

TEST_F(Crumble, AGrayTileCrumblingUnderTheFinalCollapseIsNotCountedWhenPainted) {
    buildRows({"#+", "", "", "", "", "", ""}, {{"special", Constants::SPECMODE_COLORIZE}});
    place(0, 0, 0);
    world.currentPlayer = 0;
    world.updateForCurrentPlayer();
    // The tile is already crumbling when it is painted, so painting must not count it back.
    at(0, 0).startCrumbling();
    walk(1, 0);
    EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling());
}

TEST_F(Crumble, ASecondCrumbleStartNeitherCountsTwiceNorLosesTheFirst) {
    buildRows({"+1+", "", "", "", "", "", ""});
    place(0, 1, 0);
    world.currentPlayer = 0;
    world.updateForCurrentPlayer();
    // The collapse sets the tile under Vud crumbling; it is held while he stands there.
    at(1, 0).startCrumbling();
    steps(20);
    ASSERT_TRUE(at(1, 0).isCrumbling);
    ASSERT_EQ(at(1, 0).crumbleTimer, 0);
    EXPECT_EQ(world.numberOfTiles, 2);
    // The collapse belongs to a step of its own.
    UndoMgr::getInstance().addMilestone();
    // Leaving it starts a second countdown, which the count already knows about.
    walk(1, 0);
    EXPECT_EQ(world.numberOfTiles, 2);
    EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling());
    settle();
    EXPECT_EQ(at(1, 0).type, T::NOTHING);
    EXPECT_EQ(world.numberOfTiles, 2);
    // Undoing the step takes back the second start only: the tile is held again.
    world.undo();
    steps(1);
    EXPECT_EQ(player(0).x, 1);
    EXPECT_EQ(at(1, 0).type, T::TILE);
    EXPECT_TRUE(at(1, 0).isCrumbling);
    EXPECT_EQ(world.numberOfTiles, 2);
    EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling());
}

// A start delayed by 0.5 s checks the square when the delay runs out. After 600 ms the square is
// already a hole, so nothing happens. Once the square is a tile again, the start waits another 600
// ms, and then the count of "p1" drops to 1.
TEST_F(Crumble, ADelayedStartFindsAFallenSquareAndDoesNothing) {
    buildRows({"p1", "", "", "", "", "", ""});
    at(1, 0).startCrumbling(0.5);
    at(1, 0).type = T::NOTHING;
    platform::Clock::advance(600);
    platform::Tween::update();
    EXPECT_FALSE(at(1, 0).isCrumbling);
    at(1, 0).type = T::TILE;
    at(1, 0).startCrumbling(0.5);
    EXPECT_FALSE(at(1, 0).isCrumbling);
    platform::Clock::advance(600);
    platform::Tween::update();
    EXPECT_TRUE(at(1, 0).isCrumbling);
    EXPECT_EQ(world.numberOfTiles, 1);
}

TEST_F(Crumble, BreakingTheLastTileJudgesTheBoardAtOnce) {
    // Leaving the last breakable tile completes the level before that tile falls, and the owner
    // receives one level status of 3.
    buildRows({"pe", "", "", "", "", "", ""});
    walk(1, 0);
    EXPECT_TRUE(world.levelIsComplete);
    EXPECT_EQ(at(0, 0).type, T::TILE);
    EXPECT_EQ(owner.sparks, std::vector<int>{3});
}

TEST_F(Crumble, VudsBreaksAreCountedForTheTooltipsAndUndone) {
    buildRows({"p111", "", "", "", "", "", ""});
    walk(1, 0);
    walk(1, 0);
    EXPECT_EQ(player(0).tilesBroken, 2);
    // eventVudBroke receives the running total after each break, and undo resets the total to 0.
    EXPECT_EQ(services->vudBroke, (std::vector<int>{1, 2}));
    undoAll();
    EXPECT_EQ(player(0).tilesBroken, 0);
}

TEST_F(Crumble, AHoleLeftByACrackedTileMakesACrackedTileWhenFilled) {
    // The colour-0 block at (1, 0) is pushed left into the cracked hole at (0, 0). It fills the
    // hole with a cracked colour-0 tile showing frame 1, and the block becomes inactive.
    buildRows({".+", "", "", "", "", "", ""}, {{"crystals", {{1, 0, false, 0}}}});
    at(0, 0).isCracked = true;
    ASSERT_TRUE(block(0).push(-1, 0));
    steps(20);
    EXPECT_EQ(at(0, 0).type, T::TILE);
    EXPECT_EQ(at(0, 0).color, 0);
    EXPECT_TRUE(at(0, 0).isCracked);
    EXPECT_EQ(at(0, 0).spriteAnimation->getFrame(), 1);
    EXPECT_FALSE(block(0).active);
}

}  // namespace
}  // namespace world_test
