// Runs the real program (its two lines of main) in child processes of this test program, each
// with a home folder of its own as its working folder and SDL's dummy drivers, and checks what it
// leaves behind.

#include <gtest/gtest.h>

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ApplicationMain.h"
#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "framework/Settings.h"
#include "platform/Assets.h"
#include "platform/BitmapData.h"
#include "platform/DamagedFile.h"
#include "platform/Event.h"
#include "platform/SharedObject.h"
#include "platform/Sound.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "screens/InstallGameScreens.h"
#include "screens/LevelLaunch.h"
#include "screens/ModeKarma.h"
#include "support/BoundedChild.h"
#include "support/FileSizeLimit.h"
#include "support/NoNewFiles.h"
#include "support/RenameInjection.h"
#include "support/ShellRun.h"
#include "support/StoreSaves.h"
#include "support/TempFolder.h"
#include "widgets/DialogManager.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* CHILD_FLAG = "WF_TEST_REAL_RUN";
// When set, the child stays after its report until this file exists.
constexpr const char* HOLD_FLAG = "WF_TEST_HOLD_UNTIL";
// When set, the child earns a trophy after its report and dies at once, as if killed.
constexpr const char* GAIN_AND_DIE_FLAG = "WF_TEST_GAIN_AND_DIE";
// When set, the child goes on to the title menu after its report and tells what dialog shows.
constexpr const char* TO_MENU_FLAG = "WF_TEST_TO_MENU";
// When set too, the player then reads that dialog (presses its OK) before the window closes;
// without it, the window is closed with the dialog still up.
constexpr const char* READ_FLAG = "WF_TEST_READ_DIALOG";
// When set, the packaged assets are read from this folder.
constexpr const char* ASSETS_FLAG = "WF_TEST_ASSETS";
// When set, the game is started with this level code, as by "--level", and the child tells
// what dialog shows over the puzzle.
constexpr const char* LEVEL_FLAG = "WF_TEST_LEVEL";
// When set, after its report the child can make no file larger than this many bytes, as on a
// full disk, and earns gold twice; once it has told what dialog shows, there is room again and
// it earns gold once more.
constexpr const char* NO_ROOM_FLAG = "WF_TEST_NO_ROOM";
// When set, the child can make no file and change no name in any folder, each such call failing
// with this error number, as on a read-only mount.
constexpr const char* NO_NEW_FILES_FLAG = "WF_TEST_NO_NEW_FILES";
// When set, the game takes this for the home the system's user record gives ("none": no home).
constexpr const char* USER_RECORD_FLAG = "WF_TEST_USER_RECORD_HOME";
constexpr int CHILD_FRAMES = 5;
// Frames the screen is given before the child tells what dialog it shows.
constexpr int MENU_FRAMES = 30;
// A child that hangs is ended at this limit. A child held while other copies start and run lives
// through their runs too, and under the sanitizers on a busy machine that alone takes tens of
// seconds.
constexpr unsigned CHILD_TIME_LIMIT_S = 120;
constexpr const char* SECOND_COPY =
    "Another copy of the game is running. Progress made in this copy will not be saved.";

// A big "I" in the game's regular font, as '#' (ink) or '.' at four chosen pixels: the ends of
// the top and bottom crossbars, left of the stem, and the stem. The packaged face draws "##.#";
// the system's fallback face, a bare stem placed further left, "..##".
std::string regularFontSample() {
    platform::TextField text;
    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = 80;
    text.setDefaultTextFormat(format);
    text.setAutoSize(platform::TextAutoSize::LEFT);
    text.setText("I");
    platform::BitmapData picture(60, 100, false, 0xffffffff);
    picture.draw(text);
    std::string sample;
    for (const auto& [x, y] : {std::pair{8, 22}, {26, 71}, {11, 45}, {17, 45}})
        sample += (picture.getPixel32(x, y) & 0xff) < 128 ? '#' : '.';
    return sample;
}

