/*
 * Checks Solver on small boards built through the fixture's HeadlessDriver. It must find a
 * shortest move list for the best sparks reachable and mark it proven when the search was
 * complete. It must report none for boards that cannot be solved and stop at the depth and state
 * limits. It must also leave the driver's board as it found it. Each found list is written with
 * formatMoveList, read back and replayed on a freshly built board, and must give the same outcome.
 * MoveBound is checked to stay at or under each known shortest length.
 */
#include <gtest/gtest.h>

#include "solver/MoveBound.h"
#include "solver/MoveList.h"
#include "solver/Solver.h"
#include "world/HeadlessDriver.h"

namespace {

// Pads the board to seven rows; orbs, when given, is JSON text such as "[[1,0]]" stored as
// powerPellets.
LevelRecord rows(const std::vector<std::string>& board, const char* orbs = nullptr) {
    std::vector<std::string> full = board;
    full.resize(7, "..........");
    LevelRecord level{{"board", full}};
    if (orbs) level["powerPellets"] = nlohmann::json::parse(orbs);
    return level;
}

// Already seven rows, so the padding leaves it unchanged.
const LevelRecord LEVEL_0 = rows({"..........", "....e.....", ".1111.....", ".1....x1..",
                                  ".1p....11.", "....t1111.", ".........."});
// Twenty brown tiles in four columns; with the exit beside the last row every tile can go.
const LevelRecord TWENTY_OPEN = rows({"", ".p111", ".1111", ".1111", ".1111", ".1111e"});
// The same tiles with the exit a row higher: a path over all twenty cannot end beside it.
const LevelRecord TWENTY_ONE_LEFT = rows({"", ".p111", ".1111", ".1111", ".1111e", ".1111"});

struct BestCase {
    const char* name;
    LevelRecord level;
    int sparks;
    int tilesLeft;
    // The fewest moves that earn those sparks.
    std::size_t moves;
};

// Built once, on the first call, and shared by every later call.
const std::vector<BestCase>& bestCases() {
    static const std::vector<BestCase> cases{
        {"a row for Vud", rows({"p11e"}), 3, 0, 3},
        {"a row for Virovave", rows({"P22E"}), 3, 0, 3},
        {"a square whose exit leaves one tile", rows({".p1.", ".11e"}), 2, 1, 3},
        {"the first level", LEVEL_0, 3, 0, 15},
        {"Vud jumps a hole with an orb", rows({"p1.1e"}, "[[1,0]]"), 3, 0, 3},
        {"Virovave steps across with an orb", rows({"P2..", "..E."}, "[[1,0]]"), 3, 0, 2},
        {"a light bomb pops the cloud that becomes a tile", rows({"pB1e", ".C1."}), 3, 0, 5},
        {"twenty tiles, all can go", TWENTY_OPEN, 3, 0, 20},
        {"twenty tiles, one must stay", TWENTY_ONE_LEFT, 2, 1, 19},
        // Gray squares never fall: depth first alone wanders over them for 60 and 14 moves.
        {"both humans a step from their exits", rows({"p#####", "e####P", "#####E"}), 3, 0, 2},
        {"Vud across gray squares", rows({"e#####", "######", "######", "#####p"}), 3, 0, 8},
        {"a gray step before the exit", rows({"p11#e"}), 3, 0, 4},
    };
    return cases;
}

// Only the time is capped at 30 seconds; the other limits keep their defaults.
Solver::Limits quick() {
    Solver::Limits limits;
    limits.maxSeconds = 30;
    return limits;
}

class SolverTest : public ::testing::Test {
  protected:
    // Rebuilds the board on each call, so one fixture driver serves every level in turn.
    Solver::Result solve(const LevelRecord& level, Solver::Limits limits = quick()) {
        board.build(level);
        return Solver(board, limits).solve();
    }
    // Plays the list as written and read back, on a fresh board.
    BoardOutcome replay(const LevelRecord& level, const std::vector<BoardMove>& moves) {
        const MoveListParse parsed = parseMoveList(formatMoveList(moves));
        EXPECT_TRUE(parsed.ok()) << parsed.error;
        board.build(level);
        for (const BoardMove& move : parsed.moves) {
            std::string error;
            EXPECT_TRUE(board.play(move, &error)) << error;
        }
        return board.outcome();
    }

