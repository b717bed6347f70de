/*
 * Plays the scripted parts of the story on a clocked board. These are the exits each character
 * accepts, the end-of-chapter clouds, the frantic spin and handing the final level to Vuzeve once
 * blocks are placed. The rest are the timed mass pop of clouds, the screen shake, flash and fades,
 * and a character's ascent. Each test builds rows and then advances time with steps or seconds,
 * checking state between the advances. The order and size of those advances are therefore part of
 * each expectation.
 */
#include "WorldTestSupport.h"
#include "effects/CloudEffectBottom.h"
#include "effects/CloudEffectTop.h"
#include "platform/Clock.h"
#include "platform/Tween.h"
#include "world/UndoMgr.h"

namespace world_test {
namespace {

using T = SquareType;

using Story = ClockedWorldTest;

TEST_F(Story, TheExitRule) {
    struct Case {
        int character;
        char exit;
        bool correct;
    };
    // Character 0 accepts 'e' and 'X', character 1 accepts 'E' and 'X', and character 2 accepts
    // only 'x'. The tile '1' is not an exit for anyone.
    const Case cases[] = {
        {0, 'e', true},  {0, 'E', false}, {0, 'x', false}, {0, 'X', true},  {1, 'E', true},
        {1, 'e', false}, {1, 'X', true},  {2, 'x', true},  {2, 'e', false}, {2, '1', false},
    };
    for (const Case& c : cases) {
        buildRows({std::string(1, c.exit), "", "", "", "", "", ""});
        place(c.character, 0, 0);
        EXPECT_EQ(player(c.character).standingOnCorrectExit(), c.correct)
            << c.character << " on " << c.exit;
        // Deactivating on the same board shows that an inactive character is never on a correct
        // exit, even one it would accept.
        player(c.character).activate(false);
        EXPECT_FALSE(player(c.character).standingOnCorrectExit()) << "inactive";
    }
    // Only the characters taking part are asked.
    buildRows({"pe", "", "", "", "", "", ""});
    ASSERT_FALSE(player(1).active);
    walk(1, 0);
    EXPECT_TRUE(world.levelIsComplete);
}

TEST_F(Story, TheEndOfChapterOnePlacesCloudsOnlyOnTheBoard) {
    struct Case {
        std::array<int, 2> vud;
        int cloudsPlaced;
    };
    // vud is the column and row of character 0. (0, 6) places no cloud, (0, 3) and (5, 6) place
    // one each, and (5, 3) places three. The board is all tiles, so every cloud counted comes from
    // endChapterOnePlaceClouds.
    const Case cases[] = {{{0, 6}, 0}, {{0, 3}, 1}, {{5, 6}, 1}, {{5, 3}, 3}};
    for (const Case& c : cases) {
        std::vector<std::string> rows(7, "1111111111");
        buildRows(rows);
        place(0, c.vud[0], c.vud[1]);
        world.endChapterOnePlaceClouds();
        int clouds = 0;
        for (int row = 0; row < Constants::BOARDH; ++row)
            for (int column = 0; column < Constants::BOARDW; ++column)
                clouds += at(column, row).type == T::BLACK_CLOUD ? 1 : 0;
        EXPECT_EQ(clouds, c.cloudsPlaced) << c.vud[0] << "," << c.vud[1];
        // Placing clouds must keep numberOfTiles equal to the breakable squares that are not
        // crumbling. It also leaves character 0 frantic for the full FRANTIC_STEPS.
        EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling());
        EXPECT_EQ(player(0).frantic, GameEntityPlayer::FRANTIC_STEPS);
    }
}

TEST_F(Story, AFallingSquareNextToVudBecomesAGrayCloudAndStaysUp) {
    std::vector<std::string> rows = emptyRows();
    rows[3] = ".1111";
    rows[4] = ".1..";
    buildRows(rows);
    place(0, 2, 3);
    // The square at (1, 3) next to character 0 is already crumbling when the clouds are placed.
    // Its turning into a gray cloud that stays up is the case under test.
    at(1, 3).startCrumbling();
    ASSERT_TRUE(at(1, 3).isCrumbling);
    world.endChapterOnePlaceClouds();
    EXPECT_EQ(player(0).dy, 1) << "Vud faces down";
    // Each of these squares becomes a black cloud, and the crumbling one stops crumbling.
    for (const auto& [column, row] : {std::array<int, 2>{1, 3}, {2, 4}, {1, 4}}) {
        const Square& square = at(column, row);
        EXPECT_EQ(square.type, T::BLACK_CLOUD);
        EXPECT_FALSE(square.isCrumbling);
    }
    EXPECT_EQ(at(1, 3).color, Constants::COL_GRAY);
    EXPECT_EQ(at(2, 4).color, Constants::COL_GRAY);
    EXPECT_EQ(at(1, 4).color, 0) << "a standing tile keeps its colour";
    // Sixty steps later the gray cloud at (1, 3) has still not fallen.
    steps(60);
    EXPECT_EQ(at(1, 3).type, T::BLACK_CLOUD);
    EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling());
}

