// What a solve leaves on disk. Level 9 is solved by its committed solution from a store that
// holds levels 0 to 8 with three stars and 27 points: the solve earns two trophies, its points
// cross two bonus-level marks and the level gets its status. The test program plays that solve
// in child processes under strace, each killed at a rename of the store or with one rename
// failing, and the store must then hold all of the solve or none of it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelScreenFixture.h"
#include "framework/Notices.h"
#include "support/RenameInjection.h"
#include "support/ShellRun.h"
#include "support/StoreSaves.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

constexpr int SOLVED_LEVEL = 9;
// Set in a child: the solve reports where its store is, ends at once when it has been told
// that progress is not being saved, and leaves its store behind.
constexpr const char* CHILD_FLAG = "WF_TEST_SOLVE_CHILD";
constexpr const char* CHILD_TEST = "SolveSaves.ASolveIsOneWriteAndTheNextLevelAnother";
constexpr const char* NOT_BEING_SAVED = "Your progress is not being saved";
// More renames than a child makes: the table's end is where a run no longer meets its rename.
constexpr int MOST_RENAMES = 40;

const nlohmann::json& stored() {
    static const nlohmann::json store = {
        {"levelStatus", {3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"karma", {{"kp", 27}, {"trophies", {{"SOLVED_PUZZLE", 9}}}}},
        {"showStory", false},
        {"askedShowStory", true},
        {"level", SOLVED_LEVEL},
        {"lastLevelPlayed", SOLVED_LEVEL},
        {"highestLevelReached", SOLVED_LEVEL},
        {"sessionNumber", 5},
        {"firstTimePlaying", false},
        {"lastVersionPlayed", "1.0"}};
    return store;
}

// What one solve changes, as a store holds it.
nlohmann::json progress(const nlohmann::json& store) {
    nlohmann::json kept = nlohmann::json::object();
    for (const char* key : {"levelStatus", "karma", "showTooltipSpice"})
        kept[key] = store.is_object() && store.contains(key) ? store[key] : nullptr;
    return kept;
}

const nlohmann::json& before() {
    static const nlohmann::json before = progress(stored());
    return before;
}

// Three stars, the tenth full solve's trophy and the quick solve's, five points each; the
// points pass 30, which shows the bonus chapter's tooltip.
const nlohmann::json& after() {
    static const nlohmann::json after = {
        {"levelStatus", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}},
        {"karma",
         {{"kp", 27 + 5 + 5 + 3},
          {"trophies", {{"SOLVED_PUZZLE", 99999}, {"SOLVED_QUICKLY", 99999}}}}},
        {"showTooltipSpice", true}};
    return after;
}

bool isChild() {
    return std::getenv(CHILD_FLAG) != nullptr;
}

class SolveSaves : public LevelScreenFixture {
  protected:
    void SetUp() override {
        std::ofstream(store()) << stored().dump();
        if (isChild()) std::cout << "CHILD store=" << store().string() << std::endl;
        LevelScreenFixture::SetUp();
        if (isChild()) endIfTold();
    }
    void TearDown() override {
        if (isChild()) {
            std::cout << "CHILD done passed=" << !HasFailure() << std::endl;
            std::_Exit(0);
        }
        LevelScreenFixture::TearDown();
    }
    void frame() override {
        LevelScreenFixture::frame();
        if (isChild()) endIfTold();
    }

    fs::path store() const { return folder() / "WrenfoldSundercoveSettings.json"; }

  private:
    // As if the power went right after the player was told.
    static void endIfTold() {
        const auto notice = velm::Notices::getInstance().next();
        if (!notice || notice->text.find(NOT_BEING_SAVED) == std::string::npos) return;
        std::cout << "CHILD told" << std::endl;
        std::_Exit(0);
    }
};