// The child's side: the program as main starts it, reporting on its state after some frames
// and then closing its window.
void runTheGame() {
    alarm(CHILD_TIME_LIMIT_S);
    int frames = 0;
    const char* hold = std::getenv(HOLD_FLAG);
    const char* level = std::getenv(LEVEL_FLAG);
    const bool toMenu = std::getenv(TO_MENU_FLAG) != nullptr;
    std::unique_ptr<FileSizeLimit> noRoom;
    // The first screen shown once loaded: the logo's fly-through runs in clock time, and on a busy
    // machine it can be over before the frames that report.
    std::string firstScreen;
    auto watcher = std::make_shared<platform::Sprite>();
    watcher->addEventListener(platform::Event::ENTER_FRAME, [&](platform::Event&) {
        const auto app = WrenfoldApp::getInstance();
        if (firstScreen.empty() && app->mode() != "loading") firstScreen = app->mode();
        if (++frames < CHILD_FRAMES) return;
        if (frames == CHILD_FRAMES) {
            int missing = 0;
            for (const std::string& name : WrenfoldApp::PRELOAD_ASSETS)
                missing += !velm::AssetManager::getInstance().isLoaded(name);
            const velm::Audio& audio = velm::Audio::getInstance();
            std::cout << "CHILD mode=" << firstScreen << "\nCHILD missing=" << missing
                      << "\nCHILD music=" << audio.musicOn() << " " << audio.musicVolume()
                      << "\nCHILD sfx=" << audio.sfxOn() << " " << audio.sfxVolume()
                      << "\nCHILD font=" << regularFontSample()
                      << "\nCHILD saving=" << velm::Settings::getInstance().savesToDisk()
                      << "\nCHILD karma=" << ModeKarma::getInstance()->karma.dump()
                      << "\nCHILD ready" << std::endl;
            if (std::getenv(GAIN_AND_DIE_FLAG)) {
                ModeKarma::getInstance()->fireTrophyEvent("GOOD_BOY");
                std::_Exit(0);
            }
            if (const char* room = std::getenv(NO_ROOM_FLAG)) {
                noRoom = std::make_unique<FileSizeLimit>(std::stoul(room));
                app->setLevelStatus(0, 3);
                app->setLevelStatus(1, 3);
            }
            // Where the logo would, at its end.
            if (level) LevelLaunch::openRequested();
            if (toMenu) app->setMode("menu");
        }
        if (toMenu || level) {
            if (frames < CHILD_FRAMES + MENU_FRAMES) return;
            if (frames == CHILD_FRAMES + MENU_FRAMES) {
                const DialogManager& dialog = *DialogManager::getInstance();
                std::cout << "CHILD screen=" << app->mode() << "\nCHILD dialog="
                          << (dialog.dialogActive && dialog.tf ? dialog.tf->text() : "none")
                          << "\nCHILD dialog end" << std::endl;
                if (std::getenv(READ_FLAG) && dialog.dialogActive) {
                    DialogManager::getInstance()->onOK();
                }
                if (noRoom) {
                    noRoom.reset();
                    app->setLevelStatus(2, 3);
                }
            }
        }
        if (hold && !fs::exists(hold)) return;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    if (const char* assets = std::getenv(ASSETS_FLAG))
        platform::Assets::packaged().setBaseFolder(assets);
    if (const char* record = std::getenv(USER_RECORD_FLAG)) {
        const std::string recordHome = std::string(record) == "none" ? "" : record;
        platform::SharedObject::setUserRecordHome([recordHome] { return recordHome; });
    }
    if (const char* error = std::getenv(NO_NEW_FILES_FLAG);
        error && !refuseNewFiles(std::stoi(error))) {
        std::cout << "CHILD cannot refuse new files" << std::endl;
        std::_Exit(1);
    }
    installGameScreens();
    if (level) {
        LaunchOptions options;
        options.levelCode = level;
        LevelLaunch::request(options);
    }
    const int status = ApplicationMain::main();
    std::cout << "CHILD status=" << status << std::endl;
    std::fflush(nullptr);
    std::_Exit(status);
}

class ChildRun : public ::testing::Environment {
  public:
    void SetUp() override {
        if (std::getenv(CHILD_FLAG)) runTheGame();
    }
};

[[maybe_unused]] ::testing::Environment* const childRun =
    ::testing::AddGlobalTestEnvironment(new ChildRun);

struct GameRun {
    int status = -1;
    std::string output;
};

// A copy of the game running in a child process, its standard output and error read through
// one pipe.
class RunningGame {
  public:
    RunningGame(pid_t pid, int output) : pid_(pid), output_(output) {}
    ~RunningGame() { finish(); }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    // Reads until the game has written its report (or ended).
    void awaitReport() { readUntil("CHILD ready\n"); }

    const GameRun& finish() {
        if (pid_ > 0) {
            readUntil("");
            int status = 0;
            ::waitpid(pid_, &status, 0);
            run_.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            ::close(output_);
            pid_ = 0;
        }
        return run_;
    }

  private:
    // An empty marker reads to the end.
    void readUntil(const std::string& marker) {
        char buffer[4096];
        while (marker.empty() || run_.output.find(marker) == std::string::npos) {
            const ssize_t n = ::read(output_, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return;
            run_.output.append(buffer, static_cast<size_t>(n));
        }
    }

    pid_t pid_;
    int output_;
    GameRun run_;
};

class RealRun : public ::testing::Test {
  protected:
    void SetUp() override {
        dataFolder = home / ".local" / "share" / "Vantrel Games" / "wrenfold";
        store = dataFolder / "WrenfoldSundercoveSettings.json";
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have made it unwritable; the temporary folder must still go.
        fs::permissions(dataFolder, fs::perms::owner_all, ignored);
        fs::permissions(store, fs::perms::owner_all, ignored);
    }

    // Starts the program in a child process, from the home folder; extra variables such as
    // HOLD_FLAG join its environment, replacing one of the same name ("NAME" alone unsets it).
    // The words of a wrapper (a program found on the PATH) come before the program's own.
    std::unique_ptr<RunningGame> startGame(const std::vector<std::string>& extra = {},
                                           const std::vector<std::string>& wrapper = {}) const {
        std::vector<std::string> variables;
        for (char** e = environ; *e; ++e) {
            const std::string variable = *e;
            const std::string name = variable.substr(0, variable.find('='));
            if (name != "HOME" && name != "XDG_DATA_HOME" && name != "APPDATA" &&
                name.rfind("SDL_", 0) != 0) {
                variables.push_back(variable);
            }
        }
        for (const std::string& more :
             {"HOME=" + home.string(), std::string("SDL_VIDEODRIVER=dummy"),
              std::string("SDL_AUDIODRIVER=dummy"), std::string(CHILD_FLAG) + "=1"}) {
            variables.push_back(more);
        }
        for (const std::string& more : extra) {
            const std::string name = more.substr(0, more.find('='));
            std::erase_if(variables, [&name](const std::string& variable) {
                return variable.substr(0, variable.find('=')) == name;
            });
            if (more != name) variables.push_back(more);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::vector<std::string> words = wrapper;
        words.push_back(fs::read_symlink("/proc/self/exe").string());
        // Environments start only when some test is selected; the child ends before it runs.
        words.push_back("--gtest_filter=ModeKarmaTest.TheTrophyTable");
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        int pipeFds[2];
        if (::pipe2(pipeFds, O_CLOEXEC) != 0) return nullptr;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
        posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
        pid_t child = 0;
        const int spawned =
            posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned != 0) {
            ::close(pipeFds[0]);
            return nullptr;
        }
        return std::make_unique<RunningGame>(child, pipeFds[0]);
    }

    // Runs the program once and collects what it writes.
    GameRun runGame() const {
        std::unique_ptr<RunningGame> game = startGame();
        return game ? game->finish() : GameRun{};
    }

    nlohmann::json readStore() const {
        std::ifstream in(store);
        return nlohmann::json::parse(in, nullptr, false);
    }

    std::vector<std::string> filesInDataFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataFolder))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    static void expectAStart(const GameRun& run) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("CHILD mode=logo\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("CHILD missing=0\n"), std::string::npos) << run.output;
        // Started from its home folder, the game still draws text in its packaged font.
        EXPECT_NE(run.output.find("CHILD font=##.#\n"), std::string::npos) << run.output;
        std::ostringstream volumes;
        volumes << "CHILD music=1 " << 2.2 * 2.2 / (2.2 * 2.2 * 2.2) << "\nCHILD sfx=1 1\n";
        EXPECT_NE(run.output.find(volumes.str()), std::string::npos) << run.output;
    }

    // Lets copies that hold at their start go on together, once all have reported; how many of
    // them save, each of the others saying that another copy is running.
    static int copiesThatSave(const std::vector<std::unique_ptr<RunningGame>>& games,
                              const fs::path& release) {
        for (const auto& game : games)
            game->awaitReport();
        std::ofstream(release) << "go";
        int saving = 0;
        for (const auto& game : games) {
            const GameRun& run = game->finish();
            expectAStart(run);
            const bool saves = run.output.find("CHILD saving=1\n") != std::string::npos;
            saving += saves;
            EXPECT_EQ(run.output.find(SECOND_COPY) == std::string::npos, saves) << run.output;
        }
        return saving;
    }

    const TempFolder temp{"wf-real-run"};
    const fs::path home = temp.path();
    fs::path dataFolder;
    fs::path store;
};

TEST_F(RealRun, TwoRunsCountTheSessionAndKeepTheSettings) {
    const GameRun first = runGame();
    expectAStart(first);
    const nlohmann::json afterFirst = readStore();
    ASSERT_TRUE(afterFirst.is_object()) << first.output;
    EXPECT_EQ(afterFirst["sessionNumber"], 1);
    EXPECT_EQ(afterFirst["lastVersionPlayed"], "1.0");
    EXPECT_EQ(afterFirst["musicVolume"], 2);
    EXPECT_EQ(afterFirst["sfxVolume"], 3);
    ASSERT_TRUE(afterFirst["userId"].is_number_integer());
    EXPECT_GE(afterFirst["userId"].get<int>(), 0);

    // A setting made in between survives the next run.
    nlohmann::json changed = afterFirst;
    changed["fastWalk"] = true;
    std::ofstream(store) << changed.dump();
    const GameRun second = runGame();
    expectAStart(second);
    const nlohmann::json afterSecond = readStore();
    EXPECT_EQ(afterSecond["sessionNumber"], 2);
    EXPECT_EQ(afterSecond["userId"], afterFirst["userId"]);
    EXPECT_EQ(afterSecond["fastWalk"], true);
    EXPECT_EQ(afterSecond["lastVersionPlayed"], "1.0");
}

TEST_F(RealRun, KarmaAndTrophiesSurviveARestartAndADeathRightAfterAGain) {
    fs::create_directories(dataFolder);
    const nlohmann::json karma = {{"kp", 17},
                                  {"trophies", {{"ASK_HINT", 99999}, {"SOLVED_PUZZLE", 4}}}};
    std::ofstream(store) << nlohmann::json{{"karma", karma}, {"levelStatus", {3, 2}}}.dump();
    const GameRun run = runGame();
    expectAStart(run);
    EXPECT_NE(run.output.find("CHILD karma=" + karma.dump() + "\n"), std::string::npos)
        << run.output;
    EXPECT_EQ(readStore()["karma"], karma);

    std::unique_ptr<RunningGame> dying = startGame({std::string(GAIN_AND_DIE_FLAG) + "=1"});
    ASSERT_TRUE(dying);
    const GameRun died = dying->finish();
    const nlohmann::json after = readStore();
    EXPECT_EQ(after["karma"]["trophies"]["GOOD_BOY"], 99999) << died.output;
    EXPECT_EQ(after["karma"]["kp"], 17 + 5);
    EXPECT_EQ(after["karma"]["trophies"]["SOLVED_PUZZLE"], 4);
    EXPECT_EQ(after["levelStatus"], nlohmann::json::array({3, 2}));
}

TEST_F(RealRun, ADamagedStoreIsSetAsideAndANewOneWritten) {
    fs::create_directories(dataFolder);
    std::ofstream(store) << "{\"sessionNumber\": 41, broken";
    const GameRun run = runGame();
    expectAStart(run);
    const fs::path aside = store.string() + ".damaged-1";
    ASSERT_TRUE(fs::exists(aside));
    std::ifstream kept(aside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}),
              "{\"sessionNumber\": 41, broken");
    const nlohmann::json fresh = readStore();
    ASSERT_TRUE(fresh.is_object());
    EXPECT_EQ(fresh["sessionNumber"], 1);
}