TEST_F(Story, TheFranticSpinTurnsEveryThirtyStepsUntilFacingDown) {
    buildRows({"p", "", "", "", "", "", ""});
    GameEntityPlayer& vud = player(0);
    // Facing up (dy -1) is the start, and setFrantic then turns the character once every thirty
    // steps.
    vud.dx = 0;
    vud.dy = -1;
    vud.setFrantic();
    steps(29);
    EXPECT_EQ(vud.dy, -1);
    steps(1);
    EXPECT_EQ(vud.dx, 1);
    // Two turns from up, by way of right, reach down. frantic is then zero and the spin stops.
    steps(30);
    EXPECT_EQ(vud.dy, 1);
    EXPECT_EQ(vud.frantic, 0);
}

TEST_F(Story, TwoBlocksOnTheTargetsHandTheFinalLevelToVuzeve) {
    for (const bool finalLevel : {false, true}) {
        LevelRecord fields = LevelRecord::object();
        if (finalLevel) fields["finalLevel"] = true;
        buildRows({"pt", "", "", "", "", "", ""}, fields);
        // Outside the final level these three calls change nothing. In it, the third call leaves
        // blocksPlaced at 2, hands control to character 2 and makes character 0 unselectable.
        world.blockPlaced(1, 7, 3);
        world.blockPlaced(1, 6, 3);
        EXPECT_EQ(world.currentPlayer, 0);
        world.blockPlaced(1, 8, 3);
        EXPECT_EQ(world.blocksPlaced, finalLevel ? 2 : 0);
        EXPECT_EQ(world.currentPlayer, finalLevel ? 2 : 0);
        EXPECT_EQ(player(0).selectable, !finalLevel);
        EXPECT_EQ(player(2).selectable, true);
        if (finalLevel) {
            // The undo history is empty after the hand-over.
            EXPECT_TRUE(UndoMgr::getInstance().actions.empty());
        }
    }
}

TEST_F(Story, VuzeveAtTheCentreOfTheFinalLevelPopsEveryCloudAfterThreeSeconds) {
    std::vector<std::string> rows = emptyRows();
    rows[0] = "pC.c";
    rows[3] = ".....t";
    buildRows(rows, {{"finalLevel", true}, {"blackCloudAnim", false}});
    // (4, 3) starts nothing, and only (5, 3) starts Vuzeve fading along with a three-second wait.
    world.vuzeveArrived(4, 3);
    EXPECT_FALSE(player(2).fading) << "only the centre counts";
    world.vuzeveArrived(5, 3);
    EXPECT_TRUE(player(2).fading);
    // At 2.9 seconds no cloud has moved. By 3.1 seconds the cloud at (1, 0) is popping, and the
    // 'c' at (3, 0) is gone. Control is back with character 0, and character 2 is no longer
    // selectable.
    seconds(2.9);
    EXPECT_EQ(at(1, 0).cloudPopAnim, 0);
    seconds(0.2);
    EXPECT_GT(at(1, 0).cloudPopAnim, 0);
    EXPECT_EQ(at(3, 0).type, T::NOTHING);
    EXPECT_EQ(world.currentPlayer, 0);
    EXPECT_FALSE(player(2).selectable);
    // Four hundred steps let the fade run to its end.
    steps(400);
    EXPECT_FALSE(player(2).active) << "Vuzeve has faded away";
}

