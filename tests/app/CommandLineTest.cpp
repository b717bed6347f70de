#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

TEST(CommandLine, ReadsALevelCodeToPlayOrEditAndLeavesTheRestOut) {
    struct Case {
        std::vector<std::string> args;
        LaunchOptions expected;
    };
    const Case cases[] = {
        {{}, {}},
        {{"--level", "WF2.1.1-70Z-5eed0f1d"}, {"WF2.1.1-70Z-5eed0f1d", false}},
        {{"--level", "CODE", "--edit"}, {"CODE", true}},
        {{"--edit", "--level", "CODE"}, {"CODE", true}},
        // The last code given counts; a code may look like an option.
        {{"--level", "A", "--level", "B"}, {"B", false}},
        {{"--level", "--edit"}, {"--edit", false}},
        // Without a code there is nothing to play or edit.
        {{"--level"}, {}},
        {{"--edit"}, {}},
        {{"--fullscreen", "--level", "CODE", "extra"}, {"CODE", false}},
    };
    for (const Case& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args)
            shown += arg + " ";
        EXPECT_EQ(CommandLine::parse(c.args), c.expected) << shown;
    }
}

TEST(CommandLine, TakesTheArgumentsAfterTheProgramsName) {
    const char* argv[] = {"wrenfold", "--level", "CODE", "--edit"};
    EXPECT_EQ(CommandLine::parse(4, argv), (LaunchOptions{"CODE", true}));
    const char* alone[] = {"--level"};
    EXPECT_EQ(CommandLine::parse(1, alone), LaunchOptions{});
}

}  // namespace
