/*
 * Plays the first level through the world's input handling: one player walks to a spot, space
 * switches players, and the other walks until the level completes. It then checks the tile count,
 * the completion flag and the reward recorded by the owner and services.
 */
#include "WorldTestSupport.h"

namespace world_test {
namespace {

class LevelPlay : public WorldTest {};

const std::vector<std::string> LEVEL_0 = {
    "..........", "....e.....", ".1111.....", ".1....x1..",
    ".1p....11.", "....t1111.", "..........",
};

TEST_F(LevelPlay, TappedSolutionOfTheFirstLevelEarnsThreeSparks) {
    buildRows(LEVEL_0);
    EXPECT_EQ(world.numberOfTiles, 15);
    EXPECT_EQ(world.currentPlayer, 0);
    for (auto [dx, dy] : {std::array{-1, 0}, {0, -1}, {0, -1}, {1, 0}, {1, 0}, {1, 0}, {0, -1}})
        walk(dx, dy);
    EXPECT_EQ(player(0).x, 4);
    EXPECT_EQ(player(0).y, 1);
    input.keyPressed(GameInput::KEY_SPACE);
    // The test expects space to hand control from player 0 straight to player 2.
    EXPECT_EQ(world.currentPlayer, 2);
    for (auto [dx, dy] :
         {std::array{1, 0}, {1, 0}, {1, 0}, {1, 0}, {0, -1}, {-1, 0}, {0, -1}, {-1, 0}})
        walk(dx, dy);
    EXPECT_TRUE(world.levelIsComplete);
    EXPECT_EQ(world.numberOfTiles, 0);
    EXPECT_EQ(owner.sparks, std::vector<int>{3});
    EXPECT_EQ(owner.completions, 1);
    EXPECT_EQ(services->count("SOLVED_PUZZLE"), 1);
}

}  // namespace
}  // namespace world_test
