#include <gtest/gtest.h>

#include "solver/LevelArgs.h"

namespace {

TEST(LevelArgs, RowsOrbsBlocksAndModeBecomeALevelRecord) {
    LevelRecord level;
    std::string error;
    ASSERT_TRUE(levelFromRows("p11e/.2E", "1,0;2,0", "1,1;3,1,1,0", 2, level, error)) << error;
    ASSERT_EQ(level["board"].size(), 7U);
    EXPECT_EQ(level["board"][0], "p11e");
    EXPECT_EQ(level["board"][1], ".2E");
    EXPECT_EQ(level["board"][6], "..........");
    EXPECT_EQ(level["powerPellets"], nlohmann::json::parse("[[1,0],[2,0]]"));
    EXPECT_EQ(level["crystals"], nlohmann::json::parse("[[1,1],[3,1,1,0]]"));
    EXPECT_EQ(level["special"], 2);
}

TEST(LevelArgs, PlainRowsLeaveTheOtherFieldsOut) {
    LevelRecord level;
    std::string error;
    ASSERT_TRUE(levelFromRows("p1e", "", "", 0, level, error)) << error;
    EXPECT_FALSE(level.contains("powerPellets"));
    EXPECT_FALSE(level.contains("crystals"));
    EXPECT_FALSE(level.contains("special"));
}

TEST(LevelArgs, RefusesTextsItCannotRead) {
    struct Case {
        std::string rows, orbs, blocks;
        int special;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"", "", "", 0, "rows"},         {"1/2/3/4/5/6/7/8", "", "", 0, "rows"},
        {"p1e", "", "", 8, "special"},   {"p1e", "1", "", 0, "orb"},
        {"p1e", "1,x", "", 0, "orb"},    {"p1e", "10,0", "", 0, "orb"},
        {"p1e", "1,7", "", 0, "orb"},    {"p1e", "", "1,1,1,1,1", 0, "block"},
        {"p1e", "", "-1,0", 0, "block"},
    };
    for (const Case& c : cases) {
        LevelRecord level;
        std::string error;
        EXPECT_FALSE(levelFromRows(c.rows, c.orbs, c.blocks, c.special, level, error)) << c.rows;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
