#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>

#include "solver/BoardGenerator.h"
#include "solver/CoreSolver.h"
#include "solver/core/CoreSearch.h"
#include "tools/core/game/EngineBoard.h"

namespace {

LevelRecord rows(const std::vector<std::string>& board, const char* orbs = nullptr,
                 const char* blocks = nullptr) {
    std::vector<std::string> full = board;
    full.resize(7, "..........");
    LevelRecord level{{"board", full}};
    if (orbs) level["powerPellets"] = nlohmann::json::parse(orbs);
    if (blocks) level["crystals"] = nlohmann::json::parse(blocks);
    return level;
}

struct BestCase {
    const char* name;
    LevelRecord level;
    bool found;
    int sparks;
    int tilesLeft;
    // The length of a shortest solve with those sparks.
    std::size_t moves;
};

const std::vector<BestCase>& bestCases() {
    static const std::vector<BestCase> cases{
        {"a row for Vud", rows({"p11e"}), true, 3, 0, 3},
        {"a square whose exit leaves one tile", rows({".p1.", ".11e"}), true, 2, 1, 3},
        {"two humans, each two moves from home", rows({"p#####", "e####P", "#####E"}), true, 3, 0,
         2},
        {"a tour over all fourteen tiles", rows({"p1111", "11111", "1111e"}), true, 3, 0, 14},
        {"Vud jumps a hole with an orb", rows({"p1.1e"}, "[[1,0]]"), true, 3, 0, 3},
        {"Virovave steps across with an orb", rows({"P2..", "..E."}, "[[1,0]]"), true, 3, 0, 2},
        {"a light bomb pops the cloud that becomes a tile", rows({"pB1e", ".C1."}), true, 3, 0, 5},
        {"a block fills the hole on the way", rows({"p1.e"}, nullptr, "[[1,0]]"), true, 3, 0, 3},
        {"no way to the exit", rows({"p1.1e"}), false, 0, 0, 0},
        {"the exit of the other human", rows({"p1E"}), false, 0, 0, 0},
    };
    return cases;
}

class CoreSearchTest : public ::testing::Test {
  protected:
    CoreBoard build(const LevelRecord& level) {
        engine.build(level);
        return engine.read();
    }