TEST_F(RealRun, AFolderThatCannotBeMadeGivesDefaults) {
    const char* unsupported = "Local storage not supported. Progress will not be saved.";
    fs::create_directories(dataFolder.parent_path());
    // A file where the folder belongs stops everyone, the superuser too.
    std::ofstream(dataFolder) << "not a folder";
    const GameRun run = runGame();
    expectAStart(run);
    EXPECT_NE(run.output.find(unsupported), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(dataFolder));
}

TEST_F(RealRun, ADeeplyNestedStoreIsSetAsideAndTheGameStartsAfresh) {
    fs::create_directories(dataFolder);
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::ofstream(store) << deep;
    const GameRun run = runGame();
    expectAStart(run);
    std::ifstream kept(store.string() + ".damaged-1");
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}) == deep);
    EXPECT_EQ(readStore()["sessionNumber"], 1);
}

TEST_F(RealRun, CopiesStartedTogetherNeverLoseProgress) {
    const nlohmann::json progress = {{"levelStatus", {3, 3, 2, 1, 3}}, {"sessionNumber", 10}};
    fs::create_directories(dataFolder);
    std::ofstream(store) << progress.dump();
    const int copiesPerRound[] = {2, 3};
    int round = 0;
    for (const int copies : copiesPerRound) {
        SCOPED_TRACE("round " + std::to_string(++round));
        // Every copy stays until all have started, so they overlap whatever the machine's load
        // and one round of each size shows what many rounds of chance timing would.
        const fs::path release = home / ("release-" + std::to_string(round));
        std::vector<std::unique_ptr<RunningGame>> games;
        for (int copy = 0; copy < copies; ++copy) {
            games.push_back(startGame({std::string(HOLD_FLAG) + "=" + release.string()}));
            ASSERT_TRUE(games.back());
        }
        EXPECT_EQ(copiesThatSave(games, release), 1);
    }
    const nlohmann::json after = readStore();
    EXPECT_EQ(after["levelStatus"], progress["levelStatus"]);
    EXPECT_EQ(after["sessionNumber"], 10 + round);
    EXPECT_EQ(filesInDataFolder(),
              (std::vector<std::string>{"WrenfoldSundercoveSettings.json",
                                        "WrenfoldSundercoveSettings.json.lock"}));
}

TEST_F(RealRun, CopiesStartedTogetherFromTwoHomesWhoseStoresLinkToOneFileNeverBothSave) {
    const fs::path shared = home / "synced" / "settings.json";
    const nlohmann::json progress = {{"levelStatus", {3, 3, 2}}, {"sessionNumber", 100}};
    fs::create_directories(shared.parent_path());
    std::ofstream(shared) << progress.dump();
    const fs::path release = home / "release";
    std::vector<std::unique_ptr<RunningGame>> games;
    // One home links to the file by its full path, the other by a relative one.
    for (const auto& [name, link] : {std::pair{"first", shared},
                                     {"second", fs::path("../../../../../synced/settings.json")}}) {
        const fs::path otherHome = home / name;
        const fs::path data = otherHome / ".local" / "share" / "Vantrel Games" / "wrenfold";
        fs::create_directories(data);
        fs::create_symlink(link, data / store.filename());
        games.push_back(startGame(
            {"HOME=" + otherHome.string(), std::string(HOLD_FLAG) + "=" + release.string()}));
        ASSERT_TRUE(games.back());
    }
    EXPECT_EQ(copiesThatSave(games, release), 1);
    std::ifstream in(shared);
    const nlohmann::json after = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(after["sessionNumber"], 101);
    EXPECT_EQ(after["levelStatus"], progress["levelStatus"]);
}

