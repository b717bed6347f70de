#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "solver/BoardGenerator.h"
#include "solver/core/CoreBound.h"
#include "solver/core/CoreEstimate.h"
#include "solver/core/CoreSearch.h"
#include "tools/core/game/EngineBoard.h"

namespace {

struct TightCase {
    const char* name;
    std::vector<std::string> rows;
    int mode;
    // Moves played first: character and direction (0 up, 1 right, 2 down, 3 left).
    std::vector<std::pair<int, int>> first;
    int sparks;
    // The fewest moves still needed, which is also the length of a shortest solve.
    int moves;
};

TEST(CoreEstimateTest, CountsTheMovesThatBreakNothing) {
    const std::vector<TightCase> cases{
        {"a patch of his tiles beyond a gray one", {"p#11e"}, 0, {}, 3, 4},
        {"home, with a tile each side of a gray one", {"q1#1e"}, 0, {}, 3, 4},
        {"an exit beside no tile of his", {"p1#e"}, 0, {}, 3, 3},
        {"the next row's first tile is not by the exit", {"......p1#e", "1........."}, 0, {}, 2, 3},
        {"standing on a tile only the other human breaks", {"p2e"}, 0, {{0, 1}}, 2, 1},
        {"a tile that may stay leaves its patch out", {"1#p1e"}, 0, {}, 2, 2},
        {"Mirror walks both humans", {"e11p", "P22E"}, 3, {}, 3, 3},
        {"a cloud slid over in Ice joins two patches", {"p1c1e"}, 7, {}, 3, 3},
    };
    CoreSearch::Limits plain;
    plain.bound = false;
    CoreRules rules;
    EngineBoard engine;
    // Each board in the top left corner and again in the bottom right one, where the squares
    // beside it are off the board's edge.
    for (const TightCase& c : cases)
        for (const bool corner : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (corner ? ", bottom right" : ", top left"));
            std::vector<std::string> full = c.rows;
            if (corner) {
                for (std::string& row : full)
                    row.insert(0, 10 - row.size(), '.');
                full.insert(full.begin(), 7 - full.size(), "..........");
            }
            full.resize(7, "..........");
            LevelRecord level{{"board", full}, {"special", c.mode}};
            engine.build(level);
            CoreBoard board = engine.read();
            for (const auto& [character, direction] : c.first)
                ASSERT_EQ(rules.play(board, CoreMove::make(character, direction, false)),
                          CoreRules::Result::PLAYED);
            EXPECT_EQ(CoreEstimate(board).movesToEarn(board, c.sparks), c.moves);
            const CoreSearch::Result best = CoreSearch(plain).solve(board);
            EXPECT_EQ(best.sparks, c.sparks);
            EXPECT_EQ(static_cast<int>(best.moves.size()), c.moves);
        }
}

TEST(CoreEstimateTest, NeverCountsMoreMovesThanAShortestSolveTakes) {
    // Puzzle boards of one to three characters in the modes the estimate serves, each after a
    // few random moves (tiles cracked or gone, characters on the other's tiles or on exits), as
    // the moves leave them and as the bound leaves them, against a breadth-first search: the
    // fewest moves still needed for the most sparks there are may not be more than it takes.
    CoreSearch::Limits plain;
    plain.bound = false;
    std::mt19937 random(5);
    CoreRules rules;
    EngineBoard engine;
    int checked = 0;
    int beyondTiles = 0;
    int exact = 0;
    for (int seed = 1; seed <= 160; ++seed) {
        BoardGenerator generator(static_cast<uint64_t>(seed));
        const std::vector<std::vector<int>> casts{{0, 1}, {1, 0}, {0}, {0, 1, 2}, {2, 1}};
        LevelRecord level =
            generator.puzzle({casts[static_cast<std::size_t>(seed) % casts.size()], 5 + seed % 5});
        // Plain, far jump, Mirror, swapped keys and one way.
        constexpr int MODES[] = {0, 0, 2, 3, 3, 4, 5};
        level["special"] = MODES[seed % 7];
        engine.build(level);
        CoreBoard board = engine.read();
        std::ostringstream played;
        for (int turn = static_cast<int>(random() % 6); turn > 0; --turn) {
            const CoreMove move = CoreMove::make(static_cast<int>(random() % 3),
                                                 static_cast<int>(random() % 4), false);
            CoreBoard next = board;
            if (rules.play(next, move) != CoreRules::Result::PLAYED || next.complete) continue;
            board = next;
            played << int{move.character} << ":" << move.direction() << " ";
        }
        const CoreBound bound(board);
        ASSERT_TRUE(bound.applies() && !bound.tilesMayGrow());
        const CoreSearch::Result best = CoreSearch(plain).solve(board);
        ASSERT_TRUE(best.proven);
        if (!best.found) continue;
        CoreBoard cleared = board;
        if (bound.assess(cleared) < best.sparks) continue;
        const auto length = static_cast<int>(best.moves.size());
        const CoreEstimate estimate(board);
        for (const CoreBoard* seen : {&board, &cleared}) {
            const int fewest = estimate.movesToEarn(*seen, best.sparks);
            ASSERT_LE(fewest, length) << level.dump() << "\nafter " << played.str();
            ++checked;
            const int tiles = seen->numberOfTiles - (3 - best.sparks);
            beyondTiles +=
                fewest > std::max(1, level.value("special", 0) == 3 ? (tiles + 1) / 2 : tiles) ? 1
                                                                                               : 0;
            exact += fewest == length ? 1 : 0;
        }
    }
    // The boards try the moves that break nothing, and the estimate often meets the length.
    EXPECT_GT(checked, 160);
    EXPECT_GT(beyondTiles, 40);
    EXPECT_GT(exact, 25);
}

}  // namespace
