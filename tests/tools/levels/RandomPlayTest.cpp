#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levels/RandomPlay.h"

namespace {

LevelRecord rows(std::vector<std::string> board) {
    board.resize(7, "..........");
    return LevelRecord{{"board", board}};
}

TEST(RandomPlay, CountsPlayoutsThatEndInThreeSparks) {
    HeadlessDriver board;
    RandomPlay random(board);
    const struct {
        const char* name;
        LevelRecord level;
        int wins;
    } cases[] = {
        // One way to go, and it wins.
        {"a corridor", rows({"p11e"}), 50},
        // Vud must take the long way round; the short way ends with tiles left.
        {"a ring", rows({".ep111", ".1...1", ".11111"}), -1},
        // The exit cannot be reached at all.
        {"no way out", rows({"p1.e"}), 0},
    };
    for (const auto& c : cases) {
        const RandomPlay::Result result = random.run(c.level, 50, 3);
        EXPECT_EQ(result.playouts, 50) << c.name;
        if (c.wins >= 0)
            EXPECT_EQ(result.threeSparks, c.wins) << c.name;
        else
            EXPECT_TRUE(result.threeSparks > 0 && result.threeSparks < 50) << c.name;
    }
}

TEST(RandomPlay, TheSameSeedPlaysTheSameAndAnotherSeedDiffers) {
    HeadlessDriver board;
    RandomPlay random(board);
    const LevelRecord level =
        rows({"..........", "....e.....", ".1111.....", ".1....x1..", ".1p....11.", "....t1111."});
    const int first = random.run(level, 100, 11).threeSparks;
    EXPECT_EQ(random.run(level, 100, 11).threeSparks, first);
    int differing = 0;
    for (uint32_t seed = 12; seed < 15; ++seed)
        differing += random.run(level, 100, seed).threeSparks != first;
    EXPECT_GT(differing, 0);
    // About half of the playouts of the first level find the way.
    EXPECT_GT(first, 30);
    EXPECT_LT(first, 70);
}

}  // namespace
