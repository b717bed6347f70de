// wf_mix_in_play: the game played headless on SDL's disk audio driver, as a player starts it
// (the logo, a while on the title menu, then the first levels with their stories, solved by
// keys), then boards where characters share tiles and jump, started as the level list starts
// them, with the mixer's output recorded; prints the mix report and writes the recording.
//
//   wf_mix_in_play [--out DIR] [--menu SECONDS] [--levels N] [--boards LIST] [--assets FOLDER]
//
// The game runs in step with its audio output, which the disk driver paces in real time: a run
// takes as long as the play it records. Moves come at a player's pace, one every half second to
// a second, and wait out each track's first ten seconds, its fade-in and intro. DIR (default
// "mix-in-play") receives mix.wav (what the mixer put out), music.wav (the same less the
// effects) and report.txt. LIST gives the boards by number, separated by commas (default
// "9,10,12,14,13,16,18": tiles shared, then jumps; "" for none). FOLDER holds an "assets"
// folder to play instead of the packaged one, to measure another set of sounds.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MixReport.h"
#include "MixTap.h"
#include "app/AssetManifest.h"
#include "app/WrenfoldApp.h"
#include "framework/Settings.h"
#include "platform/Assets.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "platform/SharedObject.h"
#include "platform/SoundSystem.h"
#include "screens/InstallGameScreens.h"
#include "screens/MenuOption.h"
#include "screens/ModeGame.h"
#include "screens/ModeMenu.h"
#include "support/TempFolder.h"
#include "widgets/DialogManager.h"
#include "world/GameWorld.h"
#include "world/HeadlessDriver.h"

namespace fs = std::filesystem;

namespace {

using namespace platform::keys;

// A player's pause to read a line of a story.
constexpr double READING_SECONDS = 1.5;
// A player's moves follow each other this far apart, once the board has settled.
constexpr double FASTEST_MOVE_SECONDS = 0.5;
constexpr double SLOWEST_MOVE_SECONDS = 1.0;
// A track rises from its fade-in and often starts softly: moves wait out its first seconds, so
// that the effects are measured against the music as it goes on.
constexpr double TRACK_START_SECONDS = 10.0;
// Boards where two characters share tiles, so that tiles crack under one of them, and where Vud
// jumps.
constexpr const char* SHARED_TILES_AND_JUMPS = "9,10,12,14,13,16,18";

bool writeWav(const fs::path& path, const std::vector<std::int16_t>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out << "RIFF";
    put(36 + bytes, 4);
    out << "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(2, 2);
    put(MixTap::RATE, 4);
    put(MixTap::RATE * 4, 4);
    put(4, 2);
    put(16, 2);
    out << "data";
    put(bytes, 4);
    for (std::int16_t s : samples)
        put(static_cast<std::uint16_t>(s), 2);
    return static_cast<bool>(out);
}

// The player: keys into the harness, frames in step with the audio output.
class Session {
  public:
    Session(platform::Headless& harness, WrenfoldApp& app, MixTap& tap)
        : harness_(harness), app_(app), tap_(tap), gameMs_(tap.seconds() * 1000.0) {}

    void frame() {
        const int ms = ++frames_ % 3 == 0 ? 16 : 17;
        gameMs_ += ms;
        // The output runs ahead of the game by at most one mixer buffer, as it does in play.
        while (tap_.seconds() * 1000.0 < gameMs_)
            SDL_Delay(1);
        harness_.step(ms);
    }
    void wait(double seconds) {
        const double until = gameMs_ + seconds * 1000.0;
        while (gameMs_ < until)
            frame();
    }
    bool waitFor(const std::function<bool()>& condition, double seconds, const std::string& what) {
        const double until = gameMs_ + seconds * 1000.0;
        while (gameMs_ < until) {
            if (condition()) return true;
            frame();
        }
        std::cerr << "mix: waited in vain for " << what << " (screen " << app_.mode() << ")\n";
        return false;
    }
    void tap(int keyCode) {
        harness_.press(keyCode);
        harness_.release(keyCode);
        frame();
    }

