/*
 * Tests how characters and blocks move. It covers pushes of block rows, block slides over clouds,
 * holes filled by blocks, jumps and diagonal steps that spend an orb, and the one-way, mirror, ice
 * and float special modes. Each test builds a small board from row strings and drives the world
 * through the Moves helpers or raw input taps. It then checks positions, facing, numActionsGoingOn
 * (the count of running actions) and what undo brings back. Several tests count world steps, and
 * walking one square takes 17 of them.
 */
#include "WorldTestSupport.h"
#include "platform/KeyCodes.h"
#include "world/UndoMgr.h"

namespace world_test {
using namespace platform::keys;

namespace {

using T = SquareType;

class Moves : public WorldTest {
  protected:
    // Tries one move of the current character with or without its power.
    void move(int dx, int dy, bool power = false) {
        input.useSpecialPowerPressed = power;
        walk(dx, dy);
        // The power flag is cleared again so that it cannot carry over into the next move.
        input.useSpecialPowerPressed = false;
    }
    std::array<int, 2> where(const GameEntity& entity) const { return {entity.x, entity.y}; }
    void undoAll() {
        // The loop steps once after each undo so the world applies it. The guard of 50 stops the
        // loop if the undo records never empty.
        for (int guard = 0; guard < 50 && !UndoMgr::getInstance().actions.empty(); ++guard) {
            world.undo();
            steps(1);
        }
    }
};

TEST_F(Moves, PushesMoveRowsOfBlocksOrNothingAtAll) {
    struct Case {
        std::string row;
        nlohmann::json crystals;
        int vudEndsAt;
        std::vector<int> blocksEndAt;
    };
    // Worked example: in "p+++......" with one block at column 1, Vud moves to 1 and the block
    // moves to 2. In "p++P......" the blocks at 1 and 2 meet a character, so nothing moves.
    const Case cases[] = {
        {"p+++......", {{1, 0}}, 1, {2}},
        {"p+++......", {{1, 0}, {2, 0}}, 1, {2, 3}},
        {"p++++.....", {{1, 0}, {2, 0}, {3, 0}}, 1, {2, 3, 4}},
        {"p+x.......", {{1, 0}}, 1, {2}},
        // Against the board's edge, a character, or a row whose last block cannot move.
        {"........p+", {{9, 0}}, 8, {9}},
        {".......p++", {{8, 0}, {9, 0}}, 7, {8, 9}},
        {"p++P......", {{1, 0}, {2, 0}}, 0, {1, 2}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = emptyRows();
        rows[0] = c.row;
        buildRows(rows, {{"crystals", c.crystals}});
        // Vud starts facing left, which shows that even a refused push turns him to face right.
        player(0).dx = -1;
        move(1, 0);
        EXPECT_EQ(player(0).x, c.vudEndsAt) << c.row;
        EXPECT_EQ(player(0).dx, 1) << c.row;
        for (std::size_t i = 0; i < c.blocksEndAt.size(); ++i)
            EXPECT_EQ(block(static_cast<int>(i)).x, c.blocksEndAt[i]) << c.row << " block " << i;
        // No action is left running, whether or not the move happened.
        EXPECT_EQ(world.numActionsGoingOn, 0) << c.row;
    }
}

TEST_F(Moves, ABlockIsNotPushedOntoACharacterArrivingThere) {
    buildRows({"p+.t", "...+", "", "", "", "", ""}, {{"crystals", {{1, 0}}}});
    at(2, 0).type = T::TILE;
    at(2, 0).color = 2;
    // The tile at column 2 is reserved for player 2's arrival, so the block in front of Vud has
    // nowhere to go and the whole push is refused.
    at(2, 0).entityComing(player(2));
    move(1, 0);
    EXPECT_EQ(player(0).x, 0);
    EXPECT_EQ(block(0).x, 1);
}

TEST_F(Moves, EveryBlockOfARowPlaysAndCountsItsOwnSlide) {
    buildRows({"p+++++....", "", "", "", "", "", ""}, {{"crystals", {{1, 0}, {2, 0}, {3, 0}}}});
    input.generateDirectionTap(1, 0);
    steps(1);
    // One step after the tap, four actions are running: Vud's walk and one slide per block.
    EXPECT_EQ(world.numActionsGoingOn, 4);
    EXPECT_TRUE(block(0).isMoving && block(1).isMoving && block(2).isMoving);
    steps(20);
    EXPECT_EQ(world.numActionsGoingOn, 0);
}

TEST_F(Moves, BlocksSlideOverCloudsAndStopOnTheFirstOtherSquare) {
    struct Case {
        std::string row;
        int blockEndsAt;
    };
    // Worked example: in "p+cCc+....", the block pushed to column 2 slides over columns 2 to 4 and
    // stops on column 5. In "p+ccc....." it stops at the hole in column 5.
    const Case cases[] = {
        {"p+cCc+....", 5},
        {"p+cccccccc", 9},
        {"p+cc+P....", 4},
        {"p+ccc.....", 5},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = emptyRows();
        rows[0] = c.row;
        buildRows(rows, {{"crystals", {{1, 0}}}});
        move(1, 0);
        settle();
        EXPECT_EQ(block(0).x, c.blockEndsAt) << c.row;
        EXPECT_EQ(world.numActionsGoingOn, 0) << c.row;
    }
    // One undo brings the push, the slide and the drop back together.
    undoAll();
    // These undos follow the last case, where the block filled the hole at column 5.
    EXPECT_EQ(block(0).x, 1);
    EXPECT_TRUE(block(0).active);
    EXPECT_EQ(at(5, 0).type, T::NOTHING);
    EXPECT_EQ(player(0).x, 0);
}

TEST_F(Moves, ABlockFillsAHoleWithATileOfItsKind) {
    struct Case {
        nlohmann::json crystal;
        T kind;
        int color;
        int tilesAdded;
    };
    // A crystal entry is column, row, an optional bomb flag and an optional colour. Without a
    // colour the block comes out with colour 2.
    const Case cases[] = {
        {{1, 0, false, 0}, T::TILE, 0, 1},
        {{1, 0, false, 1}, T::TILE, 1, 1},
        {{1, 0}, T::TILE, 2, 1},
        {{1, 0, true, 1}, T::LIGHT_BOMB, 1, 1},
        // A gray block makes a tile that cannot break, so there is no tile more to count.
        {{1, 0, false, 3}, T::TILE, 3, 0},
    };
    for (const Case& c : cases) {
        buildRows({"p#.", "", "", "", "", "", ""}, {{"crystals", {c.crystal}}});
        const int before = world.numberOfTiles;
        move(1, 0);
        Square& filled = at(2, 0);
        EXPECT_EQ(filled.type, c.kind) << c.crystal.dump();
        EXPECT_EQ(filled.color, c.color) << c.crystal.dump();
        EXPECT_FALSE(block(0).active);
        // Worked example: Vud's step removes one tile while a breakable new tile adds one, so the
        // total stays the same. A gray tile adds none, so the total drops by one.
        EXPECT_EQ(world.numberOfTiles - before, c.tilesAdded - 1) << c.crystal.dump();
        EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling()) << c.crystal.dump();
        settle();
        undoAll();
        EXPECT_EQ(filled.type, T::NOTHING) << c.crystal.dump();
        // A hole restored by undo has colour -1.
        EXPECT_EQ(filled.color, -1);
        EXPECT_TRUE(block(0).active);
        EXPECT_EQ(world.numberOfTiles, before) << c.crystal.dump();
    }
}

TEST_F(Moves, ABlockOnAnExitJustStandsThere) {
    buildRows({"p+x+", "", "", "", "", "", ""}, {{"crystals", {{1, 0}}}});
    move(1, 0);
    settle();
    EXPECT_EQ(block(0).x, 2);
    EXPECT_TRUE(block(0).active);
    EXPECT_EQ(at(2, 0).type, T::EXIT);
}

TEST_F(Moves, JumpsAndDiagonalStepsSpendTheOrb) {
    struct Case {
        std::vector<std::string> rows;
        int color;
        int mode;
        nlohmann::json crystals;
        std::array<int, 2> endsAt;
        bool orbSpent;
    };
    const nlohmann::json none = nlohmann::json::array();
    // The mode field 2 selects Far jump, where Vud clears two squares and lands on the third.
    const Case cases[] = {
        // Vud jumps over a hole, a cloud and a character; three squares in Far jump mode.
        {{"p.1+"}, 0, 0, none, {2, 0}, true},
        {{"pC1+"}, 0, 0, none, {2, 0}, true},
        {{"pc1+"}, 0, 0, none, {2, 0}, true},
        {{"pt1+"}, 0, 0, none, {2, 0}, true},
        {{"p..1"}, 0, 2, none, {3, 0}, true},
        // A block on a square jumped over or landed on prevents the jump.
        {{"p+1+"}, 0, 0, {{1, 0}}, {0, 0}, false},
        {{"p++1"}, 0, 0, {{2, 0}}, {0, 0}, false},
        {{"p++1"}, 0, 2, {{2, 0}}, {0, 0}, false},
        {{"p.."}, 0, 0, none, {0, 0}, false},
        {{"p."}, 0, 2, none, {0, 0}, false},
        // Virovave steps diagonally: right turns to up-right.
        {{"..2", ".P+"}, 1, 0, none, {2, 0}, true},
        {{"..2", ".P+"}, 1, 0, {{2, 1}}, {2, 0}, true},
        {{".+2", ".P+"}, 1, 0, {{2, 1}, {1, 0}}, {1, 1}, false},
        {{".++", ".P+"}, 1, 0, {{2, 1}, {2, 0}}, {1, 1}, false},
        {{"..x", ".P."}, 1, 0, none, {2, 0}, true},
        // Vuzeve has no power and keeps her orb.
        {{"t+"}, 2, 0, none, {1, 0}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = c.rows;
        rows.resize(7);
        buildRows(rows, {{"special", c.mode}, {"crystals", c.crystals}});
        world.currentPlayer = c.color;
        world.updateForCurrentPlayer();
        GameEntityPlayer& character = player(c.color);
        // Each case gives the character an orb first, so orbSpent tells whether the move used it.
        character.acquirePellet();
        input.generateDirectionTap(1, 0);
        // The power flag covers only the step that starts the move.
        input.useSpecialPowerPressed = true;
        steps(1);
        input.useSpecialPowerPressed = false;
        // The mid-move checks run only when the move starts. Colour 0 is Vud, who must be airborne
        // while jumping.
        const bool started = character.isMoving;
        if (started) {
            EXPECT_EQ(character.pellet, !c.orbSpent) << c.rows[0];
            if (c.color == 0) {
                EXPECT_TRUE(character.jumping) << c.rows[0];
                EXPECT_GT(character.height(), 0) << c.rows[0];
            }
        }
        settle();
        // Refused cases end at the start square with the orb kept.
        EXPECT_EQ(where(character), c.endsAt) << c.rows[0] << " / " << c.rows[1];
        EXPECT_EQ(character.pellet, !c.orbSpent) << c.rows[0];
        // With two or more blocks, block 0 must stay at its listed column, showing that the
        // refused move pushed nothing.
        if (c.crystals.size() > 1) {
            EXPECT_EQ(block(0).x, c.crystals[0][0].get<int>());
        }
    }
}

TEST_F(Moves, ThePowerKeyWithoutAnOrbOnlyTurns) {
    buildRows({"p1", "", "", "", "", "", ""});
    player(0).dx = -1;
    move(1, 0, true);
    EXPECT_EQ(player(0).x, 0);
    EXPECT_EQ(player(0).dx, 1);
    EXPECT_EQ(world.numActionsGoingOn, 0);
}

TEST_F(Moves, OneWayStopsVudGoingRightAndVirovaveGoingLeft) {
    buildRows({"", ".1p1", ".2P2", "", "", "", ""}, {{"special", Constants::SPECMODE_ONE_WAY}});
    player(0).dx = 0;
    player(0).dy = 1;
    move(1, 0);
    // Going right is refused without even turning Vud, unlike a blocked push.
    EXPECT_EQ(where(player(0)), (std::array{2, 1}));
    EXPECT_EQ(player(0).dx, 0);
    move(-1, 0);
    EXPECT_EQ(where(player(0)), (std::array{1, 1}));
    switchTo(1);
    move(-1, 0);
    EXPECT_EQ(where(player(1)), (std::array{2, 2}));
    move(1, 0);
    EXPECT_EQ(where(player(1)), (std::array{3, 2}));
}

TEST_F(Moves, MirrorMovesMirrorTheOtherHumansStep) {
    buildRows({"", ".#p#", ".#P.", "....t#", "", "", ""},
              {{"special", Constants::SPECMODE_MIRROR_MOVE}});
    // Gray starting squares, so that nobody's way breaks behind them.
    for (const auto [column, row] : {std::array{2, 1}, std::array{2, 2}, std::array{4, 3}})
        at(column, row).color = Constants::COL_GRAY;
    // Rerun after the colours were edited by hand.
    world.setupLevelResources();
    move(-1, 0);
    EXPECT_EQ(where(player(0)), (std::array{1, 1}));
    // Virovave's mirrored step to the right is refused: she only turns.
    EXPECT_EQ(where(player(1)), (std::array{2, 2}));
    // The refused mirror step still turns Virovave to face right, the mirror of Vud's left step.
    EXPECT_EQ(player(1).dx, 1);
    move(1, 0);
    EXPECT_EQ(where(player(0)), (std::array{2, 1}));
    // Vud's step right is mirrored as Virovave's step left, from column 2 to 1.
    EXPECT_EQ(where(player(1)), (std::array{1, 2}));
    // Vuzeve's steps are not mirrored.
    switchTo(2);
    move(1, 0);
    EXPECT_EQ(where(player(2)), (std::array{5, 3}));
    EXPECT_EQ(where(player(0)), (std::array{2, 1}));
}

TEST_F(Moves, MirrorMovesSkipAnAbsentOrWalkingPartner) {
    // Virovave is absent; her mirrored step from (0, 0) would lead onto a tile.
    buildRows({"++", ".1p1", "", "", "", "", ""}, {{"special", Constants::SPECMODE_MIRROR_MOVE}});
    ASSERT_FALSE(player(1).active);
    move(-1, 0);
    EXPECT_EQ(player(0).x, 1);
    EXPECT_FALSE(player(1).isMoving);
    EXPECT_EQ(world.numActionsGoingOn, 0);
    // Moving Vud alone must leave no pending undo work.
    EXPECT_TRUE(UndoMgr::getInstance().idle);

    // Virovave walks alone (Vud's mirrored step meets a hole), then Vud starts while she walks.
    buildRows({"", "..p1", ".2P2", "", "", "", ""}, {{"special", Constants::SPECMODE_MIRROR_MOVE}});
    switchTo(1);
    input.generateDirectionTap(1, 0);
    steps(5);
    ASSERT_TRUE(player(1).isMoving);
    ASSERT_FALSE(player(0).isMoving);
    switchTo(0);
    input.generateDirectionTap(1, 0);
    steps(1);
    EXPECT_TRUE(player(0).isMoving);
    settle();
    // Vud's step was not mirrored onto the walking Virovave, so each ends where his or her own
    // step led.
    EXPECT_EQ(where(player(1)), (std::array{3, 2}));
    EXPECT_EQ(where(player(0)), (std::array{3, 1}));
    EXPECT_EQ(world.numActionsGoingOn, 0);
}

TEST_F(Moves, IceCarriesACharacterToTheFirstSquareBeyondIt) {
    struct Case {
        std::string row;
        int endsAt;
    };
    const Case cases[] = {
        {"pccc1.....", 4},
        {"pc1.......", 2},
        // Ice running to the board's edge, or ending before a square nobody may enter, is
        // refused at once.
        {"pccccccccc", 0},
        {"pcc.1.....", 0},
        {"pccC1.....", 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = emptyRows();
        rows[0] = c.row;
        buildRows(rows, {{"special", Constants::SPECMODE_ICE}});
        move(1, 0);
        EXPECT_EQ(player(0).x, c.endsAt) << c.row;
        EXPECT_EQ(world.numActionsGoingOn, 0) << c.row;
    }
    // The whole slide is one step to undo.
    buildRows({"pccc1.....", "", "", "", "", "", ""}, {{"special", Constants::SPECMODE_ICE}});
    input.generateDirectionTap(1, 0);
    steps(1);
    int busySteps = 0;
    while (world.numActionsGoingOn > 0) {
        EXPECT_EQ(world.numActionsGoingOn, 1);
        steps(1);
        ++busySteps;
    }
    // Worked example: the first step starts a four-square slide, and 4 × 17 steps less that first
    // one leaves 67 steps. Exactly one action runs throughout.
    EXPECT_EQ(busySteps, 4 * 17 - 1);
    world.undo();
    steps(1);
    EXPECT_EQ(player(0).x, 0);
}

TEST_F(Moves, VuzeveFloatLetsEveryoneOverTheHoles) {
    buildRows({"p..1", "", "", "", "", "", ""}, {{"special", Constants::SPECMODE_VUZEVE_FLOAT}});
    move(1, 0);
    move(1, 0);
    move(1, 0);
    // Under float, the holes at columns 1 and 2 can be walked over, so three taps reach column 3.
    EXPECT_EQ(player(0).x, 3);
}

TEST_F(Moves, NobodyMovesInTheEditorOrAfterTheSolve) {
    buildRows({"p1", "", "", "", "", "", ""});
    services->editor = true;
    move(1, 0);
    EXPECT_EQ(player(0).x, 0);
    services->editor = false;
    world.levelIsComplete = true;
    // A completed level blocks moves just as the editor flag does.
    move(1, 0);
    EXPECT_EQ(player(0).x, 0);
}

TEST_F(Moves, AHeldDirectionKeepsWalkingUntilReleased) {
    buildRows({"p11111", "", "", "", "", "", ""});
    input.keyPressed(KEY_RIGHT);
    steps(17 * 3 + 1);
    // After 52 steps Vud has reached column 3 and is still walking on. After the key is released
    // he finishes that square and stops at column 4.
    EXPECT_EQ(player(0).x, 3);
    EXPECT_TRUE(player(0).isMoving);
    input.keyReleased(KEY_RIGHT);
    steps(40);
    EXPECT_EQ(player(0).x, 4);
    EXPECT_FALSE(player(0).isMoving);
}

}  // namespace
}  // namespace world_test
