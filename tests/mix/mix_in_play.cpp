// wf_mix_in_play: the game played headless on SDL's disk audio driver, as a player starts it
// (the logo, a while on the title menu, then the first levels with their stories, solved by
// keys), then boards where characters share tiles and jump, started as the level list starts
// them, with the mixer's output recorded; prints the mix report and writes the recording.
//
//   wf_mix_in_play [--out DIR] [--menu SECONDS] [--levels N] [--boards LIST] [--cues ROUNDS]
//                  [--assets FOLDER]
//
// The game runs in step with its audio output, which the disk driver paces in real time: a run
// takes as long as the play it records. Moves come at a player's pace, one every half second to
// a second, and wait out each track's first ten seconds, its fade-in and intro. Each level and
// board is played by its committed solution to its end; one that cannot be ends the run with
// exit status 1 and the board, the move and the reason on standard error, after the report of
// what was recorded. DIR (default "mix-in-play") receives mix.wav (what the mixer put out),
// music.wav (the sum before the output limiter less the effects) and report.txt. LIST gives the
// boards by number, separated by commas (default "9,10,12,14,13,16,18": tiles shared, then
// jumps; "" for none). FOLDER holds an "assets" folder to play instead of the packaged one, to
// measure another set of sounds. ROUNDS (default 0) rounds of cues that meet, played at the end
// over what plays then: crumbles at the top of their random volume in pairs and five at once,
// three switch clicks in three frames.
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
#include "framework/Audio.h"
#include "framework/Settings.h"
#include "moves/SolutionMoves.h"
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
#include "world/GameEntity.h"
#include "world/GameInput.h"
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
// The top of the crumble's random volume (0.6 + 0.8 r, r below 1).
constexpr double TOP_CRUMBLE_VOLUME = 1.4;
// Meetings of cues are this far apart, so that each is measured on its own.
constexpr double CUES_APART_SECONDS = 1.5;
// Far above the longest a board takes to settle (the final level's ascent, some six seconds).
constexpr double SETTLE_SECONDS = 30.0;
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

    // A move of a committed solution by the keys it holds, once the track has got going and
    // the board waits for the player: Space as often as the switch order needs to reach the
    // move's character, the direction with Shift held for a power until the board has taken it;
    // then the board let settle and a player's pause. Why it could not be played, or "".
    std::string playMove(const solution_moves::Move& step) {
        GameWorld& world = *GameWorld::getInstance();
        GameInput& input = GameInput::getInstance();
        const BoardMove& move = step.move;
        waitOutTrackStart();
        const double movedAt = gameMs_;
        if (!waitFor(
                [&] {
                    readStory();
                    return HeadlessDriver::isSettled(world) &&
                           !DialogManager::getInstance()->dialogActive;
                },
                SETTLE_SECONDS, "the board to settle before the move")) {
            return "the board did not settle before it: " + HeadlessDriver::unsettledBy(world);
        }
        std::vector<bool> choosable;
        for (const auto& entity : world.players)
            choosable.push_back(entity->isPlayer && entity->active && entity->selectable);
        std::string why;
        const int presses =
            solution_moves::switchesTo(world.currentPlayer, move.character, choosable, &why);
        if (presses < 0) return why;
        for (int i = 0; i < presses; ++i) {
            const int before = world.currentPlayer;
            tap(KEY_SPACE);
            if (world.currentPlayer == before) {
                return std::string("Space did not choose another character than ") +
                       solution_moves::characterName(before);
            }
        }
        if (world.currentPlayer != move.character) {
            return std::string("Space chose ") +
                   solution_moves::characterName(world.currentPlayer) + " in place of " +
                   solution_moves::characterName(move.character);
        }
        const int key = move.dx > 0   ? KEY_RIGHT
                        : move.dx < 0 ? KEY_LEFT
                        : move.dy > 0 ? KEY_DOWN
                                      : KEY_UP;
        if (move.power) harness_.press(KEY_SHIFT);
        harness_.press(key);
        harness_.release(key);
        // The character reads the keys in its own step, which a frame does not always hold.
        const bool taken = waitFor([&] { return !input.getMoveDirection(); }, SETTLE_SECONDS,
                                   "the board to take the move");
        if (move.power) harness_.release(KEY_SHIFT);
        if (!taken) return "the board did not take the keys";
        if (!waitFor([&] { return HeadlessDriver::isSettled(world); }, SETTLE_SECONDS,
                     "the board to settle")) {
            return "the board did not settle after it: " + HeadlessDriver::unsettledBy(world);
        }
        wait((movedAt - gameMs_) / 1000.0 + nextPause());
        return "";
    }

    // The level on screen played by its committed solution to its end: the screen goes on to
    // another level or screen. Why it could not be, naming the move, or "".
    std::string playLevel(int level) {
        ModeGame& game = *ModeGame::getInstance();
        if (!waitFor([&] { return app_.mode() == "game" && game.currentLevel == level; }, 60.0,
                     "level " + std::to_string(level))) {
            return "the level did not start (screen " + app_.mode() + ", level " +
                   std::to_string(game.currentLevel) + ")";
        }
        const solution_moves::Solution solution =
            solution_moves::ofLevel(level, fs::path(WF_SOURCE_DIR) / "src/levels/solutions");
        if (!solution.error.empty()) return solution.error;
        const auto count = solution.moves.size();
        for (std::size_t i = 0; i < count; ++i) {
            const solution_moves::Move& move = solution.moves[i];
            std::string why;
            if (app_.mode() != "game" || game.currentLevel != level) {
                why = "the screen left the level (screen " + app_.mode() + ", level " +
                      std::to_string(game.currentLevel) + ")";
            } else {
                why = playMove(move);
            }
            if (!why.empty()) {
                return "move " + std::to_string(i + 1) + " of " + std::to_string(count) + " (\"" +
                       move.text + "\", line " + std::to_string(move.line) + "): " + why;
            }
        }
        if (!GameWorld::getInstance()->levelIsComplete)
            return "the board is not solved after its last move";
        if (!waitFor(
                [&] {
                    readStory();
                    return app_.mode() != "game" || game.currentLevel != level;
                },
                120.0, "the end of level " + std::to_string(level))) {
            return "the level did not end after its solve";
        }
        return "";
    }

    // A board started as the level list starts it, then played as a level. Chapter scenes and
    // credits that the play before it led to are let run, or skipped as a player skips them,
    // so that none of them starts a level of its own under the board.
    std::string playBoard(int level) {
        if (!waitFor(
                [&] {
                    if (app_.mode() == "credits") tap(KEY_ESCAPE);
                    return app_.mode() == "game" || app_.mode() == "menu";
                },
                60.0, "the game or the title menu")) {
            return "the game did not come back from the screen " + app_.mode();
        }
        ModeGame::getInstance()->startGameAtLevel(level);
        return playLevel(level);
    }

    // Cues that meet where play can make them meet, each meeting asked for in one frame, so
    // that the mixer starts its sounds on the same sample: two crumbles at the top of their
    // random volume (each pair of the two recordings, several times), five at once as the final
    // level's collapse can ask for them, and three switch clicks in three frames.
    void playMeetingCues(int rounds) {
        velm::Audio& audio = velm::Audio::getInstance();
        const std::vector<std::vector<const char*>> meetings{
            {"WF-break.mp3", "WF-break2.mp3"},
            {"WF-break.mp3", "WF-break.mp3"},
            {"WF-break2.mp3", "WF-break2.mp3"},
            {"WF-break.mp3", "WF-break2.mp3", "WF-break.mp3", "WF-break2.mp3", "WF-break.mp3"},
        };
        for (int round = 0; round < rounds; ++round) {
            for (const auto& meeting : meetings) {
                for (const char* cue : meeting)
                    audio.playSound(cue, false, TOP_CRUMBLE_VOLUME);
                wait(CUES_APART_SECONDS);
            }
            for (int click = 0; click < 3; ++click) {
                audio.playSound("click.mp3");
                frame();
            }
            wait(CUES_APART_SECONDS);
        }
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
    int cueRounds = 0;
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
        } else if (arg == "--cues" && hasValue) {
            cueRounds = std::atoi(argv[++i]);
        } else if (arg == "--assets" && hasValue) {
            assetsFolder = argv[++i];
        } else {
            std::cerr << "usage: wf_mix_in_play [--out DIR] [--menu SECONDS] [--levels N] "
                         "[--boards LIST] [--cues ROUNDS] [--assets FOLDER]\n";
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
    std::string failure;
    if (!session.waitFor([&] { return app->mode() == "menu"; }, 60.0, "the title menu")) {
        failure = "the start: the title menu did not show";
    } else {
        session.wait(menuSeconds);
        if (!session.chooseInMenu("play")) {
            failure = "the title menu: it offers no \"play\"";
        } else if (!session.waitFor([&] { return app->mode() == "game"; }, 60.0,
                                    "the first level")) {
            failure = "the title menu: \"play\" did not lead to the first level";
        }
    }
    for (int level = 0; failure.empty() && level < levels; ++level) {
        failure = session.playLevel(level);
        if (!failure.empty()) failure = "level " + std::to_string(level) + ", " + failure;
    }
    for (std::size_t i = 0; failure.empty() && i < boards.size(); ++i) {
        failure = session.playBoard(boards[i]);
        if (!failure.empty()) failure = "board " + std::to_string(boards[i]) + ", " + failure;
    }
    if (failure.empty()) session.playMeetingCues(cueRounds);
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
    if (!failure.empty()) {
        std::cerr << "mix: the play stopped short at " << failure << "\n";
        return 1;
    }
    return 0;
}
