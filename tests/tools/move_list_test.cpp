/*
 * Checks the text form of moves. parseMove reads one line, "character direction [power]", into a
 * BoardMove, and formatMove writes it back the same way. parseMoveList and formatMoveList do the
 * same for whole lists: comment and blank lines are skipped, each move keeps its source line
 * number, and the first bad line is named in the error.
 */
#include <gtest/gtest.h>

#include "solver/MoveList.h"

namespace {

struct LineCase {
    std::string line;
    BoardMove move;
};

TEST(MoveList, ReadsEveryCharacterDirectionAndPowerAndWritesThemBack) {
    // A BoardMove is character index (0 Vud, 1 Virovave, 2 Vuzeve), x step, y step with up as -1,
    // and the power flag. The power is written "jump" for Vud and "diagonal" for Virovave.
    const std::vector<LineCase> cases{
        {"Vud right", {0, 1, 0, false}},   {"Virovave down", {1, 0, 1, false}},
        {"Vud up jump", {0, 0, -1, true}}, {"Virovave left diagonal", {1, -1, 0, true}},
        {"Vuzeve up", {2, 0, -1, false}},  {"Vud left", {0, -1, 0, false}},
    };
    for (const auto& [line, move] : cases) {
        const auto parsed = parseMove(line);
        ASSERT_TRUE(parsed) << line;
        EXPECT_EQ(*parsed, move) << line;
        EXPECT_EQ(formatMove(move), line);
    }
}

TEST(MoveList, ReadsWordsWithoutRegardToCaseOrSpacing) {
    const auto parsed = parseMove("  vUD   Up   JUMP ");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(*parsed, (BoardMove{0, 0, -1, true}));
}

TEST(MoveList, RefusesBadLinesWithAReason) {
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Vud", "expected"},
        {"Vud up jump now", "expected"},
        {"Bob up", "unknown character"},
        {"Vud north", "unknown direction"},
        {"Vuzeve up jump", "no power"},
        {"Vud up diagonal", "no power"},
        {"Virovave up jump", "no power"},
        {std::string(300, 'B') + " up", "unknown character \"" + std::string(37, 'B') + "...\""},
        {std::string("Vud down\0Vud left", 17), "unknown direction \"down?Vud\""},
        {"Vud \033]0;x\007", "unknown direction \"?]0;x?\""},
    };
    for (const auto& [line, reason] : cases) {
        std::string error;
        EXPECT_FALSE(parseMove(line, &error)) << line;
        EXPECT_NE(error.find(reason), std::string::npos) << line << ": " << error;
    }
}

TEST(MoveList, SkipsCommentsAndBlankLinesAndNamesTheFirstBadLine) {
    const MoveListParse good = parseMoveList("# level\n\nVud up\n  # aside\nVuzeve left\r\n");
    ASSERT_TRUE(good.ok()) << good.error;
    EXPECT_EQ(good.moves, (std::vector<BoardMove>{{0, 0, -1, false}, {2, -1, 0, false}}));
    EXPECT_EQ(good.lines, (std::vector<int>{3, 5}));

    const MoveListParse bad = parseMoveList("Vud up\nVud sideways\nVud nowhere\n");
    EXPECT_FALSE(bad.ok());
    EXPECT_EQ(bad.error.rfind("line 2:", 0), 0U) << bad.error;
}

TEST(MoveList, AListReadsBackAsWritten) {
    const std::vector<BoardMove> moves{{0, 1, 0, false}, {1, 0, 1, true}, {2, -1, 0, false}};
    const MoveListParse parsed = parseMoveList(formatMoveList(moves));
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.moves, moves);
}

}  // namespace
