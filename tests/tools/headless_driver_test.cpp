/*
 * Tests HeadlessDriver directly: building levels from rows or a serialized string, playing parsed
 * moves until the board settles, refusing bad moves with a reason and no change, and restoring
 * snapshots. A restored snapshot must give the same hash and outcome as when it was taken, and the
 * same play afterwards as an unbroken run. BoardOutcome literals read as tiles left, sparks and
 * solved, as the p11e trace shows: 3 tiles before any move, 2 after one, then none with three
 * sparks once solved.
 */
#include <gtest/gtest.h>

#include <random>

#include "solver/MoveList.h"
#include "world/GameEntity.h"
#include "world/GameWorld.h"
#include "world/HeadlessDriver.h"
#include "world/Square.h"

namespace {

// Adds empty ten-square rows until there are seven. The given rows keep their own width, so a
// short board sits in the top-left corner.
LevelRecord rows(const std::vector<std::string>& board) {
    std::vector<std::string> full = board;
    full.resize(7, "..........");
    return LevelRecord{{"board", full}};
}

// Vud starts on the p at column 2, and the switching test shows the t at column 4 is Vuzeve's
// start.
const LevelRecord LEVEL_0 = rows({"..........", "....e.....", ".1111.....", ".1....x1..",
                                  ".1p....11.", "....t1111.", ".........."});

std::vector<BoardMove> moves(const std::string& text) {
    const MoveListParse parsed = parseMoveList(text);
    // A failed parse is recorded but does not stop the test, which goes on with whatever moves
    // were parsed.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.moves;
}

class HeadlessDriverTest : public ::testing::Test {
  protected:
    void play(const std::vector<BoardMove>& list) {
        for (const BoardMove& move : list) {
            std::string error;
            // A failed ASSERT returns only from this helper, so it stops the rest of the list but
            // not the calling test.
            ASSERT_TRUE(board.play(move, &error)) << error;
        }
    }