TEST_F(RealRun, ALargeStoreIsReportedAndSavedOnce) {
    // Larger than the reporting mark, small enough to write quickly: each save costs the same
    // whatever the size, which is what is counted.
    nlohmann::json large = {{"levelStatus", {3, 2}}, {"notes", nlohmann::json::array()}};
    for (char letter = 'a'; letter <= 'z'; ++letter)
        large["notes"].push_back(std::string(50000, letter));
    fs::create_directories(dataFolder);
    std::ofstream(store) << large.dump();
    StoreSaves saves(store);
    ASSERT_TRUE(saves.watching());
    const GameRun run = runGame();
    expectAStart(run);
    EXPECT_NE(run.output.find("bytes, far more than settings need"), std::string::npos)
        << run.output.substr(0, 2000);
    EXPECT_EQ(saves.count(), 1);
    const nlohmann::json after = readStore();
    EXPECT_TRUE(after["notes"] == large["notes"]);
    EXPECT_EQ(after["sessionNumber"], 1);
}

TEST_F(RealRun, AStoreThatCannotBeReadIsLeftAsItIs) {
    const char* unsupported = "Local storage not supported. Progress will not be saved.";
    fs::create_directories(dataFolder);
    const std::string kept = R"({"levelStatus": [3, 3, 3], "sessionNumber": 5})";
    // Permissions do not stop the superuser; a folder in the store's place stops everyone.
    const bool permissionsHold = ::geteuid() != 0;
    for (const bool folderInPlace : {true, false}) {
        if (!folderInPlace && !permissionsHold) continue;
        SCOPED_TRACE(folderInPlace ? "a folder" : "no read permission");
        if (folderInPlace) {
            fs::create_directory(store);
        } else {
            std::ofstream(store) << kept;
            fs::permissions(store, fs::perms::none);
        }
        const GameRun run = runGame();
        expectAStart(run);
        EXPECT_NE(run.output.find("cannot be read"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(unsupported), std::string::npos) << run.output;
        fs::permissions(store, fs::perms::owner_read | fs::perms::owner_write);
        // Refused, it leaves nothing beside it.
        EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"WrenfoldSundercoveSettings.json"});
        if (folderInPlace) {
            EXPECT_TRUE(fs::is_directory(store));
            fs::remove(store);
        } else {
            std::ifstream in(store);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kept);
        }
    }
}

}  // namespace

namespace {

constexpr const char* NOT_SAVED_DIALOG =
    "CHILD dialog=Progress made in this copy will not be saved.\n";

TEST_F(RealRun, AStoreThatIsNotARegularFileOfASaneSizeIsLeftAloneAndThePlayerTold) {
    fs::create_directories(dataFolder);
    for (const NotAFile& thing : notFiles(platform::SharedObject::MAX_BYTES + 1)) {
        SCOPED_TRACE(thing.what);
        ASSERT_TRUE(thing.make(store));
        const fs::file_type made = fs::symlink_status(store).type();
        std::unique_ptr<RunningGame> game = startGame({std::string(TO_MENU_FLAG) + "=1"});
        ASSERT_TRUE(game);
        const GameRun& run = game->finish();
        expectAStart(run);
        EXPECT_NE(run.output.find("CHILD saving=0\n"), std::string::npos) << run.output;
        const std::size_t told =
            run.output.find(std::string(NOT_SAVED_DIALOG) + "The settings file cannot be used: ");
        ASSERT_NE(told, std::string::npos) << run.output;
        EXPECT_LT(run.output.find(thing.reason, told), run.output.find("CHILD dialog end"));
        EXPECT_EQ(fs::symlink_status(store).type(), made);
        EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"WrenfoldSundercoveSettings.json"});
        fs::remove_all(store);
    }
}

TEST_F(RealRun, ASecondCopyTellsThePlayerOnTheTitleMenuAndOnlyTheFirstTidiesUp) {
    fs::create_directories(dataFolder);
    const fs::path leftover = store.string() + ".tmp-" + std::to_string(endedProcess()) + "-1";
    std::ofstream(leftover) << "{\"half\": ";
    const fs::path release = home / "release";
    std::unique_ptr<RunningGame> first =
        startGame({std::string(HOLD_FLAG) + "=" + release.string()});
    ASSERT_TRUE(first);
    first->awaitReport();
    EXPECT_FALSE(fs::exists(leftover));
    std::unique_ptr<RunningGame> second = startGame({std::string(TO_MENU_FLAG) + "=1"});
    ASSERT_TRUE(second);
    const GameRun told = second->finish();
    std::ofstream(release) << "go";
    const GameRun& held = first->finish();
    expectAStart(held);
    expectAStart(told);
    EXPECT_NE(told.output.find(std::string("CHILD screen=menu\n") + NOT_SAVED_DIALOG +
                               "Another copy of the game is running.\nCHILD dialog end"),
              std::string::npos)
        << told.output;
}

TEST_F(RealRun, NumbersReadBackBeyondWhatPlayReachesAreMendedAndWrittenSane) {
    fs::create_directories(dataFolder);
    const nlohmann::json hostile = {
        {"karma", {{"kp", 1e300}, {"trophies", {{"GOOD_BOY", 99999}}}}},
        {"sessionNumber", std::numeric_limits<int>::max()},
        {"userId", nlohmann::json(uint64_t(1) << 63)},
        {"musicVolume", 1e300},
        {"sfxVolume", nlohmann::json(~uint64_t(0))},
    };
    std::ofstream(store) << hostile.dump();
    const GameRun run = runGame();
    // The volumes are the defaults again, as expectAStart checks.
    expectAStart(run);
    EXPECT_NE(run.output.find("CHILD karma={\"kp\":0,\"trophies\":{\"GOOD_BOY\":99999}}\n"),
              std::string::npos)
        << run.output;
    const nlohmann::json after = readStore();
    EXPECT_EQ(after["sessionNumber"], std::numeric_limits<int>::max());
    ASSERT_TRUE(after["userId"].is_number_integer());
    EXPECT_GE(after["userId"].get<long long>(), 0);
    EXPECT_LT(after["userId"].get<long long>(), RemoteLog::USER_ID_RANGE);
    EXPECT_EQ(after["musicVolume"], 2);
    EXPECT_EQ(after["sfxVolume"], 3);
}