    EngineBoard engine;
};

TEST_F(CoreSearchTest, FindsTheMostSparksInTheFewestMovesAndTheGameAgrees) {
    for (const BestCase& c : bestCases()) {
        SCOPED_TRACE(c.name);
        const CoreSearch::Result result = CoreSearch({}).solve(build(c.level));
        EXPECT_TRUE(result.proven);
        ASSERT_EQ(result.found, c.found);
        if (!c.found) continue;
        EXPECT_EQ(result.sparks, c.sparks);
        EXPECT_EQ(result.tilesLeft, c.tilesLeft);
        EXPECT_EQ(result.moves.size(), c.moves);
        engine.build(c.level);
        for (const CoreMove& move : result.moves)
            ASSERT_TRUE(engine.play(move));
        EXPECT_TRUE(engine.solved());
        EXPECT_EQ(engine.sparks(), c.sparks);
    }
}

TEST_F(CoreSearchTest, ALimitEndsTheSearchUnprovenAndSaysWhich) {
    const CoreBoard board = build(rows({"p1111", "11111", "11111", "1111e"}));
    CoreSearch::Limits limits;
    limits.maxStates = 20;
    const CoreSearch::Result byStates = CoreSearch(limits).solve(board);
    EXPECT_FALSE(byStates.proven);
    EXPECT_EQ(byStates.limit, "states");
    limits = {};
    limits.maxDepth = 3;
    const CoreSearch::Result byDepth = CoreSearch(limits).solve(board);
    EXPECT_FALSE(byDepth.proven);
    EXPECT_EQ(byDepth.limit, "depth");
    limits = {};
    limits.maxBytes = 1;
    EXPECT_EQ(CoreSearch(limits).solve(board).limit, "memory");
    // A board with no solve at all, stopped while that is being settled, is not proven to have
    // none.
    const CoreBoard hopeless = build(
        rows({"....1+1P22", "....2p22+1", "....211221", ".1212e2121", "........11", ".......22E"}));
    limits = {};
    limits.maxStates = 2'000;
    const CoreSearch::Result unsettled = CoreSearch(limits).solve(hopeless);
    EXPECT_FALSE(unsettled.found);
    EXPECT_FALSE(unsettled.proven);
    EXPECT_EQ(unsettled.limit, "states");
}

TEST_F(CoreSearchTest, CuttingOffHopelessBranchesChangesNoResult) {
    // Small generated boards of one to three characters in every mode, then larger ones of two
    // humans, searched with and without the bound (and the ordering by sparks sought and least
    // length that comes with it): the same best sparks, found in the same number of moves.
    CoreSearch::Limits unbounded;
    unbounded.bound = false;
    int compared = 0;
    for (int seed = 1; seed <= 220; ++seed) {
        BoardGenerator generator(static_cast<uint64_t>(seed));
        const std::vector<std::vector<int>> casts{{0}, {1, 0}, {0, 1, 2}, {2, 1}};
        LevelRecord level =
            seed <= 120 ? generator.puzzle(
                              {casts[static_cast<std::size_t>(seed) % casts.size()], 3 + seed % 7})
                        : generator.puzzle({{0, 1}, 8 + seed % 2});
        // Every mode the bound works in (floating over holes it leaves alone), and gray squares to
        // colour in Colorize.
        constexpr int MODES[] = {0, 1, 2, 3, 4, 5, 7};
        level["special"] = MODES[seed % 7];
        if (seed % 7 == 1)
            for (auto& row : level["board"]) {
                std::string text = row;
                const std::size_t tile = text.find_first_of("12+");
                if (tile != std::string::npos) text[tile] = '#';
                row = text;
            }
        const CoreBoard board = build(level);
        const CoreSearch::Result with = CoreSearch({}).solve(board);
        const CoreSearch::Result without = CoreSearch(unbounded).solve(board);
        ASSERT_TRUE(with.proven && without.proven) << level.dump();
        ASSERT_EQ(with.found, without.found) << level.dump();
        EXPECT_EQ(with.sparks, without.sparks) << level.dump();
        EXPECT_EQ(with.moves.size(), without.moves.size()) << level.dump();
        compared += with.found ? 1 : 0;
    }
    EXPECT_GT(compared, 80);
}

TEST_F(CoreSearchTest, AMoveBreaksAtMostOneTileForEachHumanItWalks) {
    // The search's fewest moves still needed rest on this: a settled move takes at most one tile
    // off the count (two in Mirror, which walks both humans) until the level ends.
    std::mt19937 random(11);
    CoreRules rules;
    int moved = 0;
    int broken = 0;
    for (int seed = 1; seed <= 300; ++seed) {
        BoardGenerator generator(static_cast<uint64_t>(seed));
        CoreBoard board = build(seed % 2 == 0 ? generator.mixed({})
                                              : generator.puzzle({{0, 1, 2}, 4 + seed % 9}));
        const int most = board.fixed.specialMode == 3 ? 2 : 1;
        for (int turn = 0; turn < 60 && !board.complete; ++turn) {
            const CoreMove move = CoreMove::make(static_cast<int>(random() % 3),
                                                 static_cast<int>(random() % 4), random() % 2 == 0);
            const int before = board.numberOfTiles;
            if (rules.play(board, move) != CoreRules::Result::PLAYED) continue;
            ++moved;
            if (board.complete) continue;
            broken += before - board.numberOfTiles == most ? 1 : 0;
            ASSERT_LE(before - board.numberOfTiles, most) << "seed " << seed << " turn " << turn;
        }
    }
    EXPECT_GT(moved, 1500);
    EXPECT_GT(broken, 600);
}

TEST(CoreSolverTest, EverySolveItReportsIsTheGameAfterReplayingIt) {
    // Small mixed boards (blocks, orbs, bombs, clouds, modes, flags) and puzzle boards: whatever
    // the core finds is played again through the game, which must judge it alike.
    HeadlessDriver driver;
    CoreSearch::Limits limits;
    limits.maxStates = 20'000;
    int solved = 0;
    for (int seed = 1; seed <= 120; ++seed) {
        BoardGenerator generator(static_cast<uint64_t>(seed));
        const LevelRecord level =
            seed % 3 == 0 ? generator.puzzle({{0, 1}, 6 + seed % 5}) : generator.mixed({});
        const CoreSolver::Result result = CoreSolver(driver, limits).solve(level);
        ASSERT_TRUE(result.error.empty()) << level.dump() << "\n" << result.error;
        if (!result.found) continue;
        ++solved;
        EXPECT_TRUE(result.outcome.solved) << level.dump();
        EXPECT_EQ(result.outcome.sparks, std::clamp(3 - result.outcome.tilesLeft, 0, 3))
            << level.dump();
    }
    EXPECT_GT(solved, 30);
}

}  // namespace
