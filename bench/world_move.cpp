#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "world/GameEntity.h"
#include "world/GameWorld.h"
#include "world/HeadlessDriver.h"

namespace {

// Vud on a board of his own tiles with a light bomb and black clouds to pop on the way.
LevelRecord board() {
    std::vector<std::string> rows(7, std::string(10, '1'));
    rows[3] = "p111B111w1";
    rows[0][4] = 'w';
    return LevelRecord{{"board", rows}, {"blackCloudAnim", false}};
}

// One settled move as the player makes it, through the headless driver: the tap, the step, the
// crumble it starts and the tile's fall.
void BM_SettledMove(benchmark::State& state) {
    HeadlessDriver driver;
    const LevelRecord level = board();
    driver.build(level);
    static constexpr std::array<std::array<int, 2>, 4> DIRECTIONS{
        {{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    const GameEntity& vud = *driver.world().players[0];
    std::size_t next = 0;
    int refused = 0;
    std::int64_t moves = 0;
    for (auto _ : state) {
        const auto [dx, dy] = DIRECTIONS[next];
        const int x = vud.x;
        const int y = vud.y;
        driver.play({0, dx, dy, false});
        if (vud.x != x || vud.y != y) {
            ++moves;
            refused = 0;
            continue;
        }
        next = (next + 1) % DIRECTIONS.size();
        if (++refused < static_cast<int>(DIRECTIONS.size())) continue;
        state.PauseTiming();
        driver.build(level);
        refused = 0;
        state.ResumeTiming();
    }
    state.counters["moves"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SettledMove)->Unit(benchmark::kMicrosecond);

}  // namespace
