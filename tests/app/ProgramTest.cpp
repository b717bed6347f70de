// Runs the built game program itself in a clean environment with a temporary home, for what it
// does before any window opens, and on SDL's dummy drivers for how it starts without a terminal.
// Each run is stopped after half a minute, so a program that runs on fails its test instead of
// hanging the suite.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/OlderProgressFile.h"
#include "app/WrenfoldApp.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// The sanitizers' settings go on to the program, so that a sanitized run keeps its suppressions
// of what system libraries hold on to, without a list of them after the program's own words.
std::vector<std::string> sanitizerVariables() {
    std::vector<std::string> variables;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            variables.push_back(std::string(name) + "=" + value);
    }
    if (const char* value = std::getenv("LSAN_OPTIONS"))
        variables.push_back(std::string("LSAN_OPTIONS=") + value + ":print_suppressions=0");
    return variables;
}

std::string sanitizerSettings() {
    std::string settings;
    for (const std::string& variable : sanitizerVariables()) {
        const std::size_t equals = variable.find('=');
        settings += variable.substr(0, equals + 1) + "'" + variable.substr(equals + 1) + "' ";
    }
    return settings;
}

// The program with the arguments, standard output and error together, and no display: no
// variable names a display server unless the environment given does, and the run-time folder is
// empty.
Finished runProgram(const std::vector<std::string>& args, const std::string& home,
                    const std::string& environment = "") {
    std::string command = "timeout -s KILL 30 env -i PATH=/usr/bin:/bin HOME='" + home +
                          "' XDG_RUNTIME_DIR='" + home + "' SDL_AUDIODRIVER=dummy " +
                          sanitizerSettings() + environment + " " + std::string(WF_BINARY_DIR) +
                          "/wrenfold";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    return runShell(command);
}

TEST(Program, AnswersItsCommandLineOrTheLackOfADisplayAndEnds) {
    const TempFolder home("wf-program");
    std::string help = CommandLine::USAGE;
    help.append("\n").append(CommandLine::OPTIONS);
    std::string refused = "wrenfold: unknown argument \"--fullscreen\"\n";
    refused.append(CommandLine::USAGE).append("\n");
    const std::string usage = std::string(CommandLine::USAGE) + "\n";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string output;
        std::string environment;
    } cases[] = {
        {{"--help"}, 0, help, ""},
        {{"--fullscreen"}, CommandLine::BAD_USAGE_STATUS, refused, ""},
        {{"--level"},
         CommandLine::BAD_USAGE_STATUS,
         "wrenfold: --level needs a level code\n" + usage,
         ""},
        {{"--edit"},
         CommandLine::BAD_USAGE_STATUS,
         "wrenfold: --edit opens the code given with --level\n" + usage,
         ""},
        {{}, 1, "Error: The game window could not be opened: no display", ""},
        {{"--level", "WF2.1.1-70Z-5eed0f1d"},
         1,
         "Error: The game window could not be opened: no display",
         ""},
        // A display that is named but not there is named back.
        {{},
         1,
         "Error: The game window could not be opened: the display \":64999\" named by DISPLAY "
         "could not be opened",
         "DISPLAY=:64999"},
        {{},
         1,
         "Error: The game window could not be opened: neither the display \":64999\" named by "
         "DISPLAY nor the display \"wf-none\" named by WAYLAND_DISPLAY could be opened",
         "DISPLAY=:64999 WAYLAND_DISPLAY=wf-none"},
    };
    for (const auto& c : cases) {
        const std::string shown = (c.args.empty() ? "(none)" : c.args.front()) + c.environment;
        const Finished run = runProgram(c.args, home.path().string(), c.environment);
        EXPECT_EQ(run.status, c.status) << shown << "\n" << run.output;
        if (c.status == 1) {
            // One line says why, whatever a system library prints besides.
            const std::size_t at = run.output.find(c.output);
            ASSERT_NE(at, std::string::npos) << run.output;
            EXPECT_EQ(run.output.find('\n', at), run.output.size() - 1) << run.output;
        } else {
            EXPECT_EQ(run.output, c.output) << shown;
        }
    }
}

// Waits, a little at a time, until done says so or the limit has passed; whether it did.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

