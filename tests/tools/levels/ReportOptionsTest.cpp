/*
 * Checks readReportOptions, which turns a list of command-line words into a ReportOptions for a
 * list of LEVELS levels. It either fills the fields and returns true, or returns false with a
 * one-line reason in the error string. The first test reads a full set of flags, then the two
 * one-board forms (--rows with its extras, and --code). The second pairs each refused input with
 * the exact message it must give.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "levels/ReportOptions.h"

namespace {

// Passed in as the level count, so the range messages below say 0 to 92.
constexpr int LEVELS = 93;

TEST(ReportOptions, ReadsAPartOfTheListOrOneBoard) {
    ReportOptions options;
    std::string error;
    ASSERT_TRUE(readReportOptions(
        {"--json", "--from", "5", "--to", "5", "--solutions", "/tmp", "--playouts", "0",
         "--max-states", "7", "--graph-states", "9", "--seed", "4294967295"},
        LEVELS, options, error))
        << error;
    EXPECT_TRUE(options.json);
    EXPECT_EQ(options.from, 5);
    EXPECT_EQ(options.to, 5);
    EXPECT_EQ(options.solutions, "/tmp");
    EXPECT_EQ(options.settings.playouts, 0);
    EXPECT_EQ(options.settings.coreLimits.maxStates, 7);
    // One --max-states value fills both coreLimits and gameLimits, while --graph-states fills only
    // graphLimits.
    EXPECT_EQ(options.settings.gameLimits.maxStates, 7);
    EXPECT_EQ(options.settings.graphLimits.maxStates, 9);
    // The seed may reach the top of the unsigned 32-bit range; one more, 4294967296, is refused in
    // the next test.
    EXPECT_EQ(options.settings.seed, 4294967295u);

    // Reset between reads so that fields left from the first read cannot make a later check pass.
    options = {};
    ASSERT_TRUE(readReportOptions({"--rows", "p11e", "--orbs", "1,0", "--special", "7"}, LEVELS,
                                  options, error))
        << error;
    EXPECT_EQ(options.rows, "p11e");
    EXPECT_EQ(options.special, 7);
    options = {};
    // An empty code still counts as a given --code and is kept as is.
    ASSERT_TRUE(readReportOptions({"--code", ""}, LEVELS, options, error)) << error;
    EXPECT_EQ(options.code, "");
}

TEST(ReportOptions, RefusesWhatItCannotUseAndSaysWhy) {
    // The from/to order is judged on both values whatever order they are given in. When several
    // things are wrong, only the first is named: with --from 100 --to 200 the message is about
    // --from.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"--from", "-1"}, "--from is a whole number from 0 to 92, not \"-1\""},
        {{"--from", "93"}, "--from is a whole number from 0 to 92, not \"93\""},
        {{"--from", "100", "--to", "200"}, "--from is a whole number from 0 to 92, not \"100\""},
        {{"--to", "200"}, "--to is a whole number from 0 to 92, not \"200\""},
        {{"--from", "5x"}, "--from is a whole number from 0 to 92, not \"5x\""},
        {{"--from", "5", "--to", "2"}, "--to 2 comes before --from 5"},
        {{"--to", "2", "--from", "5"}, "--to 2 comes before --from 5"},
        {{"--playouts", "-3"}, "--playouts is a whole number from 0, not \"-3\""},
        {{"--max-states", "0"}, "--max-states is a whole number of at least 1, not \"0\""},
        {{"--graph-states", "1e6"}, "--graph-states is a whole number of at least 1, not \"1e6\""},
        {{"--seed", "4294967296"},
         "--seed is a whole number from 0 to 4294967295, not "
         "\"4294967296\""},
        {{"--rows", "p1e", "--special", "8"}, "--special is a whole number from 0 to 7, not \"8\""},
        {{"--from", "1", "--from", "2"}, "\"--from\" is given twice"},
        {{"--frob"}, "unknown option \"--frob\""},
        {{"--json", "--to"}, "--to needs a value"},
        {{"--code", "c", "--rows", "p1e"}, "give --code or --rows, not both"},
        {{"--code", "c", "--blocks", "1,0"}, "--blocks goes with --rows"},
        {{"--orbs", "1,0"}, "--orbs goes with --rows"},
        {{"--code", "c", "--from", "3"},
         "--from goes with the report of the built-in levels, not with --code"},
        {{"--rows", "p1e", "--solutions", "/tmp"},
         "--solutions goes with the report of the built-in levels, not with --rows"},
    };
    for (const auto& [args, message] : cases) {
        ReportOptions options;
        std::string error;
        // Each case reads into fresh options, so a refusal comes from its own words alone.
        EXPECT_FALSE(readReportOptions(args, LEVELS, options, error)) << message;
        EXPECT_EQ(error, message);
    }
}

}  // namespace
