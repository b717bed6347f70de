/*
 * Replays each level's committed move list on the rule core. Each replay starts from the CoreBoard
 * converted from the world the driver builds, and every move must play and leave the board
 * complete with three sparks. Levels in LEVELS_WITHOUT_SOLUTION are skipped, and a final count
 * makes sure no other level was passed over.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "levels/LevelsWF2.h"
#include "solver/CoreBoardWorld.h"
#include "solver/MoveList.h"
#include "solver/core/CoreBoard.h"
#include "solver/core/CoreRules.h"
#include "support/LevelsWithoutSolution.h"
#include "world/DynamicUtil.h"
#include "world/HeadlessDriver.h"

namespace {

std::string solutionText(int level) {
    char name[16];
    // The file name is the level number zero-padded to two digits, so level 5 reads 05.txt;
    // three-digit levels still fit the 16-byte buffer.
    std::snprintf(name, sizeof name, "%02d.txt", level);
    std::ifstream file(std::string(WF_SOURCE_DIR) + "/src/levels/solutions/" + name);
    std::ostringstream text;
    // A file that failed to open yields empty text, which then goes to parseMoveList as it is.
    text << file.rdbuf();
    return text.str();
}

// The rule core models the rules apart from the game's board: every committed solution must
// earn its three sparks there too, move for move.
TEST(CoreSolutions, EveryCommittedSolutionEarnsThreeSparksOnTheRuleCore) {
    const LevelsWF2 levels;
    HeadlessDriver driver;
    int replayed = 0;
    for (int level = 0; level < levels.numberOfLevels(); ++level) {
        if (std::ranges::count(LEVELS_WITHOUT_SOLUTION, level)) continue;
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelRecord& record = *levels.level(level);
        const MoveListParse parsed = parseMoveList(solutionText(level));
        ASSERT_TRUE(parsed.ok()) << parsed.error;
        driver.build(record);
        CoreBoard board;
        std::string error;
        ASSERT_TRUE(coreBoardFromWorld(driver.world(), DynamicUtil::has(record, "finalLevel"),
                                       DynamicUtil::isSet(record, "noAscend"), board, error))
            << error;
        CoreRules rules;
        for (std::size_t i = 0; i < parsed.moves.size(); ++i) {
            const BoardMove& move = parsed.moves[i];
            // Each BoardMove field is narrowed to int8_t, in CoreMove's order: character, dx, dy,
            // power.
            const CoreMove core{static_cast<int8_t>(move.character), static_cast<int8_t>(move.dx),
                                static_cast<int8_t>(move.dy), move.power};
            ASSERT_EQ(rules.play(board, core), CoreRules::Result::PLAYED)
                << "line " << parsed.lines[i] << ": " << formatMove(move);
        }
        EXPECT_TRUE(board.complete);
        EXPECT_EQ(board.sparks, 3);
        ++replayed;
    }
    // These are equal only when every entry of LEVELS_WITHOUT_SOLUTION is a distinct level in
    // range and no other level was skipped.
    EXPECT_EQ(replayed, levels.numberOfLevels() - int(LEVELS_WITHOUT_SOLUTION.size()));
}

}  // namespace
