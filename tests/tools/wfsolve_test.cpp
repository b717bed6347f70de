#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempFolder.h"

namespace {

struct Finished {
    int status;
    std::string output;
};

// Runs wfsolve with the arguments, its two output streams together.
Finished wfsolve(const std::vector<std::string>& args) {
    std::string command = std::string(WF_BINARY_DIR) + "/tools/solver/wfsolve";
    for (const std::string& arg : args)
        command += " '" + arg + "'";
    command += " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {-1, "cannot start " + command};
    std::string output;
    std::array<char, 256> buffer{};
    while (const std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

TEST(Wfsolve, SaysWhatIsWrongAndExitsWithWhatHappened) {
    const TempFolder folder("wf-wfsolve");
    const std::string refused = (folder / "refused.txt").string();
    std::ofstream(refused) << "Vud right\n# Vuzeve is not here\nVuzeve up\n";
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
        {{"--rows", "p11e", "--play", dir},
         2,
         "wfsolve: cannot read \"" + (dir.size() > 40 ? dir.substr(0, 37) + "..." : dir) +
             "\": it is a folder\n"},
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

}  // namespace
