#include <benchmark/benchmark.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "solver/BoardGenerator.h"
#include "solver/CoreBoardWorld.h"
#include "solver/core/CoreEstimate.h"
#include "solver/core/CoreSearch.h"
#include "world/DynamicUtil.h"
#include "world/HeadlessDriver.h"

namespace {

CoreBoard coreBoard(const LevelRecord& level) {
    static HeadlessDriver* engine = new HeadlessDriver;
    engine->build(level);
    CoreBoard board;
    std::string error;
    coreBoardFromWorld(engine->world(), DynamicUtil::has(level, "finalLevel"),
                       DynamicUtil::isSet(level, "noAscend"), board, error);
    return board;
}

std::vector<int> characters(int count) {
    std::vector<int> who{0, 1, 2};
    who.resize(static_cast<std::size_t>(count));
    return who;
}

// Settled moves a second: the search's own pace on a two-character board of 20 tiles, over its
// first 300,000 states.
void BM_CoreSettledMoves(benchmark::State& state) {
    BoardGenerator generator(7);
    const CoreBoard board = coreBoard(generator.puzzle({{0, 1}, 20}));
    CoreSearch::Limits limits;
    limits.maxStates = 300'000;
    int64_t moves = 0;
    int64_t moving = 0;
    for (auto _ : state) {
        const CoreSearch::Result result = CoreSearch(limits).solve(board);
        moves += result.movesPlayed;
        moving += result.movesMoving;
        benchmark::DoNotOptimize(result.states);
    }
    // Every move tried, and those that moved something (a refused one ends at once).
    state.counters["moves/s"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
    state.counters["moving/s"] =
        benchmark::Counter(static_cast<double>(moving), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CoreSettledMoves)->Unit(benchmark::kMillisecond)->UseRealTime();

// The rules alone: random moves from the start of the same board, again from the start whenever
// it is solved or no move moves anything any more.
void BM_CoreRulesAlone(benchmark::State& state) {
    BoardGenerator generator(7);
    const CoreBoard start = coreBoard(generator.puzzle({{0, 1}, 20}));
    CoreRules rules;
    CoreBoard board = start;
    std::mt19937 random(3);
    int64_t moving = 0;
    int refusedInARow = 0;
    for (auto _ : state) {
        const CoreMove move =
            CoreMove::make(static_cast<int>(random() % 2), static_cast<int>(random() % 4), false);
        if (rules.play(board, move) == CoreRules::Result::PLAYED) {
            ++moving;
            refusedInARow = 0;
        } else {
            ++refusedInARow;
        }
        if (board.complete || refusedInARow > 16) {
            board = start;
            refusedInARow = 0;
        }
    }
    state.counters["moving/s"] =
        benchmark::Counter(static_cast<double>(moving), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CoreRulesAlone);

// The fewest moves still needed, on boards met in random play from a generated two-character
// board of 30 tiles.
void BM_CoreEstimate(benchmark::State& state) {
    BoardGenerator generator(4);
    const CoreBoard start = coreBoard(generator.puzzle({characters(2), 30}));
    CoreRules rules;
    std::mt19937 random(3);
    std::vector<CoreBoard> boards;
    CoreBoard board = start;
    while (boards.size() < 1000) {
        const CoreMove move =
            CoreMove::make(static_cast<int>(random() % 2), static_cast<int>(random() % 4), false);
        if (rules.play(board, move) == CoreRules::Result::PLAYED && !board.complete)
            boards.push_back(board);
        else if (board.complete || random() % 16 == 0)
            board = start;
    }
    const CoreEstimate estimate(start);
    for (auto _ : state)
        for (const CoreBoard& each : boards)
            benchmark::DoNotOptimize(estimate.movesToEarn(each, 3));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * boards.size()));
}
BENCHMARK(BM_CoreEstimate);

// Solving generated puzzle boards of a number of characters and tiles: the mean and the longest
// time of ten boards, and how many were proven (best found, or no solution) within 10 s.
void BM_CoreSolveGenerated(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const int tiles = static_cast<int>(state.range(1));
    constexpr int BOARDS = 10;
    std::vector<CoreBoard> boards;
    for (int seed = 1; seed <= BOARDS; ++seed) {
        BoardGenerator generator(static_cast<uint64_t>(seed));
        boards.push_back(coreBoard(generator.puzzle({characters(count), tiles})));
    }
    CoreSearch::Limits limits;
    limits.maxSeconds = 10;
    double longest = 0;
    double total = 0;
    int proven = 0;
    int threeSparks = 0;
    for (auto _ : state) {
        for (const CoreBoard& board : boards) {
            const CoreSearch::Result result = CoreSearch(limits).solve(board);
            longest = std::max(longest, result.seconds);
            total += result.seconds;
            proven += result.proven ? 1 : 0;
            threeSparks += result.sparks == 3 ? 1 : 0;
        }
    }
    state.counters["mean_s"] = total / BOARDS;
    state.counters["max_s"] = longest;
    state.counters["proven"] = proven;
    state.counters["3_sparks"] = threeSparks;
}
BENCHMARK(BM_CoreSolveGenerated)
    ->ArgsProduct({{1}, {20, 30, 40}})
    ->ArgsProduct({{2}, {20, 30, 40}})
    ->ArgsProduct({{3}, {15, 20, 25}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