std::string fileText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The game started as a launcher or a pipeline may start it: on SDL's dummy drivers, from home,
// with the variables given and each standard stream on the descriptor given (closed where -1).
// One still running when the test is done with it is killed.
class StartedGame {
  public:
    StartedGame(const fs::path& home, const std::vector<std::string>& extra,
                const std::array<int, 3>& streams) {
        std::vector<std::string> variables = {"PATH=/usr/bin:/bin", "HOME=" + home.string(),
                                              "XDG_RUNTIME_DIR=" + home.string(),
                                              "SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};
        for (const std::string& variable : sanitizerVariables())
            variables.push_back(variable);
        variables.insert(variables.end(), extra.begin(), extra.end());
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = std::string(WF_BINARY_DIR) + "/wrenfold";
        char* argv[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        for (int fd = 0; fd < 3; ++fd) {
            if (streams[fd] < 0) {
                posix_spawn_file_actions_addclose(&actions, fd);
            } else {
                posix_spawn_file_actions_adddup2(&actions, streams[fd], fd);
            }
        }
        posix_spawn_file_actions_addchdir_np(&actions, home.c_str());
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv, envp.data()) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~StartedGame() {
        if (running()) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    StartedGame(const StartedGame&) = delete;
    StartedGame& operator=(const StartedGame&) = delete;

    bool running() {
        if (pid_ > 0 && ::waitpid(pid_, &status_, WNOHANG) == pid_) pid_ = 0;
        return pid_ > 0;
    }
    // How it ended, as a shell tells it (128 and the signal when one ended it).
    int status() const {
        return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
    }
    // What the descriptor of the running game is open on.
    std::string descriptor(int fd) const {
        std::error_code ec;
        return fs::read_symlink("/proc/" + std::to_string(pid_) + "/fd/" + std::to_string(fd), ec)
            .string();
    }
    // Whether it ends soon after TERM (sent only to a game still running).
    bool endsOnTerm() {
        if (running()) ::kill(pid_, SIGTERM);
        return waitFor([this] { return !running(); }, std::chrono::seconds(10));
    }

  private:
    pid_t pid_ = 0;
    int status_ = -1;
};

// Fills the pipe of the write end until it takes no more, as one nobody reads ends up, and
// leaves the end waiting again as a standard output does.
void fill(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    const std::string page(PIPE_BUF, 'x');
    while (::write(fd, page.data(), page.size()) > 0) {
    }
    ::fcntl(fd, F_SETFL, flags);
}

// A launcher or a service may start the game without a terminal: its standard input, output or
// error closed, or its output a pipe whose reader has gone or that nobody reads. It starts as
// with one: nothing it writes lands in a file or connection it opened itself, no line of it
// drives a terminal, an older progress file is imported once, and TERM ends it.
TEST(Program, StartsWithoutATerminalAndEndsOnTerm) {
    enum class Stream { FILE, CLOSED, PIPE_WITHOUT_READER, PIPE_NOT_READ };
    constexpr std::size_t NO_STORE = std::string::npos;
    const struct {
        const char* what;
        std::array<Stream, 3> streams;
        // The length of the notes in the older progress file; NO_STORE: no older file, and a
        // data folder that cannot be made, its name holding an escape sequence.
        std::size_t notes;
    } cases[] = {
        {"input and output closed", {Stream::CLOSED, Stream::CLOSED, Stream::FILE}, 10},
        {"error closed", {Stream::FILE, Stream::FILE, Stream::CLOSED}, 10},
        {"output a pipe whose reader has gone",
         {Stream::FILE, Stream::PIPE_WITHOUT_READER, Stream::FILE},
         10},
        {"output a pipe nobody reads, a large older file",
         {Stream::FILE, Stream::PIPE_NOT_READ, Stream::FILE},
         150000},
        {"output closed, no store", {Stream::FILE, Stream::CLOSED, Stream::FILE}, NO_STORE},
    };
    // The pipes' and files' ends the test holds for a case.
    struct HeldEnds {
        std::vector<int> fds;
        ~HeldEnds() {
            for (const int fd : fds)
                ::close(fd);
        }
    };
    const auto start = [](const auto& c) {
        const TempFolder home("wf-program-streams");
        const fs::path dataFolder = home.path() / ".local/share/Vantrel Games/wrenfold";
        const fs::path store = dataFolder / "WrenfoldSundercoveSettings.json";
        const fs::path older = home.path() / "AppData" / OlderProgressFile::FILE_NAME;
        fs::create_directories(dataFolder);
        fs::create_directories(older.parent_path());
        std::ofstream(store) << R"({"levelStatus": [1]})";
        std::vector<std::string> variables = {"APPDATA=" + older.parent_path().string()};
        if (c.notes == NO_STORE) {
            std::ofstream(home.path() / "in the way") << "a file";
            variables.push_back("XDG_DATA_HOME=" + (home.path() / "in the way").string() +
                                "/\x1b]0;x\x07");
        } else {
            std::ofstream(older) << nlohmann::json{{"levelStatus", {3, 2, 1}},
                                                   {"notes", std::string(c.notes, 'n')}}
                                        .dump();
        }
        std::array<int, 3> streams{};
        HeldEnds held;
        for (int fd = 0; fd < 3; ++fd) {
            int ends[2] = {-1, -1};
            switch (c.streams[fd]) {
                case Stream::FILE:
                    ends[1] = ::open((home.path() / std::to_string(fd)).c_str(),
                                     (fd == 0 ? O_RDONLY : O_WRONLY) | O_CREAT | O_CLOEXEC, 0600);
                    break;
                case Stream::CLOSED:
                    break;
                case Stream::PIPE_WITHOUT_READER:
                case Stream::PIPE_NOT_READ:
                    ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
                    if (c.streams[fd] == Stream::PIPE_WITHOUT_READER) {
                        ::close(ends[0]);
                        ends[0] = -1;
                    } else {
                        fill(ends[1]);
                    }
                    break;
            }
            streams[fd] = ends[1];
            for (const int end : ends) {
                if (end >= 0) held.fds.push_back(end);
            }
        }
        StartedGame game(home.path(), variables, streams);
        const auto imported = [&] {
            std::ifstream in(store);
            const nlohmann::json stored = nlohmann::json::parse(in, nullptr, false);
            return !fs::exists(older) && stored.is_object() &&
                   stored.value(WrenfoldApp::PROGRESS_IMPORTED_KEY, false);
        };
        const auto toldOfNoStore = [&] {
            return fileText(home.path() / "2").find("SharedObject: no per-user data folder") !=
                   std::string::npos;
        };
        const bool started = waitFor(
            [&] { return !game.running() || (c.notes == NO_STORE ? toldOfNoStore() : imported()); },
            std::chrono::seconds(20));
        EXPECT_TRUE(started);
        ASSERT_TRUE(game.running()) << "ended with " << game.status();
        for (int fd = 0; fd < 3; ++fd) {
            if (c.streams[fd] == Stream::CLOSED) {
                EXPECT_EQ(game.descriptor(fd), "/dev/null") << fd;
            }
        }
        EXPECT_TRUE(game.endsOnTerm());
        EXPECT_EQ(game.status(), 0);
        if (c.notes != NO_STORE) {
            std::ifstream in(store);
            EXPECT_EQ(
                nlohmann::json::parse(in, nullptr, false).value("levelStatus", nlohmann::json()),
                nlohmann::json::array({3, 2, 1}));
            EXPECT_FALSE(fs::exists(older));
            EXPECT_TRUE(fs::exists(store.string() + ".before-import-1"));
            EXPECT_FALSE(fs::exists(store.string() + ".before-import-2"));
        }
        for (const int fd : {1, 2}) {
            if (c.streams[fd] != Stream::FILE) continue;
            const std::string written = fileText(home.path() / std::to_string(fd));
            EXPECT_EQ(written.find_first_of("\x1b\x07"), std::string::npos) << written;
            const std::size_t traced = written.find("IMPORT PROGRESS: ");
            if (fd == 1 && c.notes != NO_STORE) {
                EXPECT_NE(traced, std::string::npos);
                EXPECT_EQ(written.find("IMPORT PROGRESS: ", traced + 1), std::string::npos);
            }
        }
        if (c.notes == NO_STORE) {
            EXPECT_TRUE(toldOfNoStore());
        }
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        start(c);
    }
}

}  // namespace
