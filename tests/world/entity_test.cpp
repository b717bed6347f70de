/*
 * Tests a single game entity's own behavior on small boards: step duration, walking and idle
 * sprite frames, blinking, turning toward the viewer, the pulsing alpha of unfocused characters,
 * Vuzeve's float, exit status, block frames, swapping, the tilt pivot, undo of a pushed block and
 * inactivity. Most tests set entity fields directly, call tick or run world steps through the
 * fixture, then read frames, positions or timers. Several also switch services->editor on to check
 * that idle animation stops in the editor.
 */
#include "WorldTestSupport.h"
#include "world/UndoMgr.h"

namespace world_test {
namespace {

class Entities : public WorldTest {};

TEST_F(Entities, AStepLastsSeventeenWorldStepsOrThirteenWhenFast) {
    for (const int speed : {GameEntity::MOVE_SPEED, GameEntity::FAST_MOVE_SPEED}) {
        buildRows({"p1111", "", "", "", "", "", ""});
        player(0).moveSpeed = speed;
        // A tap, not a held key, so exactly one step is taken; the loop counts world steps until
        // isMoving clears, 17 with MOVE_SPEED and 13 with FAST_MOVE_SPEED.
        input.generateDirectionTap(1, 0);
        int step = 0;
        do {
            steps(1);
            ++step;
        } while (player(0).isMoving);
        EXPECT_EQ(step, speed == GameEntity::MOVE_SPEED ? 17 : 13);
        EXPECT_EQ(player(0).x, 1);
        // After arrival moveProgress is back to 0 and no action remains counted on the world.
        EXPECT_EQ(player(0).moveProgress, 0);
        EXPECT_EQ(world.numActionsGoingOn, 0);
    }
}

TEST_F(Entities, WalkingShowsThePhasesOfEachFoot) {
    buildRows({"", "", "..p1111", "", "", "", ""});
    GameEntityPlayer& vud = player(0);
    struct Case {
        int dx;
        int dy;
        int foot;
        int progress;
        int frame;
    };
    // Each row sets direction, forward foot and progress, then one tick picks the frame; for
    // example, moving right with foot 0 shows frame 4 at progress 0 and frame 5 at progress 60.
    const Case cases[] = {
        {1, 0, 0, 0, 4},    {1, 0, 0, 60, 5},  {1, 0, 1, 0, 6},  {1, 0, 1, 96, 7},
        {-1, 0, 0, 48, 12}, {0, 1, 0, 0, 9},   {0, 1, 0, 40, 8}, {0, 1, 0, 70, 10},
        {0, 1, 1, 0, 11},   {0, 1, 1, 40, 10}, {0, 1, 1, 70, 8}, {0, -1, 1, 90, 0},
    };
    for (const Case& c : cases) {
        vud.dx = c.dx;
        vud.dy = c.dy;
        vud.whichFootForward = c.foot;
        vud.moveProgress = c.progress;
        vud.isMoving = true;
        vud.tick();
        EXPECT_EQ(vud.getFrame(), c.frame)
            << c.dx << "," << c.dy << " foot " << c.foot << " at " << c.progress;
        // Clears isMoving so that the next case starts from an idle entity rather than a continued
        // step.
        vud.isMoving = false;
    }
}

TEST_F(Entities, VuzeveWalksInThreePhasesAndShowsHerOrb) {
    buildRows({"", "", "..t1111", "", "", "", ""});
    GameEntityPlayer& vuzeve = player(2);
    struct Case {
        int foot;
        int progress;
        bool orb;
        int frame;
    };
    // Foot 1 runs Vuzeve's three phases backwards: foot 0 goes 4, 5, 6 and foot 1 goes 6, 5, 4.
    // Carrying the orb changes the walking frame to 25.
    const Case cases[] = {
        {0, 0, false, 4},  {0, 40, false, 5}, {0, 70, false, 6}, {1, 0, false, 6},
        {1, 40, false, 5}, {1, 70, false, 4}, {0, 40, true, 25},
    };
    for (const Case& c : cases) {
        vuzeve.dx = 1;
        vuzeve.dy = 0;
        vuzeve.whichFootForward = c.foot;
        vuzeve.moveProgress = c.progress;
        vuzeve.pellet = c.orb;
        vuzeve.isMoving = true;
        vuzeve.tick();
        EXPECT_EQ(vuzeve.getFrame(), c.frame) << "foot " << c.foot << " at " << c.progress;
        vuzeve.isMoving = false;
    }
    vuzeve.pellet = true;
    // Idle with the orb, setDirectionSprite gives frame 37.
    vuzeve.setDirectionSprite();
    EXPECT_EQ(vuzeve.getFrame(), 37);
}

TEST_F(Entities, AnIdleHumanFacingUpTurnsAsideThenFacesTheViewer) {
    buildRows({"", "", "..p1111", "", "", "", ""});
    GameEntityPlayer& vud = player(0);
    vud.dx = 0;
    vud.dy = -1;
    vud.setDirectionSprite();
    // With turnToPlayerTimer at 12 the character still faces up after two steps and turns aside on
    // the third. It faces down, at frame 18, when the timer reaches 0 nine steps later. The large
    // blinkRecoveryTimer keeps a blink from changing the frame meanwhile.
    vud.turnToPlayerTimer = 12;
    vud.blinkRecoveryTimer = 1000;
    steps(2);
    EXPECT_EQ(vud.dy, -1);
    steps(1);
    EXPECT_EQ(vud.dy, 0);
    EXPECT_NE(vud.dx, 0);
    steps(9);
    EXPECT_EQ(vud.turnToPlayerTimer, 0);
    EXPECT_EQ(vud.dx, 0);
    EXPECT_EQ(vud.dy, 1);
    EXPECT_EQ(vud.getFrame(), 18);
}

TEST_F(Entities, ABlinkLastsTenStepsAndNobodyBlinksOrTurnsInTheEditor) {
    buildRows({"", "", "..p1111", "", "", "", ""});
    GameEntityPlayer& vud = player(0);
    vud.turnToPlayerTimer = 1000;
    vud.blinkRecoveryTimer = 1000;
    vud.setBlinkSprite();
    // With blinkTimer at BLINK_STEPS, frame 21 stays for nine steps and frame 17 returns on the
    // tenth, after which blinkRecoveryTimer reads BLINK_RECOVERY - 1.
    vud.blinkTimer = GameEntity::BLINK_STEPS;
    EXPECT_EQ(vud.getFrame(), 21);
    steps(9);
    EXPECT_EQ(vud.getFrame(), 21);
    steps(1);
    EXPECT_EQ(vud.getFrame(), 17);
    EXPECT_EQ(vud.blinkRecoveryTimer, GameEntity::BLINK_RECOVERY - 1);

    services->editor = true;
    vud.turnToPlayerTimer = 5;
    vud.blinkRecoveryTimer = 0;
    // In the editor neither timer moves over 300 steps, even with blinkRecoveryTimer at 0, so the
    // frame stays 17.
    steps(300);
    EXPECT_EQ(vud.turnToPlayerTimer, 5);
    EXPECT_EQ(vud.getFrame(), 17);
}

TEST_F(Entities, UnfocusedCharactersPulseExceptInTheEditor) {
    buildRows({"p1P1", "", "", "", "", "", ""});
    double lowest = 1;
    double highest = 0;
    // Player 1 is not the current character, so its alpha, sampled over 160 steps, swings between
    // about 0.2 and 0.5 while the current player stays at 1.
    for (int i = 0; i < 160; ++i) {
        steps(1);
        const double alpha = player(1).spriteGroup->alpha();
        lowest = std::min(lowest, alpha);
        highest = std::max(highest, alpha);
    }
    EXPECT_NEAR(lowest, 0.2, 0.01);
    EXPECT_NEAR(highest, 0.5, 0.01);
    EXPECT_DOUBLE_EQ(player(0).spriteGroup->alpha(), 1);
    services->editor = true;
    steps(1);
    EXPECT_DOUBLE_EQ(player(1).spriteGroup->alpha(), 1);
}

TEST_F(Entities, VuzeveFloatsAndIsPlacedAgainEveryStep) {
    buildRows({"", "", "..t1111", "", "", "", ""});
    GameEntityPlayer& vuzeve = player(2);
    std::vector<double> heights;
    // Heights are sampled every 25 steps and consecutive ones must differ. The value -y minus the
    // sprite height must stay between -12 and 0.
    for (int i = 0; i < 4; ++i) {
        steps(25);
        heights.push_back(vuzeve.sprite->y());
    }
    EXPECT_NE(heights[0], heights[1]);
    EXPECT_NE(heights[1], heights[2]);
    for (const double h : heights) {
        EXPECT_LE(-h - vuzeve.sprite->height(), 0.0);
        EXPECT_GE(-h - vuzeve.sprite->height(), -12.0);
    }
    services->editor = true;
    EXPECT_DOUBLE_EQ(vuzeve.height(), 10);
}

TEST_F(Entities, TheExitStatusTellsOwnAnyAndOthersExits) {
    buildRows({"qX.E", "", "", "", "", "", ""}, {{"crystals", {{3, 1}}}});
    GameEntityPlayer& vud = player(0);
    // Columns 0 and 1 give status 1, and column 1 counts as a correct exit. Column 3 gives -1 and
    // is not correct. The plain square at column 2 gives 0.
    EXPECT_EQ(vud.standingOnExitStatus(), 1);
    vud.x = 1;
    EXPECT_EQ(vud.standingOnExitStatus(), 1);
    EXPECT_TRUE(vud.standingOnCorrectExit());
    vud.x = 3;
    EXPECT_EQ(vud.standingOnExitStatus(), -1);
    EXPECT_FALSE(vud.standingOnCorrectExit());
    vud.x = 2;
    EXPECT_EQ(vud.standingOnExitStatus(), 0);
    // The block, moved onto column 3, reads 0 there rather than -1 as Vud does.
    block(0).y = 0;
    EXPECT_EQ(block(0).standingOnExitStatus(), 0);
    vud.x = 1;
    // A moving character on its own exit does not count as standing on it.
    vud.isMoving = true;
    EXPECT_FALSE(vud.standingOnCorrectExit());
}

TEST_F(Entities, BlocksShowTheirKindAndBomb) {
    buildRows(
        emptyRows(),
        {{"crystals", {{0, 0, false, 0}, {1, 0, false, 1}, {2, 0, false, 2}, {3, 0, true, 1}}}});
    // Each of the three kinds shows its own frame. The block with the bomb field set shows frame
    // 1, and block 0 shows it too once setHasLightBomb is called.
    EXPECT_EQ(block(0).getFrame(), 3);
    EXPECT_EQ(block(1).getFrame(), 2);
    EXPECT_EQ(block(2).getFrame(), 0);
    EXPECT_EQ(block(3).getFrame(), 1);
    block(0).setHasLightBomb(true);
    EXPECT_EQ(block(0).getFrame(), 1);
}

TEST_F(Entities, SwappingPlacesTellsOnlyTheOtherOfItsArrival) {
    buildRows({"p1P1", "", "", "", "", "", ""});
    player(0).swapWith(player(1));
    EXPECT_EQ(player(0).x, 2);
    EXPECT_EQ(player(1).x, 0);
    // Only one square is touched: (0, 0), where player 1 arrives.
    EXPECT_EQ(services->touches, (std::vector<std::array<int, 2>>{{0, 0}}));
}

TEST_F(Entities, TheGroupStandsOnTheFootPointAndTurnsForTheTilt) {
    buildRows({"", "", "..p1111", "", "", "", ""});
    GameEntityPlayer& vud = player(0);
    // The foot point of square (2, 2) at progress 0 is where both the group and baseX sit.
    const auto foot = world.entityCoordinates(2, 2, 1, 0, 0);
    EXPECT_DOUBLE_EQ(vud.spriteGroup->x(), foot[0]);
    EXPECT_DOUBLE_EQ(vud.spriteGroup->y(), foot[1]);
    EXPECT_DOUBLE_EQ(vud.baseX(), foot[0]);
    vud.setAngle(0.5);
    // The group turns about the point 45 pixels above the foot.
    const platform::Point pivot = vud.spriteGroup->matrix().apply(0, -45);
    EXPECT_NEAR(pivot.x, foot[0], 1e-9);
    EXPECT_NEAR(pivot.y, foot[1] - 45, 1e-9);
    // setAngle takes radians while rotation reports degrees, so 0.5 becomes about 28.65.
    EXPECT_NEAR(vud.spriteGroup->rotation(), 0.5 * 180 / 3.141592653589793, 1e-6);
}

TEST_F(Entities, ABlocksSlideBelongsToThePushThatStartedIt) {
    buildRows({"p+.", "", "", "", "", "", ""}, {{"crystals", {{1, 0}}}});
    // The push moves the block into the hole at column 2, which turns to a tile. One undo, settled
    // by a world step, must bring back both the character and the block, reopen the hole and leave
    // the undo history empty.
    walk(1, 0);
    EXPECT_EQ(player(0).x, 1);
    EXPECT_EQ(at(2, 0).type, SquareType::TILE);
    world.undo();
    steps(1);
    EXPECT_EQ(player(0).x, 0);
    EXPECT_EQ(block(0).x, 1);
    EXPECT_TRUE(block(0).active);
    EXPECT_EQ(at(2, 0).type, SquareType::NOTHING);
    EXPECT_TRUE(UndoMgr::getInstance().actions.empty());
}

TEST_F(Entities, InactiveEntitiesDoNothing) {
    buildRows({"p1111", "", "", "", "", "", ""});
    GameEntityPlayer& virovave = player(1);
    ASSERT_FALSE(virovave.active);
    virovave.isMoving = true;
    // An inactive character given isMoving makes no progress in 40 steps and stays invisible.
    steps(40);
    EXPECT_EQ(virovave.moveProgress, 0);
    EXPECT_DOUBLE_EQ(virovave.spriteGroup->alpha(), 0);
}

}  // namespace
}  // namespace world_test
