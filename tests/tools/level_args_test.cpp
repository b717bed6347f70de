#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

TEST(LevelArgs, RefusesTextsItCannotReadAndSaysWhy) {
    struct Case {
        std::string rows, orbs, blocks;
        int special;
        std::string error;
    };
    const std::string block = ": a block is column 0-9,row 0-6[,bomb 0-1[,colour 0-3]]";
    const std::vector<Case> cases{
        {"", "", "", 0, "the board needs 1 to 7 rows separated by \"/\""},
        {"1/2/3/4/5/6/7/8", "", "", 0, "the board needs 1 to 7 rows separated by \"/\""},
        {"p1e/p1234567890", "", "", 0, "row 2 \"p1234567890\" is longer than 10 squares"},
        {"p1e/p1Z", "", "", 0, "row 2 \"p1Z\" has an unknown letter 'Z' in column 3"},
        // Control characters show as '?', a C1 one too; other letters stay as they are.
        {"p\033]0;x\007e", "", "", 0, "row 1 \"p?]0;x?e\" has an unknown letter '?' in column 2"},
        {"p1e", "", "", 8, "the special mode is a whole number from 0 to 7"},
        {"p1e", "1", "", 0, "bad orb \"1\": an orb is column 0-9,row 0-6"},
        {"p1e", "1,x", "", 0, "bad orb \"1,x\": an orb is column 0-9,row 0-6"},
        {"p1e", "10,0", "", 0, "bad orb \"10,0\": an orb is column 0-9,row 0-6"},
        {"p1e", "1,7", "", 0, "bad orb \"1,7\": an orb is column 0-9,row 0-6"},
        {"p1e", "1,\xc2\x9b\xc3\xa9\x7f", "", 0,
         "bad orb \"1,?\xc3\xa9?\": an orb is column 0-9,row 0-6"},
        // Each byte that is not part of valid UTF-8 shows as '?': a lone C1 byte, which a
        // terminal in an 8-bit locale reads as a control, ...
        {"p1e", "1,\x9b\x9a\x9c", "", 0, "bad orb \"1,???\": an orb is column 0-9,row 0-6"},
        // ... a longer form than the character needs and a surrogate half, ...
        {"p1e", "1,\xc0\x9b\xe0\x82\x9b\xed\xa0\x80", "", 0,
         "bad orb \"1,????????\": an orb is column 0-9,row 0-6"},
        // ... a value past the last character, a byte that never starts one and a cut sequence;
        // the letters around them, U+FFFD itself among them, stay.
        {"p1e", "1,\xf4\x90\x80\x80\xc3\xb6\xf5\xef\xbf\xbd\xf0\x9f\x98\x80\xe2\x82", "", 0,
         "bad orb \"1,????\xc3\xb6?\xef\xbf\xbd\xf0\x9f\x98\x80??\": an orb is column 0-9,row 0-6"},
        {"p1e", "", "1,1,1,1,1", 0, "bad block \"1,1,1,1,1\"" + block},
        {"p1e", "", "-1,0", 0, "bad block \"-1,0\"" + block},
        {"p1e", "", "1,0,2", 0, "bad block \"1,0,2\"" + block},
        {"p1e", "", "1,0,0,4", 0, "bad block \"1,0,0,4\"" + block},
    };
    for (const Case& c : cases) {
        LevelRecord level;
        std::string error;
        EXPECT_FALSE(levelFromRows(c.rows, c.orbs, c.blocks, c.special, level, error)) << c.rows;
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