    bool chooseInMenu(const std::string& command) {
        ModeMenu& menu = *ModeMenu::getInstance();
        const auto selected = [&menu] {
            const auto& opts = menu.getOpts();
            const int i = menu.selectedMenuOpt;
            return i >= 0 && i < static_cast<int>(opts.size())
                       ? opts[static_cast<std::size_t>(i)]->command
                       : std::string();
        };
        for (std::size_t i = 0; i <= menu.getOpts().size() && selected() != command; ++i) {
            tap(KEY_DOWN);
            wait(0.2);
        }
        if (selected() != command) return false;
        tap(KEY_ENTER);
        return true;
    }

    // A story read line by line; a question answered with yes.
    void readStory() {
        ModeGame& game = *ModeGame::getInstance();
        while (game.storyShowing) {
            if (game.storyShowDelay > 0) {
                frame();
                continue;
            }
            tap(DialogManager::getInstance()->dialogActive ? KEY_ENTER : KEY_SPACE);
            wait(READING_SECONDS);
        }
    }

    // A move of a committed solution ("Vud left", "Vud up jump") by keys once the track has
    // got going, then the board let settle and a player's pause.
    bool playMove(const std::string& line) {
        GameWorld& world = *GameWorld::getInstance();
        waitOutTrackStart();
        const double movedAt = gameMs_;
        std::istringstream words(line);
        std::string who, where, power;
        words >> who >> where >> power;
        const int character = who == "Vud" ? 0 : who == "Virovave" ? 1 : 2;
        for (int i = 0; i < 3 && world.currentPlayer != character; ++i)
            tap(KEY_SPACE);
        if (world.currentPlayer != character) return false;
        const int key = where == "up"      ? KEY_UP
                        : where == "right" ? KEY_RIGHT
                        : where == "down"  ? KEY_DOWN
                                           : KEY_LEFT;
        if (!power.empty()) harness_.press(KEY_SHIFT);
        tap(key);
        if (!power.empty()) harness_.release(KEY_SHIFT);
        if (!waitFor([&] { return HeadlessDriver::isSettled(world); }, 30.0,
                     "the board to settle")) {
            return false;
        }
        wait((movedAt - gameMs_) / 1000.0 + nextPause());
        return true;
    }

    bool playLevel(int level) {
        ModeGame& game = *ModeGame::getInstance();
        if (!waitFor([&] { return app_.mode() == "game" && game.currentLevel == level; }, 60.0,
                     "level " + std::to_string(level))) {
            return false;
        }
        char name[16];
        std::snprintf(name, sizeof name, "%02d.txt", level);
        std::ifstream file(fs::path(WF_SOURCE_DIR) / "src/levels/solutions" / name);
        std::vector<std::string> moves;
        for (std::string line; std::getline(file, line);)
            if (!line.empty() && line[0] != '#') moves.push_back(line);
        if (moves.empty()) {
            std::cerr << "mix: level " << level << " has no committed solution\n";
            return false;
        }
        for (const std::string& move : moves) {
            readStory();
            if (!playMove(move)) return false;
        }
        return waitFor(
            [&] {
                readStory();
                return app_.mode() != "game" || game.currentLevel != level;
            },
            120.0, "the end of level " + std::to_string(level));
    }

    // A board started as the level list starts it, then played as a level.
    bool playBoard(int level) {
        ModeGame::getInstance()->startGameAtLevel(level);
        return playLevel(level);
    }

  private:
    void waitOutTrackStart() {
        const auto& tracks = tap_.tracks();
        if (tracks.empty()) return;
        wait(static_cast<double>(tracks.back().frame) / MixTap::RATE + TRACK_START_SECONDS -
             tap_.seconds());
    }

    double nextPause() {
        return std::uniform_real_distribution<double>(FASTEST_MOVE_SECONDS,
                                                      SLOWEST_MOVE_SECONDS)(pauses_);
    }

