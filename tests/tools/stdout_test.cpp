// The content tools and the game's --help with a standard output that takes nothing: each says so
// and ends with its status for output that was not written, instead of 0 for output that was lost.

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs the program of the build with its standard output on out (closed when -1) and SIGPIPE
// ignored, as a shell may leave it; the exit status (-1 when a signal ended it) and standard
// error. A program that goes on for minutes is stopped by its alarm and fails its case.
std::pair<int, std::string> runWithOutput(const std::vector<std::string>& args, int out) {
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int errors[2];
    if (::pipe2(errors, O_CLOEXEC) != 0) return {-1, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGPIPE, SIG_IGN);
        ::alarm(120);
        ::dup2(errors[1], STDERR_FILENO);
        if (out < 0)
            ::close(STDOUT_FILENO);
        else
            ::dup2(out, STDOUT_FILENO);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(errors[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = ::read(errors[0], buffer, sizeof buffer)) != 0;) {
        if (n > 0) said.append(buffer, static_cast<std::size_t>(n));
        if (n < 0 && errno != EINTR) break;
    }
    ::close(errors[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child) return {-1, said};
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, said};
}

TEST(ToolExitCodes, StandardOutputThatTakesNothingIsReportedWithItsReason) {
    const TempFolder folder("wf-stdout");
    const std::string built = WF_BINARY_DIR;
    const struct {
        std::vector<std::string> args;
        int status;
    } programs[] = {
        {{built + "/tools/solver/wfsolve", "--level", "0"}, 4},
        // The whole report: it ends at its first line instead of measuring every level.
        {{built + "/tools/levels/wflevels"}, 1},
        {{built + "/tools/hints/wfhints"}, 1},
        {{built + "/tools/storyscript/wfstory"}, 1},
        {{built + "/wrenfold", "--help"}, CommandLine::NOT_WRITTEN_STATUS},
    };
    int unread[2];
    ASSERT_EQ(::pipe2(unread, O_CLOEXEC), 0);
    ::close(unread[0]);
    struct Output {
        const char* what;
        int fd;
        int reason;
    };
    std::vector<Output> outputs{{"closed", -1, EBADF}, {"a pipe no one reads", unread[1], EPIPE}};
    // A device that is always full, made in the test's own folder: only root may make one.
    const std::string full = (folder / "full").string();
    const int fullFd =
        ::geteuid() == 0 && ::mknod(full.c_str(), S_IFCHR | 0666, ::makedev(1, 7)) == 0
            ? ::open(full.c_str(), O_WRONLY | O_CLOEXEC)
            : -1;
    if (fullFd >= 0)
        outputs.push_back({"a full device", fullFd, ENOSPC});
    else
        std::cout << "a full device skipped: only root makes one where devices may be opened\n";
    for (const Output& output : outputs) {
        for (const auto& program : programs) {
            const std::string name = fs::path(program.args.front()).filename().string();
            SCOPED_TRACE(name + " with standard output " + output.what);
            const auto [status, said] = runWithOutput(program.args, output.fd);
            EXPECT_EQ(status, program.status) << said;
            EXPECT_NE(said.find(name + ": cannot write standard output: " +
                                std::strerror(output.reason) + "\n"),
                      std::string::npos)
                << said;
        }
    }
    ::close(unread[1]);
    if (fullFd >= 0) ::close(fullFd);
}

}  // namespace
