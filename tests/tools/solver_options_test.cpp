/*
 * Checks readSolverOptions, which reads command-line words into SolverOptions: where the level
 * comes from, board flags, search limits, stats and help. It also checks levelFromOptions, which
 * builds the LevelRecord from those options. Reading refuses unknown, repeated, out-of-range or
 * conflicting words with exact messages. A level code or built-in level number is only looked up
 * in levelFromOptions. That is why a bad code or level 999 passes reading and fails at the second
 * step, with its reason prefixed there.
 */
#include <gtest/gtest.h>

#include "solver/SolverOptions.h"
#include "world/LevelCode.h"

namespace {

// Builds a code whose check part matches its header and body, so the reader fails on the body
// itself rather than on the checksum.
std::string signedCode(const std::string& header, const std::string& body) {
    return header + "-" + body + "-" + LevelCode::check(header, body);
}

TEST(SolverOptions, ReadsTheLevelRecordAndTheLimits) {
    SolverOptions options;
    std::string error;
    // Rows are split on "/", so "P22E" becomes board[1].
    ASSERT_TRUE(readSolverOptions({"--rows", "p11e/P22E", "--special", "3", "--swap-humans",
                                   "--cant-select", "virovave", "--final-level", "--max-states",
                                   "500", "--seconds", "2.5", "--max-depth", "40", "--stats"},
                                  options, error))
        << error;
    EXPECT_EQ(options.limits.maxStates, 500);
    EXPECT_EQ(options.limits.maxSeconds, 2.5);
    EXPECT_EQ(options.limits.maxDepth, 40);
    EXPECT_TRUE(options.stats);
    LevelRecord level;
    ASSERT_TRUE(levelFromOptions(options, level, error)) << error;
    EXPECT_EQ(level["board"][1], "P22E");
    EXPECT_EQ(level["special"], 3);
    EXPECT_EQ(level["swapHumans"], true);
    // The lower-case "virovave" is accepted and stored as character index 1.
    EXPECT_EQ(level["cantSelectChar"], 1);
    // --final-level is recorded only by the presence of the finalLevel key.
    EXPECT_TRUE(level.contains("finalLevel"));

    // Reading succeeds with --help even though --bogus follows, which on its own would be refused
    // as an unknown option.
    ASSERT_TRUE(readSolverOptions({"--rows", "p1e", "--help", "--bogus"}, options, error));
    EXPECT_TRUE(options.help);
}

TEST(SolverOptions, RefusesWhatItCannotUseAndSaysWhy) {
    const std::string longWord(300, 'x');
    // An unknown word is quoted cut to 37 characters plus "..." in the message. --seconds takes
    // decimals (2.5 above) but not 0 or nan. Whole-number options refuse "1.5" and "1e6".
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "give one of --code, --rows or --level"},
        {{"--rows", "p1e", "--code", "c"}, "give one of --code, --rows or --level"},
        {{"--rows", "p1e", "--rows", "p1e"}, "\"--rows\" is given twice"},
        {{"--rows", "p1e", "--frob"}, "unknown option \"--frob\""},
        {{"--rows", "p1e", longWord},
         "unknown option \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx...\""},
        {{"--rows", "p1e", "--seconds"}, "--seconds needs a value"},
        {{"--rows", "p1e", "--special", "8"}, "--special is a whole number from 0 to 7, not \"8\""},
        {{"--rows", "p1e", "--special", "1.5"},
         "--special is a whole number from 0 to 7, not \"1.5\""},
        {{"--rows", "p1e", "--special", "two"},
         "--special is a whole number from 0 to 7, not \"two\""},
        {{"--rows", "p1e", "--max-states", "-5"},
         "--max-states is a whole number of at least 1, not \"-5\""},
        {{"--rows", "p1e", "--max-states", "1e6"},
         "--max-states is a whole number of at least 1, not \"1e6\""},
        {{"--rows", "p1e", "--seconds", "0"},
         "--seconds is a number of seconds above 0, not \"0\""},
        {{"--rows", "p1e", "--seconds", "nan"},
         "--seconds is a number of seconds above 0, not \"nan\""},
        {{"--rows", "p1e", "--max-depth", "1001"},
         "--max-depth is a whole number from 1 to 1000, not \"1001\""},
        {{"--level", "-1"}, "--level is a whole number from 0, not \"-1\""},
        {{"--rows", "p1e", "--cant-select", "Bob"},
         "--cant-select is Vud, Virovave or Vuzeve, not \"Bob\""},
        {{"--code", "c", "--special", "2"},
         "--special goes with --rows: a level code or a built-in level brings its own"},
        {{"--level", "3", "--orbs", "1,0"},
         "--orbs goes with --rows: a level code or a built-in level brings its own"},
        {{"--level", "3", "--final-level"},
         "a built-in level brings its own --swap-humans, --cant-select and --final-level"},
    };
    for (const auto& [args, message] : cases) {
        SolverOptions options;
        std::string error;
        EXPECT_FALSE(readSolverOptions(args, options, error)) << message;
        EXPECT_EQ(error, message);
    }
}

TEST(SolverOptions, AnUnreadableLevelCodeGivesTheReadersReason) {
    const std::string runTooLong = signedCode("WF2.1.1", "71Z");
    const std::vector<std::pair<std::string, std::string>> cases{
        {"p11e", "this is not a Wrenfold 2 level"},
        {"WF2.9.1-70Z-00000000", "wrong version"},
        {"WF2.1.1-3R-00000000", "checksum error"},
        {runTooLong, "a run in the level code is longer than 70"},
    };
    for (const auto& [code, reason] : cases) {
        SolverOptions options;
        std::string error;
        // Reading takes any --code text; only levelFromOptions tries to read it.
        ASSERT_TRUE(readSolverOptions({"--code", code}, options, error)) << error;
        LevelRecord level;
        EXPECT_FALSE(levelFromOptions(options, level, error)) << code;
        EXPECT_EQ(error, "the level code cannot be read: " + reason);
    }
    SolverOptions options;
    std::string error;
    // At reading, --level only refuses negative numbers. The upper limit, 0 to 92 here, is checked
    // when the level is looked up.
    ASSERT_TRUE(readSolverOptions({"--level", "999"}, options, error));
    LevelRecord level;
    EXPECT_FALSE(levelFromOptions(options, level, error));
    EXPECT_EQ(error, "there is no level 999; the levels are 0 to 92");
}

}  // namespace
