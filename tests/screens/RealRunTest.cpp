// Runs the real program (its two lines of main) in child processes of this test program, each
// with a home folder of its own and SDL's dummy drivers, and checks what it leaves behind.

#include <gtest/gtest.h>

#include <SDL.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ApplicationMain.h"
#include "app/WrenfoldApp.h"
#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "screens/InstallGameScreens.h"
#include "support/TempFolder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* CHILD_FLAG = "WF_TEST_REAL_RUN";
constexpr int CHILD_FRAMES = 30;
constexpr unsigned CHILD_TIME_LIMIT_S = 30;

// The child's side: the program as main starts it, reporting on its state after some frames
// and then closing its window.
void runTheGame() {
    alarm(CHILD_TIME_LIMIT_S);
    int frames = 0;
    auto watcher = std::make_shared<platform::Sprite>();
    watcher->addEventListener(platform::Event::ENTER_FRAME, [&frames](platform::Event&) {
        if (++frames != CHILD_FRAMES) return;
        const auto app = WrenfoldApp::getInstance();
        int missing = 0;
        for (const std::string& name : WrenfoldApp::PRELOAD_ASSETS)
            missing += !velm::AssetManager::getInstance().isLoaded(name);
        const velm::Audio& audio = velm::Audio::getInstance();
        std::cout << "CHILD mode=" << app->mode() << "\nCHILD missing=" << missing
                  << "\nCHILD music=" << audio.musicOn() << " " << audio.musicVolume()
                  << "\nCHILD sfx=" << audio.sfxOn() << " " << audio.sfxVolume() << std::endl;
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    });
    installGameScreens();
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
    }

    // Runs the program once in a child process and collects what it writes to standard output.
    GameRun runGame() const {
        std::vector<std::string> variables;
        for (char** e = environ; *e; ++e) {
            const std::string variable = *e;
            const std::string name = variable.substr(0, variable.find('='));
            if (name != "HOME" && name != "XDG_DATA_HOME" && name != "APPDATA" &&
                name.rfind("SDL_", 0) != 0) {
                variables.push_back(variable);
            }
        }
        for (const std::string& extra :
             {"HOME=" + home.string(), std::string("SDL_VIDEODRIVER=dummy"),
              std::string("SDL_AUDIODRIVER=dummy"), std::string(CHILD_FLAG) + "=1"}) {
            variables.push_back(extra);
        }
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string self = fs::read_symlink("/proc/self/exe").string();
        // Environments start only when some test is selected; the child ends before it runs.
        std::string filter = "--gtest_filter=ModeKarmaTest.TheTrophyTable";
        char* argv[] = {self.data(), filter.data(), nullptr};

        int pipeFds[2];
        GameRun run;
        if (::pipe(pipeFds) != 0) return run;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeFds[1]);
        if (spawned == 0) {
            char buffer[4096];
            for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;)
                run.output.append(buffer, static_cast<size_t>(n));
            int status = 0;
            ::waitpid(child, &status, 0);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        ::close(pipeFds[0]);
        return run;
    }

    nlohmann::json readStore() const {
        std::ifstream in(store);
        return nlohmann::json::parse(in, nullptr, false);
    }

    static void expectAStart(const GameRun& run) {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("CHILD mode=logo\n"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("CHILD missing=0\n"), std::string::npos) << run.output;
        std::ostringstream volumes;
        volumes << "CHILD music=1 " << 2.2 * 2.2 / (2.2 * 2.2 * 2.2) << "\nCHILD sfx=1 1\n";
        EXPECT_NE(run.output.find(volumes.str()), std::string::npos) << run.output;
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

TEST_F(RealRun, AFolderThatCannotBeWrittenGivesDefaults) {
    const char* unsupported = "Local storage not supported. Progress will not be saved.";
    fs::create_directories(dataFolder.parent_path());
    if (::geteuid() != 0) {
        fs::create_directories(dataFolder);
        std::ofstream(store) << R"({"musicVolume": 0, "sessionNumber": 5})";
        fs::permissions(dataFolder, fs::perms::owner_read | fs::perms::owner_exec);
        const GameRun run = runGame();
        expectAStart(run);
        EXPECT_NE(run.output.find(unsupported), std::string::npos) << run.output;
        EXPECT_EQ(readStore()["sessionNumber"], 5);
        fs::permissions(dataFolder, fs::perms::owner_all);
        fs::remove_all(dataFolder);
    }
    // Permissions do not stop the superuser; a file where the folder belongs stops everyone.
    std::ofstream(dataFolder) << "not a folder";
    const GameRun run = runGame();
    expectAStart(run);
    EXPECT_NE(run.output.find(unsupported), std::string::npos) << run.output;
    EXPECT_TRUE(fs::is_regular_file(dataFolder));
}

}  // namespace
