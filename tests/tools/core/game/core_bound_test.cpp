#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "solver/BoardGenerator.h"
#include "solver/core/CoreBound.h"
#include "solver/core/CoreSearch.h"
#include "tools/core/game/EngineBoard.h"

namespace {

// A board given as its top rows, read back from the game.
CoreBoard fromRows(EngineBoard& engine, std::vector<std::string> rows) {
    rows.resize(CoreBoard::ROWS, std::string(CoreBoard::COLUMNS, '.'));
    engine.build(LevelRecord{{"board", rows}});
    return engine.read();
}

// The most sparks a search without the bound finds from a board, or NO_SOLVE.
int bestFound(const CoreBoard& board) {
    CoreSearch::Limits limits;
    limits.bound = false;
    const CoreSearch::Result result = CoreSearch(limits).solve(board);
    EXPECT_TRUE(result.proven);
    return result.found ? result.sparks : CoreBound::NO_SOLVE;
}

// Plays up to `turns` random moves of the first `characters` characters from the board, holding
// the bound at or above the best a full search finds from each board on the way. Counts the
// boards checked and those the bound cut.
struct RandomWalk {
    std::mt19937& random;
    int characters;
    int turns;
    int checked = 0;
    int cut = 0;
    CoreRules rules{};

    void check(CoreBoard board, const std::string& where) {
        for (int turn = 0; turn < turns && !board.complete; ++turn) {
            CoreBoard cleared = board;
            const int most = CoreBound(board).assess(cleared);
            ASSERT_LE(bestFound(board), most) << where << "\nafter " << turn << " moves";
            ++checked;
            cut += most < CoreBound::ANY ? 1 : 0;
            for (int tries = 0; tries < 12; ++tries)
                if (rules.play(board, CoreMove::make(static_cast<int>(random() % characters),
                                                     static_cast<int>(random() % 4), false)) ==
                    CoreRules::Result::PLAYED)
                    break;
        }
    }
};

struct BoundCase {
    const char* name;
    std::vector<std::string> board;
    int bound;
    int best;
};

TEST(CoreBoundTest, SeesWhatNoWalkHomeCanBreak) {
    const std::vector<BoundCase> cases{
        {"no way to the exit", {"p1.1e"}, CoreBound::NO_SOLVE, CoreBound::NO_SOLVE},
        {"a tile beside the way home, whose way in breaks behind", {".1..", "p11e"}, 2, 2},
        {"nine tiles whose walk would end on the exit's colour", {"p11.", "111e", "111."}, 2, 2},
        {"the same when Virovave may stand on those tiles as Vud leaves them",
         {"p11.", "111e", "111.", "PE.."},
         3,
         3},
        {"the same when a gray square of the other colour lets Vud turn",
         {"p#1.", "111e", "111."},
         3,
         3},
        {"Vud's one way out and back is a tile he breaks, so Virovave must hold the one he leaves",
         {"11P.", "11E.", "p...", "e..."},
         CoreBound::NO_SOLVE,
         CoreBound::NO_SOLVE},
        {"the same with Vuzeve too, to hold the next tile behind him",
         {"1....", "1....", "p##Pt", "eEx.."},
         3,
         3},
        {"a lane of Vud's, Virovave's, Vud's and Virovave's tiles: each must hold the way back "
         "of the other, so Vud never gets to the last",
         {"1212e##E", "....#p#P"},
         2,
         2},
        {"the lane one tile shorter, where Virovave holds Vud's way back from outside her own",
         {"212e##E", "...#p#P"},
         3,
         3},
        {"the same lane where a way round lets either leave by the far end",
         {"1212e##E", "#...#p#P", "#####"},
         3,
         3},
    };
    EngineBoard engine;
    for (const BoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CoreBoard board = fromRows(engine, c.board);
        CoreBoard cleared = board;
        EXPECT_EQ(CoreBound(board).assess(cleared), c.bound);
        EXPECT_EQ(bestFound(board), c.best);
    }
}

struct ClearCase {
    const char* name;
    std::vector<std::string> board;
    // The board as the bound leaves it: '-' where a square is cleared.
    std::vector<std::string> kept;
    int bound;
};

TEST(CoreBoundTest, ClearsThePartsATileCutsOffWithoutAnExit) {
    const std::vector<ClearCase> cases{
        {"a dead end behind a tile of Vud's beside his way home",
         {"p1e", ".1.", ".1."},
         {"p1e", ".-.", ".-."},
         1},
        {"the part behind the tile Vud stands on, away from his exit", {"1p1e"}, {"-p1e"}, 2},
        {"tiles round a hole, each between two sides that join the other way round",
         {"p11", "1.1", "11e"},
         {"p11", "1.1", "11e"},
         3},
        {"a dead end off a block of tiles, its tile's other neighbours joined through a corner",
         {"p1.", "11e", "1.."},
         {"p1.", "11e", "-.."},
         2},
        {"a dead end round a corner of Vud's tile, the corner square between its ways out empty",
         {"p#..", "e#..", ".11."},
         {"p#..", "e#..", ".1-."},
         2},
        {"the same the other way round", {"..#p", "..#e", ".11."}, {"..#p", "..#e", ".-1."}, 2},
        {"a dead end behind a tile of Vud's, inside a part he may enter only while Virovave holds "
         "its way in: its tile stays, but she may still walk there",
         {"P2E", "p1e", ".1.", ".1."},
         {"P2E", "p1e", ".1.", ".1."},
         2},
    };
    EngineBoard engine;
    for (const ClearCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CoreBoard board = fromRows(engine, c.board);
        CoreBoard cleared = board;
        const int bound = CoreBound(board).assess(cleared);
        EXPECT_EQ(bound, c.bound);
        EXPECT_LE(bestFound(board), bound);
        for (std::size_t y = 0; y < c.kept.size(); ++y)
            for (std::size_t x = 0; x < c.kept[y].size(); ++x) {
                const int column = static_cast<int>(x), row = static_cast<int>(y);
                const bool gone = cleared.square(column, row).bits == 0;
                EXPECT_EQ(gone, c.kept[y][x] == '-' || c.kept[y][x] == '.')
                    << "at " << column << "," << row;
                if (c.kept[y][x] != '-') {
                    EXPECT_EQ(cleared.square(column, row), board.square(column, row))
                        << "at " << column << "," << row;
                }
            }
    }
}

TEST(CoreBoundTest, NeverPromisesLessThanAFullSearchFinds) {
    // Small boards of one to three characters, with gray tiles, white clouds and exclusive tiles
    // thrown in, in every mode where the bound holds, played some random moves: from each board
    // on the way a search without the bound finds no more sparks than the bound allows.
    std::mt19937 random(5);
    EngineBoard engine;
    RandomWalk walk{random, 3, 10};
    const std::vector<std::vector<int>> casts{{0, 1}, {1, 0, 2}, {0, 2}, {1, 0}, {2, 1}, {0}};
    constexpr int MODES[] = {0, 2, 3, 4, 5, 7};
    for (int seed = 1; seed <= 130; ++seed) {
        BoardGenerator generator(static_cast<uint64_t>(seed));
        LevelRecord level =
            generator.puzzle({casts[static_cast<std::size_t>(seed) % casts.size()], 6 + seed % 6});
        for (auto& row : level["board"]) {
            std::string text = row;
            for (char& square : text)
                if (std::string_view("12+").find(square) != std::string_view::npos &&
                    random() % 6 == 0)
                    square = "#co"[random() % 3];
            row = text;
        }
        level["special"] = MODES[seed % 6];
        engine.build(level);
        walk.check(engine.read(), level.dump());
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(walk.checked, 500);
    EXPECT_GT(walk.cut, 150);
}

TEST(CoreBoundTest, NeverPromisesTwoHumansLessThanAFullSearchFinds) {
    // Vud and Virovave alone on puzzle boards in the plain rules, where each may have to hold
    // the way back of the other: lanes and dead ends of both colours, played some random moves.
    std::mt19937 random(11);
    EngineBoard engine;
    RandomWalk walk{random, 2, 8};
    for (int seed = 1; seed <= 60; ++seed) {
        BoardGenerator generator(static_cast<uint64_t>(seed) + 1000);
        engine.build(generator.puzzle({{0, 1}, 7 + seed % 4}));
        walk.check(engine.read(), "seed " + std::to_string(seed));
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(walk.checked, 400);
    EXPECT_GT(walk.cut, 250);
}

}  // namespace
