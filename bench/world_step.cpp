/*
 * Times one world tick on a 7 by 10 board of '+' tiles with three characters. Before each tick,
 * every idle character is sent on to a free square it may enter. When none can move any more, the
 * board is built again with timing paused. Those iterations do no tick, yet they still count as
 * iterations. The crumbling counter sums the crumbling squares seen after each tick and is
 * averaged over all iterations.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AssetManifest.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/WorldRandom.h"

namespace {

// A full board of tiles that break under everyone, with all three characters on it.
void buildFullBoard(GameWorld& world) {
    // Every square starts as '+'; three cells are then overwritten with the characters' letters.
    std::vector<std::string> rows(7, std::string(10, '+'));
    rows[0][0] = 'p';
    rows[3][5] = 'P';
    rows[6][9] = 't';
    const LevelRecord record{{"board", rows}};
    world.init();
    world.setupLevelBoard(record);
    world.afterSetupLevelBoard(record);
    world.setupLevelResources();
    // Unlike the busy board in the code benchmark, this setup also runs updateForCurrentPlayer
    // after the resources.
    world.updateForCurrentPlayer();
}

// Every idle character walks on, straight ahead while it can, else to any square it may enter.
// Returns false when nobody can move any more.
bool keepWalking(GameWorld& world) {
    static constexpr std::array<std::array<int, 2>, 4> DIRECTIONS{
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    bool anyMoving = false;
    for (int color = 0; color < 3; ++color) {
        auto& character =
            static_cast<GameEntityPlayer&>(*world.players[static_cast<std::size_t>(color)]);
        if (!character.isMoving) {
            const int facing = character.directionIndex();
            // Stops at the first turn that sets isMoving, so a character starts at most one move
            // per call.
            for (int turn = 0; turn < 4 && !character.isMoving; ++turn) {
                // The first try is the entry before the facing index. If directionIndex() is 0,
                // the entries are tried in the order 3, 0, 1, 2.
                const auto [dx, dy] = DIRECTIONS[static_cast<std::size_t>((facing + 3 + turn) % 4)];
                const Square* target = world.squareAt(character.x + dx, character.y + dy);
                // squareAt gives null off the board. A square that already holds a character is
                // skipped, so no two characters are sent to the same square.
                if (target && target->playerCanEnter(color) && !target->containsPlayer())
                    character.tryMove(dx, dy, false);
            }
        }
        // Also counts characters that were already moving from an earlier step.
        anyMoving = anyMoving || character.isMoving;
    }
    return anyMoving;
}

void BM_WorldStep(benchmark::State& state) {
    AssetManifest::initialize();
    WorldRandom::seed(1);
    GameWorld& world = *GameWorld::getInstance();
    buildFullBoard(world);
    std::int64_t crumbling = 0;
    for (auto _ : state) {
        // A rebuild is not part of the measured step; continue skips the tick and the count.
        if (!keepWalking(world)) {
            state.PauseTiming();
            buildFullBoard(world);
            state.ResumeTiming();
            continue;
        }
        world.tick();
        // Counts every square of the board after the tick, not only those that changed in it.
        for (const auto& row : world.board)
            for (const auto& square : row)
                crumbling += square->isCrumbling ? 1 : 0;
    }
    state.counters["crumbling tiles per step"] =
        benchmark::Counter(static_cast<double>(crumbling), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WorldStep);

}  // namespace