    platform::Headless& harness_;
    WrenfoldApp& app_;
    MixTap& tap_;
    double gameMs_;
    long frames_ = 0;
    std::mt19937 pauses_{47};  // the same pauses in every run
};

// "9,13" as numbers; false when something else is in it.
bool boardsOf(const std::string& list, std::vector<int>& boards) {
    std::istringstream items(list);
    for (std::string item; std::getline(items, item, ',');) {
        char* end = nullptr;
        const long board = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || board < 0) return false;
        boards.push_back(static_cast<int>(board));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    fs::path outDir = "mix-in-play";
    std::string assetsFolder;
    double menuSeconds = 90.0;
    int levels = 2;
    std::string boardList = SHARED_TILES_AND_JUMPS;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) {
            outDir = argv[++i];
        } else if (arg == "--menu" && hasValue) {
            menuSeconds = std::atof(argv[++i]);
        } else if (arg == "--levels" && hasValue) {
            levels = std::atoi(argv[++i]);
        } else if (arg == "--boards" && hasValue) {
            boardList = argv[++i];
        } else if (arg == "--assets" && hasValue) {
            assetsFolder = argv[++i];
        } else {
            std::cerr << "usage: wf_mix_in_play [--out DIR] [--menu SECONDS] [--levels N] "
                         "[--boards LIST] [--assets FOLDER]\n";
            return 2;
        }
    }
    std::vector<int> boards;
    if (!boardsOf(boardList, boards)) {
        std::cerr << "mix: --boards takes board numbers separated by commas, not \"" << boardList
                  << "\"\n";
        return 2;
    }
    platform::Headless harness;
    if (!harness.ok()) {
        std::cerr << "mix: the runtime did not start\n";
        return 1;
    }
    // The harness chose the dummy audio driver; the mixer opens its output only now. The disk
    // driver paces the output in real time; the tap keeps what it writes.
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    auto owned = std::make_unique<MixTap>();
    MixTap& tap = *owned;
    platform::SoundSystem::setBackend(std::move(owned));
    if (!tap.available()) {
        std::cerr << "mix: no audio output\n";
        return 1;
    }
    AssetManifest::initialize();
    if (!assetsFolder.empty()) platform::Assets::packaged().setBaseFolder(assetsFolder);
    TempFolder settingsFolder("wf-mix");
    platform::SharedObject::setFolder(settingsFolder.path().string());
    velm::Settings::getInstance().canUseLocalStorage = false;
    installGameScreens();
    auto app = std::make_shared<WrenfoldApp>();
    app->versionCheckUrl = "";
    harness.root().addChild(app);

    const int boardCount = app->levels ? app->levels->numberOfLevels() : 0;
    for (int board : boards) {
        if (board >= boardCount) {
            std::cerr << "mix: there is no board " << board << "; the boards run from 0 to "
                      << boardCount - 1 << "\n";
            return 2;
        }
    }
    Session session(harness, *app, tap);
    bool played = session.waitFor([&] { return app->mode() == "menu"; }, 60.0, "the title menu");
    if (played) {
        session.wait(menuSeconds);
        played = session.chooseInMenu("play");
    }
    for (int level = 0; played && level < levels; ++level)
        played = session.playLevel(level);
    for (std::size_t i = 0; played && i < boards.size(); ++i)
        played = session.playBoard(boards[i]);
    tap.finish();

    fs::create_directories(outDir);
    const std::string report = mix_report::of(tap);
    std::cout << report;
    std::ofstream(outDir / "report.txt") << report;
    if (!writeWav(outDir / "mix.wav", tap.output()) ||
        !writeWav(outDir / "music.wav", mix_report::musicOf(tap))) {
        std::cerr << "mix: cannot write the recording into " << outDir << "\n";
        return 1;
    }
    app.reset();
    return played ? 0 : 1;
}
