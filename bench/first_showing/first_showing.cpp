// A new player's first minute, headless at 1280x800 with every frame drawn at the window's pace:
// the program's start to its first drawn frame, then the slowest frame of the first showing of the
// logo, the title menu, the first chapter's title scene and level 0. Each run is a fresh process,
// forked, so nothing is decoded, cut or uploaded before the run asks for it. Times are the main
// thread's processor time, as in the whole game's frame table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "app/AssetManifest.h"
#include "app/WrenfoldApp.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "platform/SharedObject.h"
#include "screens/InstallGameScreens.h"
#include "screens/MenuOption.h"
#include "screens/ModeGame.h"
#include "screens/ModeMenu.h"

using namespace platform::keys;

namespace {

// Frames are paced as the window paces them, so that work left to the background has the time
// a player gives it.
constexpr auto FRAME = std::chrono::microseconds(16667);
// Upper bound of any screen's wait, in frames.
constexpr int FRAME_LIMIT = 60 * 60;
// Frames the title menu is looked at before the choice.
constexpr int MENU_FRAMES = 30;
// Frames of level 0 timed, its first included.
constexpr int LEVEL_FRAMES = 60;

enum Figure { START_UP, LOGO, MENU, CHAPTER, LEVEL, FIGURES };
const std::array<const char*, FIGURES> FIGURE_NAMES = {"start_up_ms", "logo_ms", "menu_ms",
                                                       "chapter_ms", "level_ms"};
using Figures = std::array<double, FIGURES>;

double threadMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class FirstMinute {
  public:
    // False when a screen never came.
    bool run(Figures& figures) {
        figures_.fill(0);
        const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                             ("wf-bench-first-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        platform::SharedObject::setFolder(folder.string());
        const double start = threadMs();
        AssetManifest::initialize();
        installGameScreens();
        app_ = std::make_shared<WrenfoldApp>();
        app_->versionCheckUrl = "";
        harness_.root().addChild(app_);
        harness_.frame(17);
        figures_[START_UP] = threadMs() - start;
        const bool done = runWhile("logo") && frames(MENU_FRAMES) && choosePlay() &&
                          runWhile("menu") && runWhile("chapterintro") && frames(LEVEL_FRAMES) &&
                          app_->mode() == "game";
        std::filesystem::remove_all(folder);
        figures = figures_;
        return done;
    }

  private:
    // One frame, with a key pressed in it, timed and counted to the screen it ends on: the frame
    // that switches pays for the new screen's first showing.
    void frame(int key = 0) {
        const auto due = std::chrono::steady_clock::now() + FRAME;
        const double start = threadMs();
        if (key != 0) {
            harness_.press(key);
            harness_.release(key);
        }
        harness_.frame(++frames_ % 3 == 0 ? 16 : 17);
        const double ms = threadMs() - start;
        const std::string& mode = app_->mode();
        const Figure figure = mode == "logo"           ? LOGO
                              : mode == "menu"         ? MENU
                              : mode == "chapterintro" ? CHAPTER
                                                       : LEVEL;
        figures_[figure] = std::max(figures_[figure], ms);
        std::this_thread::sleep_until(due);
    }
    bool frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
        return true;
    }
    // Frames until the screen is left; false when it stays.
    bool runWhile(const std::string& mode) {
        for (int i = 0; i < FRAME_LIMIT && app_->mode() == mode; ++i)
            frame();
        return app_->mode() != mode;
    }
    // The title menu's "play", reached with the arrow keys and run with Enter.
    bool choosePlay() {
        ModeMenu& menu = *ModeMenu::getInstance();
        for (size_t i = 0; i <= menu.getOpts().size(); ++i) {
            const int at = menu.selectedMenuOpt;
            if (at >= 0 && menu.getOpts()[static_cast<size_t>(at)]->command == "play") {
                frame(KEY_ENTER);
                return true;
            }
            frame(KEY_DOWN);
            frames(4);
        }
        return false;
    }

    platform::Headless harness_;
    std::shared_ptr<WrenfoldApp> app_;
    Figures figures_{};
    int frames_ = 0;
};

// One fresh run in a child process; false when it failed.
bool runForked(Figures& figures) {
    int channel[2];
    if (pipe(channel) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Figures measured{};
        const bool done = FirstMinute().run(measured);
        const bool sent = done && write(channel[1], measured.data(), sizeof measured) ==
                                      static_cast<ssize_t>(sizeof measured);
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    const bool read_ = child > 0 && read(channel[0], figures.data(), sizeof figures) ==
                                        static_cast<ssize_t>(sizeof figures);
    close(channel[0]);
    int status = 0;
    if (child > 0) waitpid(child, &status, 0);
    return read_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The time is the slowest first-showing frame of all four screens; the counters give each.
void BM_FirstShowings(benchmark::State& state) {
    Figures sums{};
    for (auto _ : state) {
        Figures figures{};
        if (!runForked(figures)) {
            state.SkipWithError("the first minute did not reach level 0");
            return;
        }
        state.SetIterationTime(*std::max_element(figures.begin() + LOGO, figures.end()) / 1e3);
        for (size_t i = 0; i < FIGURES; ++i)
            sums[i] += figures[i];
    }
    for (size_t i = 0; i < FIGURES; ++i)
        state.counters[FIGURE_NAMES[i]] =
            benchmark::Counter(sums[i], benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_FirstShowings)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