TEST_F(RealRun, PackagedAssetsThatAreNotFilesOrTooLargeAreRefusedAndTheGameGoesOn) {
    const fs::path original = fs::path(WF_SOURCE_DIR) / "assets";
    const fs::path assets = home / "packaged" / "assets";
    for (const auto& entry : fs::recursive_directory_iterator(original)) {
        const fs::path mirror = assets / fs::relative(entry.path(), original);
        if (entry.is_directory())
            fs::create_directories(mirror);
        else
            fs::create_symlink(entry.path(), mirror);
    }
    // One of each kind, among the pictures and sounds the start-up preloads.
    const std::vector<NotAFile> things = notFiles(platform::Sound::MAX_FILE_BYTES + 1);
    const std::string huge = (home / "huge.png").string();
    std::ofstream(huge, std::ios::binary)
        << std::string("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x4e\x20\0\0\x4e\x20\x08\x06\0\0\0", 29);
    struct Broken {
        std::string file;
        std::string reason;
    };
    std::vector<Broken> broken;
    const std::pair<const char*, const char*> breaks[] = {
        {"images/tiles.png", "a pipe"},
        {"audio/WF-star.ogg", "a pipe"},
        {"audio/WF-exit.ogg", "an oversized file"},
        {"images/shadow.png", "a link to a zero device"},
        {"audio/WF-break2.ogg", "a random device"},
    };
    for (const auto& [file, what] : breaks) {
        const auto thing = std::find_if(things.begin(), things.end(), [what](const NotAFile& t) {
            return t.what == std::string(what);
        });
        // The device nodes are made only where the test runs as root.
        if (thing == things.end()) continue;
        const fs::path path = assets / file;
        fs::remove(path);
        ASSERT_TRUE(thing->make(path)) << file;
        broken.push_back({file, thing->reason});
    }
    fs::remove(assets / "images/button-home.png");
    fs::create_symlink(huge, assets / "images/button-home.png");
    broken.push_back(
        {"images/button-home.png", "20000x20000 pixels is larger than any picture may be"});
    const GameRun run =
        startGame({std::string(ASSETS_FLAG) + "=" + assets.parent_path().string()})->finish();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("CHILD mode=logo\n"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("CHILD missing=" + std::to_string(broken.size()) + "\n"),
              std::string::npos)
        << run.output;
    for (const auto& b : broken) {
        const std::string line = "Assets: cannot load assets/" + b.file + ": ";
        const std::size_t at = run.output.find(line);
        ASSERT_NE(at, std::string::npos) << b.file << "\n" << run.output;
        EXPECT_LT(run.output.find(b.reason, at), run.output.find('\n', at)) << b.file;
    }
}

}  // namespace

