/*
 * Checks solution_moves against hand-written texts, the committed solutions folder and a temporary
 * folder. The parsing tests pin the exact moves, source line numbers and error messages. The
 * folder test reads every level below 93, skips those without a file and needs more than 80 to
 * parse. The refusal test hands a path and a size just past MOST_MOVE_LIST_BYTES to
 * expectEachRefusedAtOnce, then shows that a real file at that path reads. The Space test walks
 * switchesTo through wrapping, skipped entities and each failure reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mix/moves/SolutionMoves.h"
#include "solver/MoveList.h"
#include "support/BoundedChild.h"
#include "support/TempFolder.h"

namespace {

using solution_moves::Move;

TEST(SolutionMoves, LinesBecomeTheMovesTheyNameWithTheirLines) {
    const auto solution = solution_moves::parse(
        "# a comment\nVud right\n\nVirovave up diagonal\r\n  \nVud down jump\nVuzeve left\n");
    ASSERT_EQ(solution.error, "");
    // The first field follows the character index (Vud 0, Virovave 1, Vuzeve 2), the middle pair
    // follows the direction (right 1,0; up 0,-1; down 0,1; left -1,0), and the flag is set where a
    // power word follows.
    const std::vector<BoardMove> expected{
        {0, 1, 0, false}, {1, 0, -1, true}, {0, 0, 1, true}, {2, -1, 0, false}};
    ASSERT_EQ(solution.moves.size(), expected.size());
    const std::vector<int> lines{2, 4, 6, 7};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(solution.moves[i].move, expected[i]) << solution.moves[i].text;
        EXPECT_EQ(solution.moves[i].line, lines[i]) << solution.moves[i].text;
    }
    // text is formatMove's output, so it matches the line without its carriage return.
    EXPECT_EQ(solution.moves[1].text, "Virovave up diagonal");
}

TEST(SolutionMoves, ABadLineIsNamedAndNoMoveIsKept) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::vector<Case> cases{
        {"Vud right\nVud sideways\n", "line 2: unknown direction \"sideways\""},
        {"Vud\n", "line 1: expected \"<character> <direction> [power]\": \"Vud\""},
        {"Kiss up\n", "line 1: unknown character \"Kiss\""},
        {"Vud up diagonal\n", "line 1: Vud has no power \"diagonal\""},
        {"# nothing\n\n", "it holds no move"},
    };
    for (const Case& c : cases) {
        const auto solution = solution_moves::parse(c.text);
        EXPECT_EQ(solution.error, c.error) << c.text;
        EXPECT_TRUE(solution.moves.empty()) << c.text;
    }
}

TEST(SolutionMoves, EveryCommittedSolutionReads) {
    const std::filesystem::path folder =
        std::filesystem::path(WF_SOURCE_DIR) / "src/levels/solutions";
    int read = 0;
    // 93 is an exclusive bound; level 93 is checked below as having no file.
    for (int level = 0; level < 93; ++level) {
        const auto solution = solution_moves::ofLevel(level, folder);
        // rfind at position 0 is a prefix test for the absent-file message.
        if (solution.error.rfind("there is no committed solution", 0) == 0) continue;
        EXPECT_EQ(solution.error, "") << "level " << level;
        ++read;
    }
    // Keeps the test from passing with nothing read if the folder were empty or misplaced.
    EXPECT_GT(read, 80);
    // The expected name shows that pathOf joins the folder with a two-digit "93.txt".
    EXPECT_EQ(solution_moves::ofLevel(93, folder).error,
              "there is no committed solution " + (folder / "93.txt").string());
}

// A pipe, a device or an oversized file in a solution's place is refused at once with what it
// is, never waited on or read without end.
TEST(SolutionMoves, ASolutionThatIsNotAFileOfASaneSizeIsRefusedAtOnce) {
    const TempFolder folder("wf-solution-moves");
    const std::filesystem::path path = folder / "05.txt";
    // The lambda returns the error when nothing was kept and "read" otherwise, so a read that
    // should have been refused shows up in the comparison.
    expectEachRefusedAtOnce(path, MOST_MOVE_LIST_BYTES + 1, [&folder] {
        const auto solution = solution_moves::ofLevel(5, folder.path());
        return solution.moves.empty() ? solution.error : std::string("read");
    });
    // After the refusals, a regular file written at the same path reads as one move.
    std::ofstream(path) << "Vud right\n";
    EXPECT_EQ(solution_moves::ofLevel(5, folder.path()).moves.size(), 1u);
}

// Space chooses the next character after the current one that may be chosen, wrapping over the
// board's entities (blocks after the characters never may).
TEST(SolutionMoves, SpacePressesReachTheCharacterOrSayWhyNot) {
    struct Case {
        int current;
        int target;
        std::vector<bool> choosable;
        int presses;
        std::string why;
    };
    // Vectors with a false entry past index 2 stand for a block after the characters; target 3 is
    // refused by character count even though choosable has an index 3.
    const std::vector<Case> cases{
        {0, 0, {true, true, false}, 0, ""},
        {0, 1, {true, true, false}, 1, ""},
        {1, 0, {true, true, false, false}, 1, ""},
        {0, 2, {true, true, true}, 2, ""},
        {2, 1, {true, true, true, false}, 2, ""},
        {0, 2, {true, false, true}, 1, ""},
        // The final level's middle: only Vuzeve may be chosen, and Vud is still current.
        {0, 2, {false, false, true}, 1, ""},
        {0, 1, {false, false, true}, -1, "Virovave cannot be chosen on the board now"},
        {0, 2, {true, true, false}, -1, "Vuzeve cannot be chosen on the board now"},
        {0, 3, {true, true, true, false}, -1, "no character is number 3"},
        {-1, 0, {true, true, false}, -1, "no character is current, so Space chooses none"},
    };
    for (const Case& c : cases) {
        std::string why;
        // why is written only on failure, so it must stay empty in the successful cases.
        EXPECT_EQ(solution_moves::switchesTo(c.current, c.target, c.choosable, &why), c.presses)
            << c.current << " to " << c.target;
        EXPECT_EQ(why, c.why) << c.current << " to " << c.target;
    }
}

}  // namespace
