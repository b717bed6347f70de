// A level's start as the level select's press makes it: the level screen set up on the board,
// its controls and hints, and the first frame of the board drawn, headless at 1280x800.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "app/AssetManifest.h"
#include "app/GameScreens.h"
#include "app/WrenfoldApp.h"
#include "framework/Settings.h"
#include "platform/Headless.h"
#include "platform/SharedObject.h"
#include "platform/Tween.h"
#include "screens/InstallGameScreens.h"
#include "screens/ModeGame.h"

namespace {

struct LevelStartBench {
    LevelStartBench()
        : folder(std::filesystem::temp_directory_path() /
                 ("wf-bench-level-start-" + std::to_string(::getpid()))) {
        AssetManifest::initialize();
        // A settings store of its own, never the player's.
        std::filesystem::create_directories(folder);
        platform::SharedObject::setFolder(folder.string());
        installGameScreens();
        app = std::make_shared<WrenfoldApp>();
        app->versionCheckUrl = "";
        harness.root().addChild(app);
        velm::Settings::getInstance().set("showStory", false);
        app->setMode("menu");
    }
    ~LevelStartBench() {
        platform::Tween::reset();
        harness.reset();
        app.reset();
        GameScreens::install(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    platform::Headless harness;
    std::shared_ptr<WrenfoldApp> app;
};

void BM_LevelStart(benchmark::State& state) {
    LevelStartBench bench;
    ModeGame& game = *ModeGame::getInstance();
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        bench.app->setMode("menu");
        state.ResumeTiming();
        game.startGameAtLevel(level);
        bench.harness.frame(17);
    }
}
// The first level, the last of chapter one, a board of blocks and bombs, the final level.
BENCHMARK(BM_LevelStart)->Arg(0)->Arg(29)->Arg(66)->Arg(74)->Unit(benchmark::kMillisecond);

}  // namespace
