/*
 * Tests light bombs, the beams they send and the black clouds those beams pop, on a clocked
 * fixture where seconds() advances tween animations and steps() advances world steps. Stepping
 * onto a bomb turns its square into a tile and fires a beam. The tests check which squares are
 * lit, which clouds start popping, and how bcTiles and numberOfTiles change. They also check that
 * undo restores counts, square types and sprite alpha even when a pop is still animating. The last
 * popped cloud sends a FIGHT_BACK event and dissipates both cloud covers, and undoing it brings
 * the covers back without a second event.
 */
#include <set>

#include "WorldTestSupport.h"
#include "effects/CloudEffectBottom.h"
#include "effects/CloudEffectTop.h"
#include "platform/Clock.h"
#include "platform/Tween.h"
#include "world/UndoMgr.h"

namespace world_test {
namespace {

using T = SquareType;

class LightAndClouds : public ClockedWorldTest {
  protected:
    void control(int color) {
        // The assignment alone is followed by updateForCurrentPlayer, so the world acts on the new
        // choice before the next walk.
        world.currentPlayer = color;
        world.updateForCurrentPlayer();
    }
    void undoOnce() {
        // One world step after undo lets the undo take effect before the test asserts.
        world.undo();
        steps(1);
    }
    // The lit squares right of the bomb in column 4.
    std::set<int> litColumns(int row) const {
        std::set<int> lit;
        for (int column = 5; column < Constants::BOARDW; ++column)
            if (at(column, row).beam) lit.insert(column);
        return lit;
    }
    std::set<int> poppingColumns(int row) const {
        // cloudPopAnim above zero covers both a running pop and a finished one, which ends at 1.
        std::set<int> popping;
        for (int column = 0; column < Constants::BOARDW; ++column)
            if (at(column, row).cloudPopAnim > 0) popping.insert(column);
        return popping;
    }
};

TEST_F(LightAndClouds, ABeamRunsUntilAnEntityOrTheFirstCoveredCloud) {
    struct Case {
        const char* row;  // Vud steps from column 3 onto the bomb in column 4
        std::set<int> prePopped;
        bool virovaveComing;  // Virovave walks onto column 6 when the bomb goes off
        std::set<int> lit;
        std::set<int> popping;
    };
    // Worked example: in "...pB+.C+." the beam lights columns 5 to 7 and stops at the cloud in
    // column 7, which starts popping. An entity in column 6, or Virovave arriving there, limits
    // the beam to column 5. A second bomb does not stop the beam, and a cloud already popping lets
    // it pass on.
    const Case cases[] = {
        {"...pB+.C+.", {}, false, {5, 6, 7}, {7}},    {"...pBc+C+C", {}, false, {5, 6, 7}, {7}},
        {"...pB+P+C.", {}, false, {5}, {}},           {"...pB++.C.", {}, true, {5}, {}},
        {"...pBCC...", {}, false, {5}, {5}},          {"...pBCC...", {5}, false, {5, 6}, {5, 6}},
        {"...pB+B+C.", {}, false, {5, 6, 7, 8}, {8}}, {"...pB", {}, false, {5, 6, 7, 8, 9}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = emptyRows();
        rows[3] = c.row;
        buildRows(rows, {{"blackCloudAnim", false}});
        control(0);
        for (int column : c.prePopped)
            at(column, 3).showCloudPopAnim();
        if (c.virovaveComing) {
            player(1).activate(true);
            at(6, 3).entityComing(player(1));
        }
        const int cloudsBefore = world.bcTiles;
        walk(1, 0);
        ASSERT_EQ(player(0).x, 4) << c.row;
        EXPECT_EQ(at(4, 3).type, T::TILE) << c.row;
        EXPECT_EQ(litColumns(3), c.lit) << c.row;
        EXPECT_EQ(poppingColumns(3), c.popping) << c.row;
        // Only clouds that start popping during the walk lower bcTiles below cloudsBefore, which
        // was read after the pre-pops.
        EXPECT_EQ(world.bcTiles,
                  cloudsBefore - static_cast<int>(c.popping.size() - c.prePopped.size()))
            << c.row;
        EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling()) << c.row;
    }
}

TEST_F(LightAndClouds, TheFinalLevelKeepsTheBeamAwayFromTheTargetsAbove) {
    for (const bool finalLevel : {false, true}) {
        std::vector<std::string> rows = emptyRows();
        // The bomb at (7, 3) reaches the clouds directly above and below it. In the final level
        // only the one below pops.
        rows[2] = ".......C..";
        rows[3] = "......pB..";
        rows[4] = ".......C..";
        LevelRecord fields{{"blackCloudAnim", false}};
        if (finalLevel) fields["finalLevel"] = true;
        buildRows(rows, fields);
        control(0);
        walk(1, 0);
        EXPECT_EQ(at(7, 2).cloudPopAnim > 0, !finalLevel) << finalLevel;
        EXPECT_GT(at(7, 4).cloudPopAnim, 0) << finalLevel;
    }
}

TEST_F(LightAndClouds, APopCompletesOnTheTweenClockAndUndoRestoresTheSameBoard) {
    for (const bool finished : {false, true}) {
        std::vector<std::string> rows = emptyRows();
        rows[3] = "qBw1";
        buildRows(rows, {{"blackCloudAnim", false}});
        control(0);
        const int tiles = world.numberOfTiles;
        const int clouds = world.bcTiles;
        walk(1, 0);
        Square& cloud = at(2, 3);
        EXPECT_EQ(cloud.type, T::BLACK_CLOUD);
        // The tile count rises as soon as the pop starts. The cloud becomes a tile between 0.5 and
        // 0.8 seconds later, on the tween clock.
        EXPECT_EQ(world.numberOfTiles, tiles + 1) << "the popping cloud counts at once";
        seconds(0.5);
        EXPECT_EQ(cloud.type, T::BLACK_CLOUD);
        if (finished) {
            seconds(0.3);
            EXPECT_EQ(cloud.type, T::TILE);
            EXPECT_EQ(cloud.cloudPopAnim, 1);
            EXPECT_EQ(world.numberOfTiles, tiles + 1);
        }
        // Undo is tried both before and after the pop finishes. Either way it must restore the
        // cloud's type, animation, alpha and both counters, and put the bomb back.
        undoOnce();
        EXPECT_EQ(cloud.type, T::BLACK_CLOUD) << finished;
        EXPECT_EQ(cloud.cloudPopAnim, 0) << finished;
        EXPECT_EQ(cloud.cloudSprite->alpha(), 1) << finished;
        EXPECT_EQ(world.numberOfTiles, tiles) << finished;
        EXPECT_EQ(world.bcTiles, clouds) << finished;
        EXPECT_EQ(at(1, 3).type, T::LIGHT_BOMB) << finished;
        // Two more seconds show that the undone pop's tween was stopped, not left to turn the
        // cloud into a tile later.
        seconds(2);
        EXPECT_EQ(cloud.type, T::BLACK_CLOUD) << "the stopped pop never completes";
        EXPECT_EQ(world.numberOfTiles, tiles) << finished;
    }
}

TEST_F(LightAndClouds, UndoingPopsBeforeTheyFinishNeverFakesASolve) {
    // Vud goes to and fro between his exit and a bomb that pops a cloud, undoing each time
    // before the pop ends; four tiles stay on the board throughout.
    std::vector<std::string> rows = emptyRows();
    rows[2] = ".w";
    rows[3] = "qB";
    rows[5] = "111";
    buildRows(rows, {{"blackCloudAnim", false}});
    control(0);
    const int tiles = world.numberOfTiles;
    // The four tiles leave the level unsolved. A completion that came from a miscounted tile would
    // show up below as a spark.
    ASSERT_EQ(tiles, 4);
    for (int round = 0; round < 4; ++round) {
        walk(1, 0);
        ASSERT_GT(at(1, 2).cloudPopAnim, 0);
        undoOnce();
        ASSERT_EQ(player(0).x, 0);
        EXPECT_EQ(world.numberOfTiles, tiles) << round;
    }
    // After a pop is allowed to finish, walking back onto the exit must still leave the count
    // matching a recount and the level unsolved.
    walk(1, 0);
    seconds(1);
    walk(-1, 0);
    settle();
    EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling());
    EXPECT_FALSE(world.levelIsComplete);
    EXPECT_TRUE(owner.sparks.empty());
}

TEST_F(LightAndClouds, TheLastPopLiftsTheCoversAndItsUndoBringsThemBack) {
    std::vector<std::string> rows = emptyRows();
    rows[3] = "pBCC";
    buildRows(rows, {{"blackCloudAnim", false}, {"showBlackCloud", true}});
    ASSERT_TRUE(world.cloudEffect);
    control(0);
    // Forcing the count to 1 makes this pop the last one, which is what lifts the covers.
    world.bcTiles = 1;
    walk(1, 0);
    EXPECT_EQ(world.bcTiles, 0);
    EXPECT_EQ(services->count("FIGHT_BACK"), 1);
    seconds(5);
    EXPECT_DOUBLE_EQ(world.cloudEffect->dissipate, 1);
    EXPECT_DOUBLE_EQ(world.cloudEffectBottom->dissipate, 1);
    undoOnce();
    EXPECT_EQ(world.bcTiles, 1);
    seconds(2.5);
    EXPECT_DOUBLE_EQ(world.cloudEffect->dissipate, 0);
    EXPECT_DOUBLE_EQ(world.cloudEffectBottom->dissipate, 0);
    // The undo restores the covers without sending FIGHT_BACK again.
    EXPECT_EQ(services->count("FIGHT_BACK"), 1);
}

TEST_F(LightAndClouds, UndoingTheLastPopWithoutCoversOnlyCountsTheCloud) {
    std::vector<std::string> rows = emptyRows();
    rows[3] = "pBC";
    buildRows(rows, {{"blackCloudAnim", false}});
    // The editor and custom levels never build the covers.
    const auto top = std::exchange(world.cloudEffect, nullptr);
    // std::exchange keeps the originals, which are put back at the end so the fixture sees its own
    // objects again.
    const auto bottom = std::exchange(world.cloudEffectBottom, nullptr);
    control(0);
    walk(1, 0);
    EXPECT_EQ(world.bcTiles, 0);
    undoOnce();
    seconds(3);
    EXPECT_EQ(world.bcTiles, 1);
    EXPECT_EQ(at(2, 3).type, T::BLACK_CLOUD);
    // The undo must not create a cover where none existed.
    EXPECT_FALSE(world.cloudEffect);
    world.cloudEffect = top;
    world.cloudEffectBottom = bottom;
}

TEST_F(LightAndClouds, CloudsFlyInOnTheTweenClockAndLandBelowTheCharacters) {
    std::vector<std::string> rows = emptyRows();
    rows[3] = "p.C";
    buildRows(rows);
    Square& cloud = at(2, 3);
    ASSERT_EQ(cloud.cloudSprite->parent(), world.topEffectGroup.get());
    // Placement stays at 0 for at least 0.4 seconds, is partway by 1.5 seconds and complete by
    // 2.5. Only then does the sprite move from the top effect group to the exit effect group.
    cloud.showCloudSpriteAnim(0.5);
    EXPECT_EQ(cloud.cloudPlaceAnim, 0);
    EXPECT_EQ(cloud.cloudSprite->alpha(), 0);
    seconds(0.4);
    EXPECT_EQ(cloud.cloudPlaceAnim, 0);
    seconds(0.6);
    seconds(0.5);
    EXPECT_GT(cloud.cloudPlaceAnim, 0);
    EXPECT_LT(cloud.cloudPlaceAnim, 1);
    seconds(1);
    EXPECT_EQ(cloud.cloudPlaceAnim, 1);
    EXPECT_EQ(cloud.cloudSprite->parent(), world.exitEffectGroup.get());
    EXPECT_EQ(cloud.cloudSprite->alpha(), 1);
}

TEST_F(LightAndClouds, ABeamPictureFadesOverFiftyWorldSteps) {
    std::vector<std::string> rows = emptyRows();
    rows[3] = "pB+";
    buildRows(rows);
    control(0);
    walk(1, 0);
    Square& lit = at(2, 3);
    ASSERT_TRUE(lit.beam);
    const double alpha = lit.beam->alpha();
    // The fade runs on world steps, not the tween clock. After 61 steps the beam picture is gone
    // and beamAlpha is 0.
    steps(1);
    EXPECT_LT(lit.beam->alpha(), alpha);
    steps(60);
    EXPECT_FALSE(lit.beam);
    EXPECT_EQ(lit.beamAlpha, 0);
}

}  // namespace
}  // namespace world_test
