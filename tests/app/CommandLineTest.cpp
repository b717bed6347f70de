/*
 * Checks the command-line parser and the decision to end the program before the game starts. parse
 * turns the arguments into LaunchOptions (a level code, an edit flag and a kind of start) and
 * writes its complaints to stderr. exitBeforeStart turns those options into no status when the
 * game should run, or into an exit status after printing the usage to stdout for help, or a reason
 * and the usage to stderr for bad usage.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

using Start = LaunchOptions::Start;

TEST(CommandLine, ReadsALevelCodeToPlayOrEditAndLeavesTheRestOut) {
    struct Case {
        std::vector<std::string> args;
        LaunchOptions expected;
    };
    // Empty arguments give the default-constructed options, the plain start with no code and no
    // edit.
    const Case cases[] = {
        {{}, {}},
        {{"--level", "WF2.1.1-70Z-5eed0f1d"}, {"WF2.1.1-70Z-5eed0f1d", false}},
        {{"--level", "CODE", "--edit"}, {"CODE", true}},
        {{"--edit", "--level", "CODE"}, {"CODE", true}},
        // Without a code there is nothing to play or edit, and the game does not start; an
        // option where the code belongs is no code.
        {{"--level"}, {{}, false, Start::BAD_USAGE}},
        {{"--edit"}, {{}, true, Start::BAD_USAGE}},
        {{"--level", "--edit"}, {{}, false, Start::BAD_USAGE}},
        {{"--edit", "--level", "--help"}, {{}, true, Start::BAD_USAGE}},
        {{"--level", "-h"}, {{}, false, Start::BAD_USAGE}},
        {{"--level", "--level", "CODE"}, {{}, false, Start::BAD_USAGE}},
        // One code at a time: a second one is refused, not taken in place of the first.
        {{"--level", "A", "--level", "B"}, {"A", false, Start::BAD_USAGE}},
        {{"--level", "A", "--edit", "--level", "A"}, {"A", true, Start::BAD_USAGE}},
        {{"--level", "CODE", "--level"}, {"CODE", false, Start::BAD_USAGE}},
        // Asked for the usage, or given what it does not know, the game does not start.
        {{"--help"}, {{}, false, Start::HELP}},
        {{"--level", "CODE", "-h"}, {"CODE", false, Start::HELP}},
        {{"--fullscreen", "--level", "CODE"}, {{}, false, Start::BAD_USAGE}},
        {{"--level", "CODE", "extra"}, {"CODE", false, Start::BAD_USAGE}},
        {{"--level", "CODE", "extra", "--help"}, {"CODE", false, Start::BAD_USAGE}},
    };
    // As these cases show, the first argument that settles the outcome ends the reading: after an
    // unknown argument a later code is not taken, and a help option after a stray argument is
    // still bad usage.
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        // parse writes its complaints to stderr; capturing them keeps the test output quiet, and
        // their text is checked by the next test.
        testing::internal::CaptureStderr();
        EXPECT_EQ(CommandLine::parse(c.args), c.expected) << shown;
        testing::internal::GetCapturedStderr();
    }
}

TEST(CommandLine, TheUsageOrAnArgumentItCannotUseEndsTheProgramBeforeTheGameStarts) {
    // The printed usage always ends with a newline, and help adds the OPTIONS text after it on
    // stdout.
    const std::string usage = std::string(CommandLine::USAGE) + "\n";
    const struct {
        std::vector<std::string> args;
        std::optional<int> status;
        std::string out;
        std::string err;
    } cases[] = {
        {{"--level", "CODE"}, std::nullopt, "", ""},
        {{"--help"}, 0, usage + CommandLine::OPTIONS, ""},
        {{"--bogus"},
         CommandLine::BAD_USAGE_STATUS,
         "",
         "wrenfold: unknown argument \"--bogus\"\n" + usage},
        {{"--level"},
         CommandLine::BAD_USAGE_STATUS,
         "",
         "wrenfold: --level needs a level code\n" + usage},
        {{"--edit"},
         CommandLine::BAD_USAGE_STATUS,
         "",
         "wrenfold: --edit opens the code given with --level\n" + usage},
        {{"--level", "--edit"},
         CommandLine::BAD_USAGE_STATUS,
         "",
         "wrenfold: --level needs a level code\n" + usage},
        {{"--level", "A", "--level", "B"},
         CommandLine::BAD_USAGE_STATUS,
         "",
         "wrenfold: --level is given twice; the game opens one level code\n" + usage},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // A nullopt status means the game goes on to start, with nothing printed on either stream.
        const std::optional<int> status = CommandLine::exitBeforeStart(CommandLine::parse(c.args));
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string err = testing::internal::GetCapturedStderr();
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        EXPECT_EQ(status, c.status) << shown;
        EXPECT_EQ(out, c.out) << shown;
        EXPECT_EQ(err, c.err) << shown;
    }
}

TEST(CommandLine, TakesTheArgumentsAfterTheProgramsName) {
    const char* argv[] = {"wrenfold", "--level", "CODE", "--edit"};
    EXPECT_EQ(CommandLine::parse(4, argv), (LaunchOptions{"CODE", true}));
    // The first element is taken as the program's name and skipped, so a lone "--level" there
    // leaves the options at their defaults.
    const char* alone[] = {"--level"};
    EXPECT_EQ(CommandLine::parse(1, alone), LaunchOptions{});
    const char* noCode[] = {"wrenfold", "--level"};
    testing::internal::CaptureStderr();
    EXPECT_EQ(CommandLine::parse(2, noCode).start, Start::BAD_USAGE);
    testing::internal::GetCapturedStderr();
}

}  // namespace
