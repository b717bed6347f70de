#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/AssetManifest.h"
#include "world/GameEntityPlayer.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/Tick.h"
#include "world/WorldRandom.h"

namespace {

// Vud on a board of his own tiles with a light bomb and black clouds to pop on the way.
void buildBoard(GameWorld& world) {
    std::vector<std::string> rows(7, std::string(10, '1'));
    rows[3] = "p111B111w1";
    rows[0][4] = 'w';
    const LevelRecord record{{"board", rows}, {"blackCloudAnim", false}};
    world.init();
    world.setupLevelBoard(record);
    world.afterSetupLevelBoard(record);
    world.setupLevelResources();
    world.currentPlayer = 0;
    world.updateForCurrentPlayer();
}

bool settled(const GameWorld& world) {
    return world.numActionsGoingOn == 0 && Tick::getInstance().subscribers().empty();
}

// One move as the input mapper makes it, then world steps until the step, the crumble it
// started and the tile's fall are over. False when the move was refused.
bool settledMove(GameWorld& world, int dx, int dy) {
    GameInput::getInstance().generateDirectionTap(dx, dy);
    world.tick();
    if (world.numActionsGoingOn == 0) return false;
    for (int guard = 0; guard < 400 && !settled(world); ++guard)
        world.tick();
    return true;
}

void BM_SettledMove(benchmark::State& state) {
    AssetManifest::initialize();
    WorldRandom::seed(1);
    GameWorld& world = *GameWorld::getInstance();
    GameInput::getInstance().editMode = false;
    buildBoard(world);
    static constexpr std::array<std::array<int, 2>, 4> DIRECTIONS{
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    std::size_t next = 0;
    int refused = 0;
    std::int64_t moves = 0;
    for (auto _ : state) {
        const auto [dx, dy] = DIRECTIONS[next];
        if (settledMove(world, dx, dy)) {
            ++moves;
            refused = 0;
            continue;
        }
        next = (next + 1) % DIRECTIONS.size();
        if (++refused < static_cast<int>(DIRECTIONS.size())) continue;
        state.PauseTiming();
        buildBoard(world);
        refused = 0;
        state.ResumeTiming();
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SettledMove)->Unit(benchmark::kMicrosecond);

}  // namespace