    HeadlessDriver board;
};

TEST_F(SolverTest, FindsTheShortestKnownBestAndItsListReplaysToTheSameResult) {
    for (const BestCase& c : bestCases()) {
        SCOPED_TRACE(c.name);
        board.build(c.level);
        // The bound must never exceed the known shortest, e.g. the first level's 15 moves.
        EXPECT_LE(MoveBound::movesToSolve(board.world(), c.sparks), static_cast<int>(c.moves));
        const Solver::Result result = solve(c.level);
        ASSERT_TRUE(result.found);
        EXPECT_TRUE(result.proven);
        EXPECT_EQ(result.outcome.sparks, c.sparks);
        EXPECT_EQ(result.outcome.tilesLeft, c.tilesLeft);
        EXPECT_TRUE(result.outcome.solved);
        EXPECT_TRUE(result.shortest);
        EXPECT_EQ(result.moves.size(), c.moves);
        // The outcome must survive the round trip through text, not only the in-memory moves.
        EXPECT_EQ(replay(c.level, result.moves), result.outcome);
    }
}

TEST_F(SolverTest, OrbPowersAreUsedOnlyWhereTheyAreNeeded) {
    const Solver::Result jump = solve(rows({"p1.1e"}, "[[1,0]]"));
    ASSERT_TRUE(jump.found);
    // The power is used only on the one move that needs it; the other moves stay plain.
    EXPECT_EQ(formatMoveList(jump.moves), "Vud right\nVud right jump\nVud right\n");
    const Solver::Result diagonal = solve(rows({"P2..", "..E."}, "[[1,0]]"));
    ASSERT_TRUE(diagonal.found);
    EXPECT_EQ(formatMoveList(diagonal.moves), "Virovave right\nVirovave down diagonal\n");
}

TEST_F(SolverTest, TheFirstLevelTakesBothCharacters) {
    const Solver::Result result = solve(LEVEL_0);
    ASSERT_TRUE(result.found);
    bool vud = false;
    bool vuzeve = false;
    for (const BoardMove& move : result.moves) {
        vud = vud || move.character == 0;
        vuzeve = vuzeve || move.character == 2;
    }
    EXPECT_TRUE(vud && vuzeve);
}

TEST_F(SolverTest, ReportsNoneForBoardsThatCannotBeSolved) {
    const std::vector<std::pair<const char*, LevelRecord>> cases{
        {"three tiles out of reach", rows({"p1e", "", "111"})},
        {"no way to the exit", rows({"p11", "", "...e"})},
        {"no exit at all", rows({"p111"})},
        {"a hole too wide without an orb", rows({"p1.1e"})},
    };
    for (const auto& [name, level] : cases) {
        SCOPED_TRACE(name);
        const Solver::Result result = solve(level);
        EXPECT_FALSE(result.found);
        EXPECT_TRUE(result.proven);
        EXPECT_TRUE(result.moves.empty());
        // More than one state shows the search explored moves before proving there is no solve.
        EXPECT_GT(result.states, 1);
    }
}

TEST_F(SolverTest, TheDepthLimitEndsABranchNotTheSearch) {
    const LevelRecord level = rows({"p#####", "e####P", "#####E"});
    Solver::Limits limits = quick();
    // Depth 3 leaves room for the two-move solution, which is then proven shortest. At depth 1
    // every branch is cut, so nothing is found and the search is not proven, since a cut branch
    // counts as incomplete.
    limits.maxDepth = 3;
    const Solver::Result within = solve(level, limits);
    ASSERT_TRUE(within.found);
    EXPECT_EQ(within.moves.size(), 2u);
    EXPECT_TRUE(within.proven);
    limits.maxDepth = 1;
    const Solver::Result beyond = solve(level, limits);
    EXPECT_FALSE(beyond.found);
    EXPECT_FALSE(beyond.proven);
}

TEST_F(SolverTest, AStateLimitEndsTheSearchUnproven) {
    Solver::Limits limits = quick();
    limits.maxStates = 40;
    // This board needs 19 moves, more than 40 states can reach. The search stops unproven, and the
    // state count never goes past the limit.
    const Solver::Result result = solve(TWENTY_ONE_LEFT, limits);
    EXPECT_FALSE(result.proven);
    EXPECT_LE(result.states, 40);
}

TEST_F(SolverTest, TheSearchLeavesTheBoardAsItFoundIt) {
    board.build(LEVEL_0);
    // The solver works on the fixture's board, so the state hash before and after the solve must
    // match and the level must still be unsolved.
    const uint64_t before = board.state().hash();
    Solver(board, quick()).solve();
    EXPECT_EQ(board.state().hash(), before);
    EXPECT_FALSE(board.outcome().solved);
}

}  // namespace