TEST_F(Story, RestartingTheFinalLevelCancelsThePendingMassPop) {
    std::vector<std::string> rows = emptyRows();
    rows[0] = "pC.c";
    rows[3] = ".....t";
    buildRows(rows, {{"finalLevel", true}, {"blackCloudAnim", false}});
    world.vuzeveArrived(5, 3);
    // Rebuilding one second into the wait must drop the pending pop. Three more seconds pass, the
    // cloud at (1, 0) never pops, and the 'c' square is still a white cloud.
    seconds(1);
    buildRows(rows, {{"finalLevel", true}, {"blackCloudAnim", false}});
    seconds(3);
    EXPECT_EQ(at(1, 0).cloudPopAnim, 0);
    EXPECT_EQ(at(3, 0).type, T::WHITE_CLOUD);
}

TEST_F(Story, ShakeFlashAndTheBoardComingToRest) {
    buildRows({"p", "", "", "", "", "", ""});
    // The second shake starts while the first is still running.
    world.shakeScreen(1, 1, 0.5);
    world.shakeScreen(1, 1, 1);
    EXPECT_DOUBLE_EQ(world.x(), 5) << "the restart uses the previous amplitude";
    // Half a second in, shake reads 0.5, and a further second brings the board back to (0, 0).
    seconds(0.5);
    EXPECT_DOUBLE_EQ(world.shake, 0.5);
    seconds(0.6);
    seconds(0.4);
    EXPECT_DOUBLE_EQ(world.x(), 0);
    EXPECT_DOUBLE_EQ(world.y(), 0);

    // A flash starts at alpha 0.6. A forced flash 0.1 s later resets it to 0.6, and 1.1 s after
    // that reset the alpha is back at 0.
    world.flashScreen();
    EXPECT_DOUBLE_EQ(world.whiteFlash->alpha(), 0.6);
    seconds(0.1);
    world.flashScreen(true);
    EXPECT_DOUBLE_EQ(world.whiteFlash->alpha(), 0.6);
    seconds(0.5);
    EXPECT_GT(world.whiteFlash->alpha(), 0);
    seconds(0.6);
    EXPECT_DOUBLE_EQ(world.whiteFlash->alpha(), 0);
}

TEST_F(Story, TheBoardFadesAwayButTheCharactersStay) {
    buildRows({"p", "", "", "", "", "", ""});
    // After 2.6 s the board and exit layers are at 0.01 alpha, while the character layer keeps
    // full alpha.
    world.fadeAllExceptPlayers();
    seconds(2.6);
    EXPECT_NEAR(world.boardDrawablesGroup->alpha(), 0.01, 1e-9);
    EXPECT_NEAR(world.exitEffectGroup->alpha(), 0.01, 1e-9);
    EXPECT_EQ(world.entityDrawablesGroup->alpha(), 1);
    seconds(10.1);
    EXPECT_EQ(world.boardDrawablesGroup->alpha(), 1) << "back at once after the long fade";
}

