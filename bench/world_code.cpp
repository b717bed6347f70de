/*
 * Two benchmarks on one busy board in the GameWorld singleton. One times writing the world to a
 * code string. The other times reading that code back into the world, and afterwards checks that
 * writing it again gives the same string.
 */
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AssetManifest.h"
#include "world/GameWorld.h"

namespace {

// A busy board: every kind of square, orbs, the three characters and blocks.
void buildBusyBoard(GameWorld& world) {
    // Seven rows of ten squares each. powerPellets and crystals place further objects by their
    // coordinates on this grid.
    const std::vector<std::string> rows{"p1oc+B#x2e", "P2..eEX.t.", "CwW.1111..", "2222222222",
                                        "..2222....", "+#+#+#+#+#", "........x."};
    const LevelRecord record{{"board", rows},
                             {"powerPellets", {{1, 0}, {4, 2}, {9, 6}}},
                             {"crystals", {{3, 1}, {5, 4, true}, {6, 4, false, 0}, {7, 4}}}};
    // The same setup order as the step benchmark uses, minus its final updateForCurrentPlayer
    // call.
    world.init();
    world.setupLevelBoard(record);
    world.afterSetupLevelBoard(record);
    world.setupLevelResources();
}

void BM_WorldSerialize(benchmark::State& state) {
    // Registers the packaged assets before the board loads its pictures; a second call returns at
    // once.
    AssetManifest::initialize();
    GameWorld& world = *GameWorld::getInstance();
    buildBusyBoard(world);
    for (auto _ : state)
        benchmark::DoNotOptimize(world.serialize());
}
BENCHMARK(BM_WorldSerialize);

// Reading a code builds the whole board: squares, their pictures, characters and blocks.
void BM_WorldDeserialize(benchmark::State& state) {
    AssetManifest::initialize();
    GameWorld& world = *GameWorld::getInstance();
    buildBusyBoard(world);
    // Taken once, so every timed read parses the same string.
    const std::string code = world.serialize();
    for (auto _ : state)
        world.deserialize(code);
    // Checked after the loop, so repeated reads must leave a world that writes back exactly what
    // it read.
    if (world.serialize() != code) state.SkipWithError("the board did not read back");
}
BENCHMARK(BM_WorldDeserialize);

}  // namespace