    HeadlessDriver board;
};

TEST_F(HeadlessDriverTest, AMoveSettlesWithTheTileLeftBehindFallen) {
    board.build(rows({"p11e"}));
    EXPECT_EQ(board.outcome(), (BoardOutcome{3, 0, false}));
    play(moves("Vud right\n"));
    const GameEntity& vud = *board.world().players[0];
    EXPECT_EQ(vud.x, 1);
    // Play returns only once the move has settled, so Vud is no longer moving and his old square
    // is already NOTHING.
    EXPECT_FALSE(vud.isMoving);
    EXPECT_EQ(board.world().squareAt(0, 0)->type, SquareType::NOTHING);
    EXPECT_EQ(board.outcome(), (BoardOutcome{2, 0, false}));
    play(moves("Vud right\nVud right\n"));
    EXPECT_EQ(board.outcome(), (BoardOutcome{0, 3, true}));
}

TEST_F(HeadlessDriverTest, MovesSwitchToTheirCharacterThroughTheSwitchKey) {
    board.build(LEVEL_0);
    EXPECT_EQ(board.world().currentPlayer, 0);
    play(moves("Vuzeve right\n"));
    // Only Vuzeve moves, from column 4 to 5; the current player becomes index 2 and Vud stays at
    // column 2.
    EXPECT_EQ(board.world().currentPlayer, 2);
    EXPECT_EQ(board.world().players[2]->x, 5);
    EXPECT_EQ(board.world().players[0]->x, 2);
}

TEST_F(HeadlessDriverTest, MovesThatCannotBeMadeAreRefusedWithTheirReason) {
    // This serialized level builds with no characters, unlike each case below.
    board.build(LevelRecord{{"levelSerialized", "WF2.1.1-70Z-00000000"}});
    EXPECT_FALSE(board.hasCharacters());
    LevelRecord noVirovave = rows({"p11e", "P2E"});
    noVirovave["cantSelectChar"] = 1;
    struct Case {
        LevelRecord level;
        const char* before;
        const char* move;
        const char* reason;
    };
    const Case cases[] = {
        {rows({"p11e"}), "", "Vuzeve right", "Vuzeve is not on this board"},
        {noVirovave, "", "Virovave right", "Virovave cannot be chosen on this board now"},
        {rows({"p1.1e"}), "", "Vud right jump", "Vud has no orb for a power move"},
        {rows({"pe1"}), "Vud right\n", "Vud right", "the board is solved already"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        board.build(c.level);
        EXPECT_TRUE(board.hasCharacters());
        play(moves(c.before));
        const BoardState before = board.state();
        std::string error;
        EXPECT_FALSE(board.play(moves(c.move).at(0), &error));
        EXPECT_EQ(error, c.reason);
        // The whole state must be unchanged after a refused move, compared as a value rather than
        // by hash.
        EXPECT_EQ(board.state(), before);
    }
}

TEST_F(HeadlessDriverTest, ARestoredSnapshotPlaysOnLikeTheBoardItWasTakenFrom) {
    const std::vector<BoardMove> opening = moves("Vud left\nVud up\nVud up\n");
    const std::vector<BoardMove> rest = moves(
        "Vud right\nVud right\nVud right\nVud up\nVuzeve right\nVuzeve right\nVuzeve right\n"
        "Vuzeve right\nVuzeve up\nVuzeve left\nVuzeve up\nVuzeve left\n");
    board.build(LEVEL_0);
    play(opening);
    const BoardState middle = board.state();
    const BoardOutcome middleOutcome = board.outcome();
    // A wandering detour that breaks tiles and moves both characters.
    play(moves("Vud right\nVuzeve right\nVuzeve right\n"));
    // If the detour left the board unchanged, the restore check below would prove nothing.
    ASSERT_NE(board.state().hash(), middle.hash());

    board.restore(middle);
    EXPECT_EQ(board.state().hash(), middle.hash());
    // Restore brings back the outcome counts as well as the board.
    EXPECT_EQ(board.outcome(), middleOutcome);
    play(rest);
    const BoardOutcome restored = board.outcome();

    // Rebuilding and playing the opening then the rest without the detour must end where the
    // restored board did.
    board.build(LEVEL_0);
    play(opening);
    play(rest);
    EXPECT_EQ(restored, board.outcome());
    EXPECT_EQ(restored, (BoardOutcome{0, 3, true}));
}

TEST_F(HeadlessDriverTest, ACrackedTileIsPartOfTheState) {
    // Vud joins Virovave on her tile: when she leaves it only cracks under him.
    board.build(rows({"+P++", ".p"}));
    const uint64_t start = board.state().hash();
    play(moves("Vud up\n"));
    const BoardState together = board.state();
    play(moves("Virovave right\n"));
    const Square& shared = *board.world().squareAt(1, 0);
    ASSERT_TRUE(shared.isCracked);
    EXPECT_NE(board.state().hash(), together.hash());
    board.restore(together);
    // Restore clears the crack, so the cracked flag is part of the snapshot.
    EXPECT_FALSE(board.world().squareAt(1, 0)->isCracked);
    // The hash also covers Vud's move onto her tile, so it differs from the starting hash.
    EXPECT_NE(together.hash(), start);
}

TEST_F(HeadlessDriverTest, ARestoredSnapshotBringsBackAPoppedCloudAndItsCount) {
    board.build(rows({"pB1e", ".C1."}));
    const BoardState before = board.state();
    const BoardOutcome beforeOutcome = board.outcome();
    play(moves("Vud right\n"));
    const Square& cloud = *board.world().squareAt(1, 1);
    ASSERT_EQ(cloud.type, SquareType::TILE);
    // Tiles left stays level: the start tile falls (3 becomes 2), and the popped cloud turns into
    // a tile (back to 3).
    EXPECT_EQ(board.outcome().tilesLeft, beforeOutcome.tilesLeft);

    board.restore(before);
    EXPECT_EQ(cloud.type, SquareType::BLACK_CLOUD);
    // Restore also resets the cloud's pop animation and puts the light bomb back.
    EXPECT_EQ(cloud.cloudPopAnim, 0);
    EXPECT_EQ(board.world().squareAt(1, 0)->type, SquareType::LIGHT_BOMB);
    EXPECT_EQ(board.outcome(), beforeOutcome);
    // From the restored start these five moves clear every tile for three sparks.
    play(moves("Vud right\nVud down\nVud right\nVud up\nVud right\n"));
    EXPECT_EQ(board.outcome(), (BoardOutcome{0, 3, true}));
}

// Random moves from a restored snapshot end where the same moves end on a board played from the
// start: the snapshot holds everything the rules look at.
TEST_F(HeadlessDriverTest, RandomPlayFromARestoredSnapshotMatchesPlayFromTheStart) {
    LevelRecord orbsAndBlocks = rows({"p1+1+e", "+1.2+E", "P+B+C+", ".+..+x", "t+++++"});
    orbsAndBlocks["powerPellets"] = nlohmann::json::parse("[[1,0],[3,1],[1,4]]");
    orbsAndBlocks["crystals"] = nlohmann::json::parse("[[3,0],[4,3,true]]");
    const std::vector<LevelRecord> levels{
        LEVEL_0, orbsAndBlocks,
        LevelRecord{{"levelSerialized", "WF2.1.1-11ZLP2G3L6Z3LG6Z2LZL6Z3LG9ZE13Z-5eed0f1d"}}};
    // A fixed seed makes every round's moves the same from run to run.
    std::mt19937 random(11);
    // Moves of the characters on the board, a third of the humans' with the power key.
    const auto randomMoves = [this, &random](int count) {
        std::vector<int> characters;
        // Only characters the driver reports as selectable are drawn, so moves are not wasted on
        // characters missing from the level.
        for (int character = 0; character < 3; ++character)
            if (board.selectable(character)) characters.push_back(character);
        std::vector<BoardMove> list;
        for (int i = 0; i < count; ++i) {
            const int character = characters[random() % characters.size()];
            const int direction = static_cast<int>(random() % 4);
            // Direction 0 is up (dy -1), 1 right (dx 1), 2 down (dy 1) and 3 left (dx -1).
            const int dx = direction == 1 ? 1 : direction == 3 ? -1 : 0;
            const int dy = direction == 0 ? -1 : direction == 2 ? 1 : 0;
            list.push_back({character, dx, dy, character != 2 && random() % 3 == 0});
        }
        return list;
    };
    const auto playAny = [this](const std::vector<BoardMove>& list) {
        for (const BoardMove& move : list)
            board.play(move);
    };
    int detoursThatChangedTheBoard = 0;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        for (int round = 0; round < 8; ++round) {
            SCOPED_TRACE("level " + std::to_string(l) + ", round " + std::to_string(round));
            board.build(levels[l]);
            const std::vector<BoardMove> opening = randomMoves(4);
            const std::vector<BoardMove> detour = randomMoves(6);
            const std::vector<BoardMove> ending = randomMoves(6);
            playAny(opening);
            const BoardState middle = board.state();
            playAny(detour);
            // Only detours that actually changed the board count toward the check at the end.
            if (board.state().hash() != middle.hash()) ++detoursThatChangedTheBoard;
            board.restore(middle);
            playAny(ending);
            const BoardOutcome restored = board.outcome();
            const uint64_t restoredHash = board.state().hash();

            board.build(levels[l]);
            playAny(opening);
            playAny(ending);
            EXPECT_EQ(board.outcome(), restored);
            EXPECT_EQ(board.state().hash(), restoredHash);
        }
    }
    // At least 12 of the 24 rounds (3 levels times 8) must have had a detour that changed the
    // board, so restoring is really tested.
    EXPECT_GE(detoursThatChangedTheBoard, 12);
}

}  // namespace