TEST_F(SolveSaves, ASolveIsOneWriteAndTheNextLevelAnother) {
    StoreSaves saves(store());
    ASSERT_TRUE(saves.watching());
    startLevel(SOLVED_LEVEL);
    EXPECT_EQ(saves.count(), 1) << "the level's start";
    EXPECT_EQ(progress(storedSettings()), before());

    std::vector<std::string> moves = solution(SOLVED_LEVEL);
    ASSERT_FALSE(moves.empty());
    const std::string winning = moves.back();
    moves.pop_back();
    for (const std::string& move : moves)
        playMove(move);
    ASSERT_FALSE(world().levelIsComplete);
    EXPECT_EQ(saves.count(), 0) << "the moves before the winning one";

    startMove(winning);
    for (int i = 0; i < HeadlessDriver::SETTLE_LIMIT && !world().levelIsComplete; ++i)
        step(1);
    ASSERT_TRUE(world().levelIsComplete);
    EXPECT_EQ(saves.count(), 1) << "the solve";
    EXPECT_EQ(progress(storedSettings()), after());

    for (int i = 0; i <= GameWorld::COMPLETE_DELAY && game().currentLevel == SOLVED_LEVEL; ++i)
        step(1);
    ASSERT_EQ(game().currentLevel, SOLVED_LEVEL + 1);
    EXPECT_EQ(saves.count(), 1) << "the next level's start";
    const nlohmann::json handedOver = storedSettings();
    EXPECT_EQ(progress(handedOver), after());
    EXPECT_EQ(handedOver["level"], SOLVED_LEVEL + 1);
    EXPECT_EQ(handedOver["lastLevelPlayed"], SOLVED_LEVEL + 1);
    EXPECT_EQ(handedOver["highestLevelReached"], SOLVED_LEVEL + 1);
}

// How a child's run ended, read from what it printed and the store it left.
struct ChildRun {
    std::string output;
    nlohmann::json progress;

    bool has(const std::string& line) const {
        return output.find(line + "\n") != std::string::npos;
    }
};

// The solve above in a child under strace, whose rename number `rename` is turned into what
// `inject` names (strace's own words for it).
ChildRun runChild(const fs::path& work, const std::string& inject, int rename) {
    const fs::path temp = work / (inject + "-" + std::to_string(rename));
    fs::create_directories(temp);
    std::string command = "exec 2>&1; TMPDIR='" + temp.string() + "' " + CHILD_FLAG + "=1";
    for (const std::string& word : atRename(inject, rename, temp / "strace.log"))
        command += " '" + word + "'";
    command += " '" + fs::read_symlink("/proc/self/exe").string() +
               "' --gtest_filter=" + CHILD_TEST + "; echo \"CHILD ended $?\"";
    ChildRun run{runShell(command).output, nullptr};
    const std::string marker = "CHILD store=";
    const std::size_t at = run.output.find(marker);
    if (at != std::string::npos) {
        const std::size_t from = at + marker.size();
        std::ifstream file(run.output.substr(from, run.output.find('\n', from) - from));
        run.progress = progress(nlohmann::json::parse(file, nullptr, false));
    }
    return run;
}

TEST_F(SolveSaves, AKillOrAFailedWriteAtAnyRenameLeavesAllOfTheSolveOrNone) {
    ASSERT_EQ(runShell("strace -V").status, 0) << "strace is needed: scripts/deps.sh installs it";
    const TempFolder work("wf-solve-saves");
    const struct {
        const char* inject;
        // What a run that met its rename prints last.
        const char* met;
    } kinds[] = {
        {"signal=KILL", "CHILD ended 137"},
        // The player is told, and the power goes at once after.
        {"error=EIO", "CHILD told"},
    };
    for (const auto& kind : kinds) {
        int befores = 0;
        int afters = 0;
        bool ended = false;
        for (int rename = 1; rename <= MOST_RENAMES && !ended; ++rename) {
            SCOPED_TRACE(std::string(kind.inject) + " at rename " + std::to_string(rename));
            const ChildRun run = runChild(work.path(), kind.inject, rename);
            ASSERT_TRUE(run.has("CHILD ended 137") || run.has("CHILD ended 0")) << run.output;
            ended = run.has("CHILD done passed=1");
            ASSERT_TRUE(ended || run.has(kind.met)) << run.output;
            const bool whole = run.progress == after();
            ASSERT_TRUE(whole || run.progress == before()) << run.progress << "\n" << run.output;
            if (!ended) (whole ? afters : befores) += 1;
        }
        EXPECT_TRUE(ended) << kind.inject << ": the solve made more than " << MOST_RENAMES
                           << " renames";
        // The table reached both sides of the solve's write.
        EXPECT_GT(befores, 0) << kind.inject;
        EXPECT_GT(afters, 0) << kind.inject;
    }
}

}  // namespace
