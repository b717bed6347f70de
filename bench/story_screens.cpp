// The story screens' busiest frames, logic and drawing, headless at 1280x800: the chapter title
// scene in mid-flight, the credits roll with Vuzeve, his clouds and a line of his farewell.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/AssetManifest.h"
#include "app/GameScreens.h"
#include "app/WrenfoldApp.h"
#include "framework/Velm.h"
#include "levels/LevelsWF2.h"
#include "levels/ModeChapterIntro.h"
#include "levels/ModeCredits.h"
#include "platform/Headless.h"
#include "platform/Tween.h"

namespace {

// The game finished, so the credits bring Vuzeve.
class FinishedGame : public GameScreens {
  public:
    std::shared_ptr<LevelList> createLevelList() override { return std::make_shared<LevelsWF2>(); }
    bool hasTrophy(const std::string&) override { return true; }
};

struct StoryScreenBench {
    StoryScreenBench() {
        AssetManifest::initialize();
        GameScreens::install(std::make_shared<FinishedGame>());
        app = std::make_shared<WrenfoldApp>();
        harness.reset();
    }
    ~StoryScreenBench() {
        platform::Tween::reset();
        harness.reset();
        GameScreens::install(nullptr);
    }
    void show(const std::shared_ptr<velm::Mode>& screen, int frames) {
        harness.root().addChild(screen);
        screen->activated();
        for (int i = 0; i < frames; ++i)
            harness.step(17);
    }

    platform::Headless harness;
    std::shared_ptr<WrenfoldApp> app;
};

void BM_ChapterIntroFrame(benchmark::State& state) {
    StoryScreenBench bench;
    const auto& intro = ModeChapterIntro::getInstance();
    intro->chapterNum = 2;
    bench.show(intro, 90);
    for (auto _ : state)
        bench.harness.frame(0);
}
BENCHMARK(BM_ChapterIntroFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_CreditsWithVuzeveFrame(benchmark::State& state) {
    StoryScreenBench bench;
    const auto& credits = ModeCredits::getInstance();
    // Past the first "@": the roll is full, Vuzeve has glided right and is speaking.
    bench.show(credits, 60 * 20);
    for (auto _ : state)
        bench.harness.frame(17);
}
BENCHMARK(BM_CreditsWithVuzeveFrame)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
