#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "solver/Quote.h"
#include "support/BoundedChild.h"
#include "support/ShellRun.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Runs a tool of the build (as "tools/solver/wfsolve") with the arguments, its two output
// streams together; one that runs for minutes is stopped, so a hang fails its test.
Finished runTool(const std::string& tool, const std::vector<std::string>& args) {
    std::string command = "timeout -s KILL 120 " + std::string(WF_BINARY_DIR) + "/" + tool;
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    return runShell(command);
}

Finished wfsolve(const std::vector<std::string>& args) {
    return runTool("tools/solver/wfsolve", args);
}

// wfsolve --play - on a two-tile board, standard input given by shell text: a command piped in
// before it and a redirection after it.
Finished playStandardInput(const std::string& pipedIn, const std::string& redirection) {
    return runShell(pipedIn + " timeout -s KILL 120 " + std::string(WF_BINARY_DIR) +
                    "/tools/solver/wfsolve --rows p11e --play - " + redirection);
}

Finished wflevels(const std::vector<std::string>& args) {
    return runTool("tools/levels/wflevels", args);
}

TEST(Wfsolve, SaysWhatIsWrongAndExitsWithWhatHappened) {
    const TempFolder folder("wf-wfsolve");
    const std::string refused = (folder / "refused.txt").string();
    std::ofstream(refused) << "Vud right\n# Vuzeve is not here\nVuzeve up\n";
    const std::string withNul = (folder / "nul.txt").string();
    std::ofstream(withNul) << std::string("Vud down\0Vud left\n", 18);
    const std::string binary = (folder / "binary.txt").string();
    std::ofstream(binary) << "Vud \232\234down\n";
    const std::string dir = folder.path().string();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string output;
    };
    const std::vector<Case> cases{
        {{"--rows", "p11e"},
         0,
         "Vud right\nVud right\nVud right\n# sparks 3, tiles left 0, 3 moves, the most sparks "
         "there are, the shortest list\n"},
        {{"--rows", "p1.e"}, 1, "# no solution\n"},
        {{"--rows", "p11e", "--play", refused},
         2,
         "wfsolve: line 3: Vuzeve up: Vuzeve is not on this board\n"},
        // An empty path names no file: it is not taken for no --play and a search.
        {{"--rows", "p11e", "--play", ""}, 2, "wfsolve: cannot read \"\": no such file\n"},
        {{"--rows", "p11e", "--play", dir},
         2,
         "wfsolve: cannot read \"" + (dir.size() > 40 ? dir.substr(0, 37) + "..." : dir) +
             "\": it is a folder\n"},
        // Control characters from outside show as '?', so a code or a move file cannot drive
        // the terminal; other letters of a path stay as they are.
        {{"--rows", "A\033]0;x\007B"},
         2,
         "wfsolve: row 1 \"A?]0;x?B\" has an unknown letter 'A' in column 1\n"},
        {{"--rows", "p\033[2Je"},
         2,
         "wfsolve: row 1 \"p?[2Je\" has an unknown letter '?' in column 2\n"},
        {{"--rows", "p11e", "--play", withNul},
         2,
         "wfsolve: line 1: unknown direction \"down?Vud\"\n"},
        {{"--rows", "p11e", "--play", "n\xc3\xb6\xc2\x9b.txt"},
         2,
         "wfsolve: cannot read \"n\xc3\xb6?.txt\": no such file\n"},
        // A C1 control as a lone byte too (0x9B, CSI to a terminal in an 8-bit locale), and
        // 0x9A and 0x9C from a binary file.
        {{"--rows", "\23331mX"},
         2,
         "wfsolve: row 1 \"?31mX\" has an unknown letter '?' in column 1\n"},
        {{"--rows", "p11e", "--play", binary},
         2,
         "wfsolve: line 1: unknown direction \"??down\"\n"},
        {{"--\033[2J", "p11e"},
         2,
         "wfsolve: unknown option \"--?[2J\"\n(wfsolve --help shows the options)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.at(1));
        const Finished run = wfsolve(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.output);
    }
    const Finished help = wfsolve({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.output.rfind("usage: wfsolve", 0), 0u) << help.output;
}

TEST(Wfsolve, PrintsACodeThatPlaysLikeTheRowsItCameFrom) {
    const std::vector<std::string> board{
        "--rows", "p111e/.1.1./.111t/....x#", "--orbs", "2,0", "--blocks", "5,3", "--special", "7"};
    std::vector<std::string> print = board;
    print.push_back("--print-code");
    const Finished code = wfsolve(print);
    ASSERT_EQ(code.status, 0) << code.output;
    ASSERT_EQ(code.output.rfind("WF2.1.1.7-", 0), 0u) << code.output;
    ASSERT_EQ(code.output.back(), '\n');
    const Finished fromRows = wfsolve(board);
    const Finished fromCode = wfsolve({"--code", code.output.substr(0, code.output.size() - 1)});
    EXPECT_EQ(fromRows.status, 0) << fromRows.output;
    EXPECT_EQ(fromCode.output, fromRows.output);
    // Blocks given in any order make the same code.
    const Finished reordered =
        wfsolve({"--rows", "p111e/.1.1./.111t/#...x#", "--blocks", "5,3;0,3", "--print-code"});
    EXPECT_EQ(reordered.status, 0) << reordered.output;
    EXPECT_EQ(reordered.output,
              wfsolve({"--rows", "p111e/.1.1./.111t/#...x#", "--blocks", "0,3;5,3", "--print-code"})
                  .output);
    EXPECT_EQ(
        wfsolve({"--rows", "p11e", "--print-code", "--play", "-"}).output,
        "wfsolve: --print-code does not go with --play\n(wfsolve --help shows the options)\n");
}

// With the humans swapped the code carries the board as it is played: read back, it plays the
// committed solution of such built-in levels (the first and the last of them) to its end, and a
// designed board to the same search.
TEST(Wfsolve, PrintsTheCodeOfABoardWithItsHumansSwapped) {
    for (const char* level : {"8", "17"}) {
        SCOPED_TRACE(std::string("level ") + level);
        const Finished code = wfsolve({"--level", level, "--print-code"});
        ASSERT_EQ(code.status, 0) << code.output;
        ASSERT_EQ(code.output.rfind("WF2.1.1", 0), 0u) << code.output;
        char name[16];
        std::snprintf(name, sizeof name, "%02d.txt", std::stoi(level));
        const std::string moves = std::string(WF_SOURCE_DIR) + "/src/levels/solutions/" + name;
        const Finished fromCode =
            wfsolve({"--code", code.output.substr(0, code.output.size() - 1), "--play", moves});
        EXPECT_EQ(fromCode.status, 0) << fromCode.output;
        EXPECT_NE(fromCode.output.find("solved yes"), std::string::npos) << fromCode.output;
    }
    const std::vector<std::string> board{"--rows", "p11e", "--swap-humans"};
    std::vector<std::string> print = board;
    print.push_back("--print-code");
    const Finished code = wfsolve(print);
    ASSERT_EQ(code.status, 0) << code.output;
    const Finished fromRows = wfsolve(board);
    EXPECT_EQ(fromRows.status, 0) << fromRows.output;
    EXPECT_EQ(fromRows.output.rfind("Virovave right\n", 0), 0u) << fromRows.output;
    EXPECT_EQ(wfsolve({"--code", code.output.substr(0, code.output.size() - 1)}).output,
              fromRows.output);
}

TEST(ToolExitCodes, CodesThatCannotBeReadAreRefusedWithStatusTwoAndTheReadersReason) {
    const Finished printed = wfsolve({"--rows", "p11e", "--print-code"});
    ASSERT_EQ(printed.status, 0) << printed.output;
    const std::string code = printed.output.substr(0, printed.output.size() - 1);
    // The same code with its check changed.
    std::string wrongCheck = code;
    wrongCheck.back() = wrongCheck.back() == '0' ? '1' : '0';
    const struct {
        bool levels;
        std::string code;
    } refused[] = {
        {true, "garbage"}, {true, ""}, {true, wrongCheck}, {false, "garbage"}, {false, wrongCheck}};
    for (const auto& c : refused) {
        const std::string tool = c.levels ? "wflevels" : "wfsolve";
        SCOPED_TRACE(tool + " --code '" + c.code + "'");
        const Finished run = c.levels ? wflevels({"--code", c.code}) : wfsolve({"--code", c.code});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(run.output.rfind(tool + ": the level code cannot be read: ", 0), 0u)
            << run.output;
    }
    // Both tools give the reader's own reason, word for word.
    const Finished levels = wflevels({"--code", wrongCheck});
    const Finished solve = wfsolve({"--code", wrongCheck});
    EXPECT_EQ(levels.output.substr(levels.output.find(": ")),
              solve.output.substr(solve.output.find(": ")));
    // A code that reads is measured.
    const Finished measured = wflevels({"--code", code, "--playouts", "5"});
    EXPECT_EQ(measured.status, 0) << measured.output;
    // The code's header, shown in the report, may hold control characters: they show as '?'.
    const std::string body = code.substr(code.find('-'), code.rfind('-') - code.find('-'));
    const Finished controls =
        wflevels({"--code", "WF2.1.\033]0;x\007.0" + body + "-5eed0f1d", "--playouts", "5"});
    EXPECT_EQ(controls.status, 0) << controls.output;
    EXPECT_NE(controls.output.find("| 0 |  | WF2.1.?]0;x?.0 | B |"), std::string::npos)
        << controls.output;
    // With --json the line is JSON whatever bytes the code holds, and its special mode is the
    // one the game reads from the header. No control is written raw, DEL and C1 ones neither.
    const struct {
        std::string header;
        std::string written;
        int special;
    } reports[] = {
        {"WF2.1.1.abc", "WF2.1.1.abc", 0},
        {"WF2.1.\xff", "WF2.1.\xef\xbf\xbd", 0},
        {"WF2.1.\xc2\x9b\x7f", "WF2.1.\xc2\x9b\x7f", 0},
    };
    for (const auto& c : reports) {
        SCOPED_TRACE(c.header);
        const Finished run =
            wflevels({"--json", "--code", c.header + body + "-5eed0f1d", "--playouts", "5"});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(run.output.find('\x7f'), std::string::npos) << run.output;
        for (std::size_t at = run.output.find('\xc2'); at != std::string::npos;
             at = run.output.find('\xc2', at + 1)) {
            const auto next = static_cast<unsigned char>(run.output[at + 1]);
            EXPECT_FALSE(next >= 0x80 && next <= 0x9f) << run.output;
        }
        const nlohmann::json line = nlohmann::json::parse(run.output, nullptr, false);
        ASSERT_TRUE(line.is_object()) << run.output;
        EXPECT_EQ(line["code"], c.written + body + "-5eed0f1d");
        EXPECT_EQ(line["special"], c.special);
    }
}

// Arguments the level report cannot use end it at once with status 2 and the reason, before any
// table is printed.
TEST(ToolExitCodes, TheLevelReportRefusesWhatItCannotUseWithTheReason) {
    const TempFolder folder("wf-wflevels");
    const std::string missing = (folder / "missing").string();
    const std::string file = (folder / "solutions.txt").string();
    std::ofstream(file) << "Vud right\n";
    const std::string noCharacter = "WF2.1.1-70Z-5eed0f1d";
    const struct {
        std::vector<std::string> args;
        std::string reason;
    } cases[] = {
        {{"--from", "-1"}, "--from is a whole number from 0 to 92, not \"-1\""},
        {{"--from", "93"}, "--from is a whole number from 0 to 92, not \"93\""},
        {{"--from", "100", "--to", "200"}, "--from is a whole number from 0 to 92, not \"100\""},
        {{"--from", "5", "--to", "2"}, "--to 2 comes before --from 5"},
        {{"--solutions", missing},
         "cannot read the solutions in " + quote(missing) + ": no such folder"},
        {{"--solutions", file},
         "cannot read the solutions in " + quote(file) + ": it is not a folder"},
        {{"--code", noCharacter}, "the board has no character that can be played"},
        {{"--rows", ".1.e/..+x"}, "the board has no character that can be played"},
        {{"--rows", "p\033]0;x\007e"}, "row 1 \"p?]0;x?e\" has an unknown letter '?' in column 2"},
        {{"--seed", "\033[2J"}, "--seed is a whole number from 0 to 4294967295, not \"?[2J\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front() + " " + c.args.at(1));
        const Finished run = wflevels(c.args);
        EXPECT_EQ(run.status, 2);
        const std::string said = "wflevels: " + c.reason + "\n";
        EXPECT_EQ(run.output.substr(0, said.size()), said) << run.output;
        // Only the usage may follow the reason.
        const std::string rest = run.output.substr(std::min(said.size(), run.output.size()));
        EXPECT_TRUE(rest.empty() || rest.rfind("usage: wflevels", 0) == 0) << run.output;
    }
    // The solver refuses the same board for the same reason.
    const Finished solve = wfsolve({"--code", noCharacter});
    EXPECT_EQ(solve.status, 2);
    EXPECT_EQ(solve.output, "wfsolve: the board has no character that can be played\n");
}

// A terminal or a pipe is input like a file, and an empty one an empty list; standard input
// that cannot be read is an error, never taken for an empty list.
TEST(ToolExitCodes, StandardInputThatCannotBeReadIsRefusedWithTheReason) {
    const TempFolder folder("wf-tool-stdin");
    const struct {
        const char* what;
        std::string pipedIn;
        std::string redirection;
        int status;
        std::string output;
    } cases[] = {
        {"a pipe", "printf 'Vud right\\nVud right\\nVud right\\n' |", "", 0,
         "tiles left 0\nsparks 3\nsolved yes\n"},
        {"nothing", "", "< /dev/null", 0, "tiles left 3\nsparks 0\nsolved no\n"},
        {"a folder", "", "< " + folder.path().string(), 2,
         "wfsolve: cannot read standard input: Is a directory\n"},
        {"closed", "", "<&-", 2, "wfsolve: cannot read standard input: Bad file descriptor\n"},
        {"endless", "", "< /dev/zero", 2,
         "wfsolve: cannot read standard input: more than the 4194304 bytes a move list may "
         "hold\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Finished run = playStandardInput(c.pipedIn, c.redirection);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.output, c.output);
    }
}

// The level report reads every solution file before its first row: one that is not a move list
// (a pipe, a device, a folder, too large, binary, a bad line, empty) ends it at once with the
// file and the reason; only a level with no file at all is reported "missing".
TEST(ToolExitCodes, ASolutionFileThatCannotBeUsedEndsTheLevelReportWithTheReason) {
    const TempFolder folder("wf-wflevels-solutions");
    const std::string committed = std::string(WF_SOURCE_DIR) + "/src/levels/solutions/";
    fs::copy_file(committed + "00.txt", folder / "00.txt");
    const fs::path second = folder / "01.txt";
    const auto report = [&folder] {
        return wflevels(
            {"--solutions", folder.path().string(), "--from", "0", "--to", "1", "--playouts", "5"});
    };
    const std::string refused = "wflevels: " + second.string() + ": no readable solution: ";
    const auto expectRefused = [&](const std::string& reason) {
        const Finished run = report();
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.output.rfind(refused, 0), 0u) << run.output;
        EXPECT_NE(run.output.find(reason), std::string::npos) << run.output;
        // Nothing was measured.
        EXPECT_EQ(run.output.find("| level |"), std::string::npos) << run.output;
    };
    for (const NotAFile& thing : notFiles(4 * 1024 * 1024 + 1)) {
        SCOPED_TRACE(thing.what);
        ASSERT_TRUE(thing.make(second));
        expectRefused(thing.reason);
        fs::remove_all(second);
    }
    const struct {
        const char* what;
        std::string text;
        std::string reason;
    } unusable[] = {
        {"binary",
         std::string("\x7f"
                     "ELF\x02\x01\x00\x00",
                     8),
         "line 1: expected \"<character> <direction> [power]\": \"?ELF????\"\n"},
        {"a bad line", "Vud up\nVud sideways\n", "line 2: unknown direction \"sideways\"\n"},
        {"a NUL", std::string("Vud down\0Vud left\n", 18),
         "line 1: unknown direction \"down?Vud\"\n"},
        {"empty", "", "it holds no move\n"},
        {"only comments", "# to do\n", "it holds no move\n"},
    };
    for (const auto& c : unusable) {
        SCOPED_TRACE(c.what);
        std::ofstream(second, std::ios::binary) << c.text;
        expectRefused(c.reason);
    }
    // Control characters in the folder's path show as '?'.
    const fs::path odd = folder / "a\033]0;x\007b";
    fs::create_directory(odd);
    fs::copy_file(folder / "00.txt", odd / "00.txt");
    std::ofstream(odd / "01.txt") << "Vud sideways\n";
    const Finished oddFolder =
        wflevels({"--solutions", odd.string(), "--from", "0", "--to", "1", "--playouts", "5"});
    EXPECT_EQ(oddFolder.status, 2);
    EXPECT_EQ(oddFolder.output, "wflevels: " + folder.path().string() +
                                    "/a?]0;x?b/01.txt: no readable solution: line 1: unknown "
                                    "direction \"sideways\"\n");
    fs::remove(second);
    const Finished missing = report();
    EXPECT_EQ(missing.status, 0) << missing.output;
    EXPECT_NE(missing.output.find("| 0 | Basics 1 | rows | BZ | 15 | 15 (3 sparks), shortest |"),
              std::string::npos)
        << missing.output;
    EXPECT_NE(missing.output.find("| 1 | Basics 2 | rows | BZ | 18 | missing |"), std::string::npos)
        << missing.output;
    const Finished help = wflevels({"--help"});
    EXPECT_NE(help.output.find("\"missing\" when"), std::string::npos) << help.output;
}

TEST(ToolExitCodes, AMoveListThatIsNotARegularFileOfASaneSizeIsRefusedAtOnce) {
    const TempFolder folder("wf-tool-exit");
    const std::string moves = (folder / "moves.txt").string();
    for (const NotAFile& thing : notFiles(4 * 1024 * 1024 + 1)) {
        SCOPED_TRACE(thing.what);
        ASSERT_TRUE(thing.make(moves));
        const Finished run = wfsolve({"--rows", "p11e", "--play", moves});
        EXPECT_EQ(run.status, 2) << run.output;
        EXPECT_EQ(run.output.rfind("wfsolve: cannot read \"", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(thing.reason), std::string::npos) << run.output;
        fs::remove_all(moves);
    }
    const Finished device = wfsolve({"--rows", "p11e", "--play", "/dev/zero"});
    EXPECT_EQ(device.status, 2);
    EXPECT_EQ(device.output, "wfsolve: cannot read \"/dev/zero\": it is a device\n");
}

}  // namespace
