// Runs the built game program itself in a clean environment with a temporary home, for what it
// does before any window opens. Each run is stopped after half a minute, so a program that runs
// on fails its test instead of hanging the suite.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

// The sanitizers' settings go on to the program, so that a sanitized run keeps its suppressions
// of what system libraries hold on to, without a list of them after the program's own words.
std::string sanitizerSettings() {
    std::string settings;
    for (const char* name : {"ASAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (const char* value = std::getenv(name))
            settings += std::string(name) + "='" + value + "' ";
    }
    if (const char* value = std::getenv("LSAN_OPTIONS"))
        settings += std::string("LSAN_OPTIONS='") + value + ":print_suppressions=0' ";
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

}  // namespace
