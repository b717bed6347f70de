#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelsWF2.h"
#include "levels/SolutionFiles.h"
#include "solver/MoveList.h"
#include "world/HeadlessDriver.h"

namespace {

// The final level ends in its scripted sequence, which the solver does not play yet.
const std::vector<int> WITHOUT_SOLUTION = {74};

// Every committed solution, played through the game's own board and input mapper, solves its
// level with three sparks.
TEST(SolutionReplay, EveryCommittedSolutionEarnsThreeSparks) {
    const LevelsWF2 levels;
    const SolutionFiles files(std::string(WF_SOURCE_DIR) + "/src/levels/solutions");
    HeadlessDriver board;
    std::vector<int> missing;
    for (int i = 0; i < levels.numberOfLevels(); ++i) {
        const std::optional<std::string> text = files.read(i);
        if (!text) {
            missing.push_back(i);
            continue;
        }
        const MoveListParse parsed = parseMoveList(*text);
        ASSERT_TRUE(parsed.ok()) << "level " << i << ": " << parsed.error;
        board.build(*levels.level(i));
        for (const BoardMove& move : parsed.moves) {
            std::string error;
            ASSERT_TRUE(board.play(move, &error)) << "level " << i << ": " << error;
        }
        const BoardOutcome outcome = board.outcome();
        EXPECT_TRUE(outcome.solved) << "level " << i << " is not solved";
        EXPECT_EQ(outcome.sparks, 3)
            << "level " << i << " ends with " << outcome.tilesLeft << " tiles left";
    }
    EXPECT_EQ(missing, WITHOUT_SOLUTION);
}

}  // namespace