TEST_F(Story, StoppingTheAnimationsFinishesTheCoversFading) {
    std::vector<std::string> rows = emptyRows();
    rows[3] = "pBC";
    buildRows(rows, {{"blackCloudAnim", false}, {"showBlackCloud", true}});
    ASSERT_TRUE(world.cloudEffect);
    // Destroying the black-cloud tile starts both covers dissipating. stopAnimations jumps them to
    // fully dissipated while the top cover is still shown.
    world.blackCloudTileDestroyed();
    seconds(1);
    world.stopAnimations();
    EXPECT_DOUBLE_EQ(world.cloudEffect->dissipate, 1);
    EXPECT_DOUBLE_EQ(world.cloudEffectBottom->dissipate, 1);
    EXPECT_TRUE(world.cloudEffect->visible());
    // A level without clouds hides the covers and keeps the borders.
    buildRows({"p", "", "", "", "", "", ""});
    EXPECT_FALSE(world.cloudEffect->visible());
    EXPECT_FALSE(world.cloudEffectBottom->visible());
    ASSERT_TRUE(world.blackBorders);
    // The borders stay direct children of the world itself.
    EXPECT_EQ(world.blackBorders->parent(), &world);
}

TEST_F(Story, TheAscentKeepsTheShownFrameCentredAndEnds) {
    buildRows({"pe", "", "", "", "", "", ""});
    walk(1, 0);
    ASSERT_TRUE(world.levelIsComplete);
    GameEntityPlayer& vud = player(0);
    // The loop ends when character 0 deactivates or after 90 steps, whichever comes first.
    for (int step = 0; step < 90 && vud.active; ++step) {
        // A blink or a turn may change the frame between steps.
        if (step % 7 == 0) vud.setFrame(step % 16);
        steps(1);
        // From ascendProgress 8 on, the sprite must stay centred on its x origin at every step,
        // whatever frame was set.
        if (vud.ascendProgress >= 8) {
            ASSERT_DOUBLE_EQ(vud.sprite->x(), -vud.sprite->width() / 2) << step;
        }
    }
    EXPECT_TRUE(vud.ascendFinished);
    EXPECT_FALSE(vud.active);
    EXPECT_EQ(vud.sprite->alpha(), 0);
    EXPECT_EQ(vud.ascendFlashesShown, 1);
    // One step after deactivation the second flash appears.
    steps(1);
    EXPECT_EQ(vud.ascendFlashesShown, 2);
    EXPECT_TRUE(vud.ascendEffectCreated);
    EXPECT_GT(services->ascendSoundStartedAt(), 0);
}

TEST_F(Story, TheFinalLevelWaitsForTheAfterStoryBeforeTheTilesFall) {
    buildRows({"pe11", "", "", "", "", "", ""}, {{"finalLevel", true}});
    walk(1, 0);
    ASSERT_TRUE(world.levelIsComplete);
    GameEntityPlayer& vud = player(0);
    EXPECT_TRUE(vud.ascendInFinalLevel);
    // In the final level the ascent stays at zero for 99 steps and moves by 1.4 on the hundredth.
    steps(99);
    EXPECT_EQ(vud.ascendProgress, 0) << "the final ascent waits 100 steps";
    steps(1);
    EXPECT_DOUBLE_EQ(vud.ascendProgress, 1.4);
    EXPECT_FALSE(vud.startedGrayTileCrumble);
    EXPECT_FALSE(at(2, 0).isCrumbling);
    // The tiles do not crumble until the after-story check is set. The next step starts the
    // gray-tile crumble and one scene fade, and the tiles are crumbling about two seconds later.
    services->afterStoryChecked = true;
    steps(1);
    EXPECT_TRUE(vud.startedGrayTileCrumble);
    EXPECT_EQ(services->sceneFades, 1);
    seconds(2.1);
    EXPECT_TRUE(at(2, 0).isCrumbling);
    EXPECT_TRUE(at(3, 0).isCrumbling);
    // Further steps do not fade the scene a second time.
    steps(1);
    EXPECT_EQ(services->sceneFades, 1) << "once";
}

}  // namespace
}  // namespace world_test
