/*
 * Plays random actions on randomly generated boards to check two properties. After every action,
 * numberOfTiles must equal the board's count of breakable tiles that are not crumbling, and no
 * action may still be running. Once play stops, undoing every recorded action must give back a
 * snapshot equal to the one taken at the start. The generator draws from a fixed seed, so a
 * failure repeats exactly, and the record dump attached to each assertion shows the failing board.
 * Boards whose level gets completed are skipped in the undo phase.
 */
#include <random>
#include <sstream>

#include "WorldTestSupport.h"
#include "world/UndoMgr.h"

namespace world_test {
namespace {

// Random play on generated boards: the count of breakable tiles always matches the board, and
// undoing everything gives back the board as it started.
class RandomPlay : public WorldTest {
  protected:
    // A fixed seed makes every run play the same boards and actions.
    std::mt19937 random{12345};
    int moves = 0;

    // Gives a value in 0..n-1 by taking a modulo, so n must be positive.
    int roll(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

    char squareLetter() {
        // Letters are repeated to weight their chances. A square is a '.' with a probability of 8
        // in 37, for example.
        static const std::string weighted = "........11111222222+++++####occeExXBC";
        return weighted[static_cast<std::size_t>(roll(static_cast<int>(weighted.size())))];
    }

    LevelRecord generate() {
        std::vector<std::string> rows(7, std::string(10, '.'));
        for (auto& row : rows)
            for (char& c : row)
                c = squareLetter();
        // Each start letter is placed with a chance of 4 in 5 on a random square. It may overwrite
        // another start placed earlier.
        const char starts[] = {'p', 'P', 't'};
        for (const char start : starts)
            if (roll(5) != 0)
                rows[static_cast<std::size_t>(roll(7))][static_cast<std::size_t>(roll(10))] = start;
        LevelRecord record{{"board", rows}};
        nlohmann::json crystals = nlohmann::json::array();
        for (int i = roll(4); i > 0; --i)
            crystals.push_back({roll(10), roll(7), roll(6) == 0, roll(4)});
        record["crystals"] = crystals;
        nlohmann::json orbs = nlohmann::json::array();
        for (int i = roll(3); i > 0; --i)
            orbs.push_back({roll(10), roll(7)});
        record["powerPellets"] = orbs;
        // Mode 0 is three times as likely as the others, and mode 4 is never drawn.
        static const int modes[] = {0, 0, 0, 1, 2, 3, 5, 6, 7};
        record["special"] = modes[roll(9)];
        return record;
    }

    // Everything an undo restores: squares, entities, orbs, the current character, the count.
    std::string snapshot() const {
        // The colour is written only for squares that are not NOTHING. Entities are written in
        // list order, with their active flag, position and orb.
        std::ostringstream text;
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 10; ++column) {
                const Square& square = at(column, row);
                text << static_cast<int>(square.type) << ":";
                if (square.type != SquareType::NOTHING) text << square.color;
                text << (square.pellet ? "o" : "") << (square.isCracked ? "k" : "")
                     << (square.isCrumbling ? "c" : "") << " ";
            }
        }
        for (const auto& entity : world.players)
            text << (entity->active ? "A" : "-") << entity->x << "," << entity->y
                 << (entity->pellet ? "o" : "") << " ";
        text << "current " << world.currentPlayer << " tiles " << world.numberOfTiles;
        return text.str();
    }

    void act() {
        // Out of 20 outcomes, 12 give a walk, 3 give a switch, 2 give an orb and 3 give an undo.
        const int choice = roll(20);
        if (choice < 12) {
            input.useSpecialPowerPressed = roll(5) == 0;
            static const std::array<int, 2> directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            const auto [dx, dy] = directions[roll(4)];
            // A walk counts as a move only if it added an undo action, so a blocked walk is not
            // counted.
            const std::size_t recorded = UndoMgr::getInstance().actions.size();
            walk(dx, dy);
            if (UndoMgr::getInstance().actions.size() != recorded) ++moves;
            input.useSpecialPowerPressed = false;
        } else if (choice < 15) {
            world.switchPlayer(true);
        } else if (choice < 17) {
            if (GameEntityPlayer* current = world.getCurrentPlayer()) current->acquirePellet();
        } else {
            world.undo();
            steps(1);
        }
        // Settling lets running actions finish, so the invariants are checked on a board at rest.
        settle();
    }
};

TEST_F(RandomPlay, TheTileCountHoldsAndUndoingEverythingRestoresTheStart) {
    int undoneBoards = 0;
    for (int board = 0; board < 150; ++board) {
        const LevelRecord record = generate();
        buildRecord(record);
        const std::string start = snapshot();
        ASSERT_EQ(world.numberOfTiles, breakableNotCrumbling()) << record.dump();
        for (int action = 0; action < 50 && !world.levelIsComplete; ++action) {
            act();
            ASSERT_EQ(world.numberOfTiles, breakableNotCrumbling())
                << record.dump() << " after action " << action;
            ASSERT_EQ(world.numActionsGoingOn, 0) << record.dump();
        }
        // A completed level takes no undo, so its start cannot be restored and the board is
        // skipped.
        if (world.levelIsComplete) continue;
        // The guard bounds the loop in case undos stop emptying the list. The assertion after it
        // then reports the failure.
        for (int guard = 0; guard < 200 && !UndoMgr::getInstance().actions.empty(); ++guard) {
            world.undo();
            steps(1);
            settle();
        }
        ASSERT_TRUE(UndoMgr::getInstance().actions.empty()) << record.dump();
        EXPECT_EQ(snapshot(), start) << record.dump();
        ++undoneBoards;
    }
    // The boards are played, not only built.
    EXPECT_GT(undoneBoards, 100);
    // At least 1500 effective moves over the 150 boards show that the actions really changed the
    // boards.
    EXPECT_GT(moves, 1500);
}

}  // namespace
}  // namespace world_test