namespace {

// The dialog the child saw, from its report.
std::string dialogShown(const std::string& output) {
    const std::string start = "CHILD dialog=";
    const std::size_t at = output.find(start);
    const std::size_t end = output.find("\nCHILD dialog end");
    if (at == std::string::npos || end == std::string::npos || end < at) return "(no report)";
    // A path's spaces show as no-break spaces, which keep it whole on screen; read as spaces.
    std::string shown = output.substr(at + start.size(), end - at - start.size());
    for (std::size_t space = shown.find("\u00a0"); space != std::string::npos;
         space = shown.find("\u00a0", space))
        shown.replace(space, 2, " ");
    return shown;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST_F(RealRun, AStoreThatCannotBeReadIsSetAsideAndTheTitleMenuSaysWhere) {
    const struct {
        const char* what;
        std::string contents;
    } damaged[] = {
        {"cut short",
         R"({"levelStatus":[3,3,3,3,3,3,3,3,3,3],"karma":{"kp":60,"trophies":{"SOLVED_PUZZLE":10}},"se)"},
        {"a number too large", R"({"levelStatus":[3,3],"sessionNumber":1e400})"},
        {"one in a list", R"({"levelStatus":[3,-1E+999]})"},
    };
    fs::create_directories(dataFolder);
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        std::ofstream(store) << d.contents;
        std::unique_ptr<RunningGame> game = startGame({std::string(TO_MENU_FLAG) + "=1"});
        ASSERT_TRUE(game);
        const GameRun& run = game->finish();
        expectAStart(run);
        EXPECT_NE(run.output.find("CHILD screen=menu\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("CHILD saving=1\n"), std::string::npos) << run.output;
        const fs::path aside = store.string() + ".damaged-1";
        EXPECT_TRUE(fileText(aside) == d.contents);
        EXPECT_EQ(dialogShown(run.output),
                  "Your progress file could not be read, so the game started afresh. A copy of "
                  "the file is kept at:\n" +
                      aside.string());
        EXPECT_EQ(readStore()["sessionNumber"], 1);
        fs::remove(aside);
        fs::remove(store);
    }
}

TEST_F(RealRun, AnOlderProgressFileKeepsWhatItReplacesOrIsSetAsideWhenItCannotBeRead) {
    const fs::path appData = home / "AppData";
    const fs::path older = appData / "wrenfold-progress.dat";
    fs::create_directories(appData);
    fs::create_directories(dataFolder);
    const nlohmann::json newer = {{"levelStatus", std::vector<int>(10, 3)},
                                  {"karma", {{"kp", 60}, {"trophies", {{"SOLVED_PUZZLE", 10}}}}},
                                  {"userId", 4711}};
    const std::string damaged = R"({"levelStatus":[1e400]})";
    const struct {
        std::string olderText;
        std::vector<int> levels;
        fs::path kept;
        std::string told;
    } cases[] = {
        {damaged, std::vector<int>(10, 3), older.string() + ".damaged-1",
         "Progress from an older edition of the game could not be read, so your progress stays "
         "as it was. The file is kept at:\n"},
        {R"({"levelStatus":[1]})",
         {1},
         store.string() + ".before-import-1",
         "Progress from an older edition of the game was imported. The progress it replaced is "
         "kept at:\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.olderText);
        std::ofstream(store) << newer.dump();
        std::ofstream(older) << c.olderText;
        std::unique_ptr<RunningGame> game =
            startGame({std::string(TO_MENU_FLAG) + "=1", "APPDATA=" + appData.string()});
        ASSERT_TRUE(game);
        const GameRun& run = game->finish();
        expectAStart(run);
        EXPECT_EQ(dialogShown(run.output), c.told + c.kept.string());
        EXPECT_FALSE(fs::exists(older));
        EXPECT_EQ(readStore()["levelStatus"], nlohmann::json(c.levels));
        const nlohmann::json kept = nlohmann::json::parse(fileText(c.kept), nullptr, false);
        if (c.olderText == damaged) {
            EXPECT_EQ(fileText(c.kept), damaged);
        } else {
            for (const char* key : {"levelStatus", "karma", "userId"})
                EXPECT_EQ(kept[key], newer[key]) << key;
        }
        // The window closed with the notice up, the next start tells it again; read there, the
        // start after tells nothing.
        for (const std::string& shown : {c.told + c.kept.string(), std::string("none")}) {
            std::unique_ptr<RunningGame> again =
                startGame({std::string(TO_MENU_FLAG) + "=1", std::string(READ_FLAG) + "=1",
                           "APPDATA=" + appData.string()});
            ASSERT_TRUE(again);
            const GameRun& next = again->finish();
            expectAStart(next);
            EXPECT_EQ(dialogShown(next.output), shown);
        }
    }
}

TEST_F(RealRun, SavesThatFailDuringPlayAreToldOnceAndTheLastGoodStoreStays) {
    fs::create_directories(dataFolder);
    std::ofstream(store) << R"({"levelStatus":[1],"sessionNumber":3})";
    // The store the start writes is far larger than this: every save fails from then on.
    std::unique_ptr<RunningGame> game =
        startGame({std::string(TO_MENU_FLAG) + "=1", std::string(NO_ROOM_FLAG) + "=64"});
    ASSERT_TRUE(game);
    game->awaitReport();
    const nlohmann::json started = readStore();
    const GameRun& run = game->finish();
    expectAStart(run);
    EXPECT_EQ(started["levelStatus"], nlohmann::json::array({1}));
    EXPECT_EQ(started["sessionNumber"], 4);
    EXPECT_EQ(dialogShown(run.output),
              "Your progress is not being saved: the settings file could not be written. The "
              "game tries again at every change.\n" +
                  store.string() + "\nFile too large");
    EXPECT_NE(run.output.find("CHILD status=0"), std::string::npos) << run.output;
    // Room again: the next save keeps everything earned meanwhile.
    EXPECT_EQ(readStore()["levelStatus"], nlohmann::json::array({3, 3, 3}));
}

TEST_F(RealRun, ARelativeDataHomeIsIgnored) {
    std::unique_ptr<RunningGame> game = startGame({"XDG_DATA_HOME=data"});
    ASSERT_TRUE(game);
    const GameRun& run = game->finish();
    expectAStart(run);
    EXPECT_NE(run.output.find("ignoring XDG_DATA_HOME \"data\""), std::string::npos) << run.output;
    EXPECT_EQ(readStore()["sessionNumber"], 1);
    EXPECT_FALSE(fs::exists(home / "data"));
}

TEST_F(RealRun, ACopyThatCannotTakeTheLockSavesNothingAndSaysSo) {
    fs::create_directories(dataFolder);
    const std::string kept = R"({"levelStatus":[3,3],"sessionNumber":5})";
    std::ofstream(store) << kept;
    fs::create_directory(store.string() + ".lock");
    std::unique_ptr<RunningGame> game = startGame({std::string(TO_MENU_FLAG) + "=1"});
    ASSERT_TRUE(game);
    const GameRun& run = game->finish();
    expectAStart(run);
    EXPECT_NE(run.output.find("CHILD saving=0\n"), std::string::npos) << run.output;
    EXPECT_EQ(dialogShown(run.output),
              "Progress made in this copy will not be saved.\nThe settings file could not be "
              "locked against a second copy:\n" +
                  store.string() + ".lock: Is a directory");
    EXPECT_EQ(fileText(store), kept);
}

TEST_F(RealRun, ASecondCopyStartedWithALevelTellsThePlayerOverThePuzzle) {
    const fs::path release = home / "release";
    std::unique_ptr<RunningGame> first =
        startGame({std::string(HOLD_FLAG) + "=" + release.string()});
    ASSERT_TRUE(first);
    first->awaitReport();
    std::unique_ptr<RunningGame> second =
        startGame({std::string(LEVEL_FLAG) + "=WF2.1.1-Rp69Z-5eed0f1d"});
    ASSERT_TRUE(second);
    const GameRun told = second->finish();
    std::ofstream(release) << "go";
    expectAStart(first->finish());
    expectAStart(told);
    EXPECT_NE(told.output.find("CHILD screen=game\n"), std::string::npos) << told.output;
    EXPECT_EQ(
        dialogShown(told.output),
        "Progress made in this copy will not be saved.\nAnother copy of the game is running.");
}

}  // namespace

namespace {

TEST_F(RealRun, AStoreInAFolderThatTakesNoNewFileIsReadAndNothingSaved) {
    const nlohmann::json karma = {{"kp", 17}, {"trophies", {{"SOLVED_PUZZLE", 4}}}};
    const std::string kept =
        nlohmann::json{{"karma", karma}, {"levelStatus", {3, 3, 3}}, {"sessionNumber", 5}}.dump();
    const struct {
        const char* what;
        int error;
        // Made by permissions, which do not stop the superuser, instead of refused calls.
        bool byPermissions;
    } cases[] = {
        // The platform's own tests refuse with each error; the player reads the one given.
        {"a read-only mount", EROFS, false},
        {"a folder without write permission", EACCES, true},
    };
    for (const auto& c : cases) {
        if (c.byPermissions && ::geteuid() == 0) continue;
        SCOPED_TRACE(c.what);
        fs::create_directories(dataFolder);
        std::ofstream(store) << kept;
        std::vector<std::string> extra = {std::string(TO_MENU_FLAG) + "=1"};
        if (c.byPermissions) {
            fs::permissions(dataFolder, fs::perms::owner_read | fs::perms::owner_exec);
        } else {
            extra.push_back(std::string(NO_NEW_FILES_FLAG) + "=" + std::to_string(c.error));
        }
        std::unique_ptr<RunningGame> game = startGame(extra);
        ASSERT_TRUE(game);
        const GameRun& run = game->finish();
        expectAStart(run);
        EXPECT_NE(run.output.find("CHILD saving=0\n"), std::string::npos) << run.output;
        // What an earlier run saved is the progress shown.
        EXPECT_NE(run.output.find("CHILD karma=" + karma.dump() + "\n"), std::string::npos)
            << run.output;
        EXPECT_EQ(dialogShown(run.output),
                  "Progress made in this copy will not be saved.\nThe folder of the settings "
                  "file takes no new file, so nothing can be saved there:\n" +
                      dataFolder.string() + ": " + std::strerror(c.error));
        fs::permissions(dataFolder, fs::perms::owner_all);
        EXPECT_EQ(fileText(store), kept);
        EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"WrenfoldSundercoveSettings.json"});
        fs::remove_all(dataFolder);
    }
}

TEST_F(RealRun, AHomeThatIsNotAnAbsolutePathGivesWayToTheUserRecord) {
    const fs::path recordHome = home / "record";
    const fs::path recordStore = recordHome / ".local" / "share" / "Vantrel Games" / "wrenfold" /
                                 "WrenfoldSundercoveSettings.json";
    const std::string notSaved =
        "Progress made in this copy will not be saved.\nThe settings file cannot be used: there "
        "is no per-user data folder: ";
    const struct {
        std::string home;
        std::string record;
        // The dialog over the title menu; empty when the store is made under the record's home.
        std::string told;
    } cases[] = {
        {"HOME=here", recordHome.string(), ""},
        {"HOME", recordHome.string(), ""},
        {"HOME=here", "none",
         notSaved + "HOME \"here\" is not an absolute path and the system's user record gives "
                    "no home"},
        {"HOME", "none", notSaved + "HOME is not set and the system's user record gives no home"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.home + " " + c.record);
        std::unique_ptr<RunningGame> game =
            startGame({std::string(TO_MENU_FLAG) + "=1", c.home,
                       std::string(USER_RECORD_FLAG) + "=" + c.record});
        ASSERT_TRUE(game);
        const GameRun& run = game->finish();
        expectAStart(run);
        if (c.told.empty()) {
            EXPECT_NE(run.output.find("CHILD saving=1\n"), std::string::npos) << run.output;
            EXPECT_EQ(dialogShown(run.output), "none");
            std::ifstream in(recordStore);
            EXPECT_EQ(nlohmann::json::parse(in, nullptr, false)["sessionNumber"], 1);
        } else {
            EXPECT_NE(run.output.find("CHILD saving=0\n"), std::string::npos) << run.output;
            EXPECT_EQ(dialogShown(run.output), c.told);
            EXPECT_FALSE(fs::exists(recordHome));
        }
        // Nothing is made under the working folder, the home folder of the test.
        for (const char* relative : {"here", ".local"})
            EXPECT_FALSE(fs::exists(home / relative)) << relative;
        fs::remove_all(recordHome);
    }
}

TEST_F(RealRun, AStoreThatIsALinkIsWrittenWhereTheLinkLeads) {
    const fs::path synced = home / "synced";
    const fs::path target = synced / "settings.json";
    const fs::path middle = synced / "middle.json";
    const std::string kept = R"({"levelStatus":[3,3],"sessionNumber":5})";
    const struct {
        const char* what;
        fs::path link;
        bool targetThere;
        std::vector<std::string> syncedFiles;
    } cases[] = {
        {"a relative link",
         fs::path("../../../../synced/settings.json"),
         true,
         {"settings.json", "settings.json.lock"}},
        {"an absolute link to a link",
         middle,
         true,
         {"middle.json", "settings.json", "settings.json.lock"}},
        {"a link to no file yet", target, false, {"settings.json", "settings.json.lock"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(dataFolder);
        fs::create_directories(synced);
        if (c.targetThere) std::ofstream(target) << kept;
        if (c.link == middle) fs::create_symlink(target, middle);
        fs::create_symlink(c.link, store);
        const GameRun run = runGame();
        expectAStart(run);
        EXPECT_NE(run.output.find("CHILD saving=1\n"), std::string::npos) << run.output;
        EXPECT_TRUE(fs::is_symlink(store));
        EXPECT_EQ(fs::read_symlink(store), c.link);
        std::ifstream in(target);
        const nlohmann::json after = nlohmann::json::parse(in, nullptr, false);
        EXPECT_EQ(after["sessionNumber"], c.targetThere ? 6 : 1);
        if (c.targetThere) {
            EXPECT_EQ(after["levelStatus"], nlohmann::json::array({3, 3}));
        }
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(synced))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        // The lock lies beside the file written, where every path to it meets it.
        EXPECT_EQ(names, c.syncedFiles);
        EXPECT_EQ(filesInDataFolder(), std::vector<std::string>{"WrenfoldSundercoveSettings.json"});
        fs::remove_all(dataFolder);
        fs::remove_all(synced);
    }
}

TEST_F(RealRun, AnOlderProgressFileThatIsNotBroughtInStaysAndThePlayerIsToldUntilRead) {
    const fs::path appData = home / "AppData";
    const fs::path older = appData / "wrenfold-progress.dat";
    const std::string appDataVariable = "APPDATA=" + appData.string();
    const std::string notAgain =
        "Progress from an older edition of the game was found again. Progress from such a file "
        "was brought in before, and bringing this one in would replace what you have played "
        "since, so your progress stays as it is. The file is left where it is:\n" +
        older.string();
    const std::string tooLarge =
        "Progress from an older edition of the game was not brought in, so your progress stays "
        "as it was. The file cannot be read and is left where it is:\n" +
        older.string() + "\nit holds " + std::to_string(platform::SharedObject::MAX_BYTES + 1) +
        " bytes, more than the " + std::to_string(platform::SharedObject::MAX_BYTES) + " allowed";
    // A notice left unread, the window closed with it up, is told again at the next start.
    const auto startAndTell = [&](const std::string& olderBefore, bool read = false) {
        std::vector<std::string> variables = {std::string(TO_MENU_FLAG) + "=1", appDataVariable};
        if (read) variables.push_back(std::string(READ_FLAG) + "=1");
        std::unique_ptr<RunningGame> game = startGame(variables);
        if (!game) return std::string("(not started)");
        const GameRun& run = game->finish();
        expectAStart(run);
        EXPECT_EQ(fileText(older), olderBefore);
        return dialogShown(run.output);
    };
    fs::create_directories(appData);
    fs::create_directories(dataFolder);

    // A second file after one was imported.
    std::ofstream(older) << R"({"levelStatus":[1]})";
    std::unique_ptr<RunningGame> importing = startGame({appDataVariable});
    ASSERT_TRUE(importing);
    expectAStart(importing->finish());
    ASSERT_FALSE(fs::exists(older));
    ASSERT_EQ(readStore()["levelStatus"], nlohmann::json::array({1}));
    const std::string second = R"({"levelStatus":[2,2,2]})";
    std::ofstream(older) << second;
    EXPECT_EQ(startAndTell(second), notAgain);
    EXPECT_EQ(startAndTell(second, true), notAgain);
    EXPECT_EQ(startAndTell(second), "none");
    EXPECT_EQ(readStore()["levelStatus"], nlohmann::json::array({1}));

    // A file too large to be one the game wrote, into a store that never imported one.
    fs::remove(older);
    fs::remove(store);
    std::ofstream(older) << second;
    fs::resize_file(older, platform::SharedObject::MAX_BYTES + 1);
    const std::string large = fileText(older);
    EXPECT_EQ(startAndTell(large), tooLarge);
    EXPECT_TRUE(readStore()["levelStatus"].is_null());

    // A file the store could hold only without room left to save play: every start is counted.
    fs::remove(older);
    fs::remove(store);
    nlohmann::json filling = {{"levelStatus", {3, 3}}, {"notes", ""}};
    filling["notes"] =
        std::string(platform::SharedObject::MAX_BYTES - 400 - filling.dump().size(), 'n');
    std::ofstream(older) << filling.dump();
    const std::string full = fileText(older);
    const std::string noRoom =
        "Progress from an older edition of the game was not brought in, so your progress stays "
        "as it was. Brought in, it would fill the settings file so that nothing more could be "
        "saved. The file is left where it is:\n" +
        older.string() + "\nbrought in, the settings would take ";
    for (const int start : {1, 2, 3}) {
        const std::string told = startAndTell(full, true);
        EXPECT_EQ(told.rfind(noRoom, 0) == 0, start == 1) << told;
        if (start > 1) {
            EXPECT_EQ(told, "none");
        }
        EXPECT_EQ(readStore()["sessionNumber"], start);
        EXPECT_TRUE(readStore()["levelStatus"].is_null());
    }

    // A link, even to a good file, is not followed.
    fs::remove(older);
    fs::remove(store);
    const fs::path elsewhere = home / "elsewhere.dat";
    std::ofstream(elsewhere) << second;
    fs::create_symlink(elsewhere, older);
    const std::string link =
        "Progress from an older edition of the game was not brought in, so your progress stays "
        "as it was. The game reads it only from a plain file, never through a link, and what is "
        "there is left where it is:\n" +
        older.string() + "\nit is a link to " + elsewhere.string();
    EXPECT_EQ(startAndTell(second), link);
    EXPECT_EQ(startAndTell(second, true), link);
    EXPECT_EQ(startAndTell(second), "none");
    EXPECT_TRUE(fs::is_symlink(older));
    EXPECT_TRUE(readStore()["levelStatus"].is_null());

    // An import whose copy of the progress it replaces has no name left to take.
    fs::remove(older);
    const nlohmann::json solved = std::vector<int>(30, 3);
    std::ofstream(store) << nlohmann::json{{"levelStatus", solved}};
    for (int n = 1; n <= platform::DamagedFile::MAX_COPIES; ++n)
        std::ofstream(store.string() + ".before-import-" + std::to_string(n));
    std::ofstream(older) << second;
    const std::string notKept =
        "Progress from an older edition of the game was not brought in, so your progress stays "
        "as it was. Brought in, it would replace your progress, and a copy of that could not be "
        "kept first. The file is left where it is:\n" +
        older.string() + "\nthe names " + store.string() + ".before-import-1 to -" +
        std::to_string(platform::DamagedFile::MAX_COPIES) + " are all taken";
    EXPECT_EQ(startAndTell(second), notKept);
    EXPECT_EQ(startAndTell(second, true), notKept);
    EXPECT_EQ(startAndTell(second), "none");
    EXPECT_EQ(readStore()["levelStatus"], solved);
}

}  // namespace

namespace {

// More saves than a first start that goes on to the title menu makes.
constexpr int MOST_SAVES = 12;

TEST_F(RealRun, AFirstStartThatImportsKilledAtAnySaveLeavesTheFileOrTheImportToldNext) {
    ASSERT_EQ(runShell("strace -V").status, 0) << "strace is needed: scripts/deps.sh installs it";
    const fs::path appData = home / "AppData";
    const fs::path older = appData / "wrenfold-progress.dat";
    const std::vector<std::string> variables = {std::string(TO_MENU_FLAG) + "=1",
                                                "APPDATA=" + appData.string()};
    const nlohmann::json solved = std::vector<int>(30, 3);
    const nlohmann::json imported = {3, 3};
    const std::string told =
        "Progress from an older edition of the game was imported. The progress it replaced is "
        "kept at:\n";
    int befores = 0;
    int afters = 0;
    bool ended = false;
    for (int save = 1; save <= MOST_SAVES && !ended; ++save) {
        SCOPED_TRACE("killed at save " + std::to_string(save));
        fs::remove_all(appData);
        fs::remove_all(dataFolder);
        fs::create_directories(appData);
        fs::create_directories(dataFolder);
        std::ofstream(store) << nlohmann::json{{"levelStatus", solved}, {"sessionNumber", 4}};
        std::ofstream(older) << nlohmann::json{{"levelStatus", imported}};
        std::unique_ptr<RunningGame> first =
            startGame(variables, atRename("signal=KILL", save, home / "strace.log"));
        ASSERT_TRUE(first);
        const GameRun& cut = first->finish();
        ended = cut.status == 0;
        ASSERT_TRUE(ended || cut.status == 128 + SIGKILL) << cut.output;
        const bool done = readStore()["levelStatus"] == imported;
        EXPECT_TRUE(done || (fs::exists(older) && readStore()["levelStatus"] == solved))
            << readStore();
        if (!ended) (done ? afters : befores) += 1;

        // Started again: the import is in the store and the title menu tells where the progress
        // it replaced is kept.
        std::unique_ptr<RunningGame> again = startGame(variables);
        ASSERT_TRUE(again);
        const GameRun& next = again->finish();
        expectAStart(next);
        EXPECT_EQ(readStore()["levelStatus"], imported);
        EXPECT_FALSE(fs::exists(older));
        const std::string shown = dialogShown(next.output);
        ASSERT_EQ(shown.rfind(told, 0), 0u) << shown;
        const nlohmann::json kept =
            nlohmann::json::parse(fileText(shown.substr(told.size())), nullptr, false);
        EXPECT_EQ(kept["levelStatus"], solved);
    }
    EXPECT_TRUE(ended) << "the start made more than " << MOST_SAVES << " saves";
    // Runs were cut off on both sides of the import's write.
    EXPECT_GT(befores, 0);
    EXPECT_GT(afters, 0);
}

}  // namespace
