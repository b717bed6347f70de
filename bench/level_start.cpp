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

// A settings store of the run's own, never the player's. The game keeps saving into the folder
// it opened its settings in after a level-start run ends (the benchmarks that follow change
// settings too), so the folder stays until the program ends.
class StoreFolder {
  public:
    StoreFolder()
        : path_(std::filesystem::temp_directory_path() /
                ("wf-bench-level-start-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ~StoreFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    // The folder, emptied, so that each run starts from the store of a new player.
    static std::string fresh() {
        static const StoreFolder folder;
        std::error_code ignored;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path_, ignored))
            std::filesystem::remove_all(entry.path(), ignored);
        return folder.path_.string();
    }

  private:
    std::filesystem::path path_;
};

struct LevelStartBench {
    LevelStartBench() {
        AssetManifest::initialize();
        platform::SharedObject::setFolder(StoreFolder::fresh());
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
    }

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
