// The busiest frame of a level, headless on the software renderer at 1280x800: every tile of a
// full board crumbling, three characters ascending, the exits' stars and the black cloud's covers,
// rings and head on screen. One iteration is one frame: the world step, the particle steps and the
// drawing.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/AssetManifest.h"
#include "framework/App.h"
#include "platform/Headless.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/WorldRandom.h"

namespace {

constexpr int FRAME_MS = 17;
// The ascents' motes start a second in; the tiles fall over two seconds from the start.
constexpr int FRAMES_BEFORE_PEAK = 70;
constexpr int FRAMES_AT_PEAK = 50;

void buildBusiestBoard(platform::Headless& h, GameWorld& world) {
    platform::Tween::reset();
    const std::vector<std::string> rows{"q#####C###", "##########", "#####P####", "##########",
                                        "####u#####", "##########", "###C#####E"};
    const LevelRecord record{{"board", rows}, {"showBlackCloud", true}, {"blackCloudAnim", false}};
    world.init();
    world.setupLevelBoard(record);
    world.afterSetupLevelBoard(record);
    world.setupLevelResources();
    world.updateForCurrentPlayer();
    if (!world.parent()) h.root().addChild(GameWorld::getInstance());
    for (int color = 0; color < 3; ++color)
        static_cast<GameEntityPlayer&>(*world.players[static_cast<std::size_t>(color)])
            .ascendPlayer();
    world.finalLevelTileCrumble();
    for (int i = 0; i < FRAMES_BEFORE_PEAK; ++i) {
        world.tick();
        h.frame(FRAME_MS);
    }
}

void BM_BusiestBoardFrame(benchmark::State& state) {
    platform::Headless h;
    AssetManifest::initialize();
    velm::App::getInstance();
    WorldRandom::seed(1);
    GameWorld& world = *GameWorld::getInstance();
    buildBusiestBoard(h, world);
    int framesAtPeak = 0;
    for (auto _ : state) {
        if (framesAtPeak == FRAMES_AT_PEAK) {
            state.PauseTiming();
            buildBusiestBoard(h, world);
            framesAtPeak = 0;
            state.ResumeTiming();
        }
        world.tick();
        h.frame(FRAME_MS);
        ++framesAtPeak;
    }
    const platform::Renderer::Stats& s = h.renderer().stats();
    state.counters["copies"] = s.copies;
    state.counters["geometry"] = s.geometry;
    h.root().removeChild(&world);
    h.reset();
}

}  // namespace

BENCHMARK(BM_BusiestBoardFrame)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(7)
    ->ReportAggregatesOnly(true);
