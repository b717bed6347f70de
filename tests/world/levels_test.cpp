/*
 * Exercises reading and writing level codes through the world. A code is a header, a body and a
 * check value joined by dashes. The tests build boards from codes, play short sequences of
 * simulated key taps, and compare what serialize writes back. The Levels fixture adds three
 * helpers: tap presses and releases one arrow key and lets the world settle, snapshot renders
 * every square and active entity so two boards can be compared, and hashLines counts the "### "
 * log lines the reader writes on errors. Malformed, hostile and randomly mutated codes must still
 * leave a 7 by 10 board, the three character entities and a mode from 0 to 7.
 */
#include <random>

#include "WorldTestSupport.h"
#include "platform/KeyCodes.h"
#include "world/LevelCode.h"

namespace world_test {
using namespace platform::keys;

namespace {

using T = SquareType;

// Appends the correct check value for the header and body, so a test can vary either part without
// a checksum failure rejecting the code first.
std::string signedCode(const std::string& header, const std::string& body) {
    return header + "-" + body + "-" + LevelCode::check(header, body);
}

// These codes are used by their own tests and also as seeds for the mutated-code rounds of the
// randomized test below.
const std::string LEVEL_3 = signedCode("WF2.1.1", "11ZLP2G3L6Z3LG6Z2LZL6Z3LG9ZE13Z");
const std::string LEVEL_74 =
    signedCode("WF2.1.1", "Rp2R5G2Z2RaR5G2Z3RG5CZ3G2CXC2ZTt2LaLG3C3Z2LAL4Ga3ZLP2L4G3Z");
// The fourth header field holds a special mode; this code is expected to read back in
// Constants::SPECMODE_ICE.
const std::string LEVEL_76 = signedCode("WF2.1.1.7", "10ZRp2cRcRcR2ZR2cR4c2Z7cR2Z2RcRcRce22Z");

class Levels : public WorldTest {
  protected:
    void tap(int dx, int dy) {
        // Only one of dx and dy should be nonzero. If both are, dx decides, and dx = dy = 0
        // presses KEY_UP.
        const int key = dx > 0 ? KEY_RIGHT : dx < 0 ? KEY_LEFT : dy > 0 ? KEY_DOWN : KEY_UP;
        input.keyPressed(key);
        input.keyReleased(key);
        steps(1);
        settle();
    }
    // Every square's kind and colour and every entity, for comparing two boards.
    std::string snapshot() const {
        std::string text;
        // The 7 by 10 loop bounds match the board size that the randomized test asserts.
        for (int row = 0; row < 7; ++row) {
            for (int column = 0; column < 10; ++column) {
                const Square& square = at(column, row);
                text += std::to_string(static_cast<int>(square.type)) + ":" +
                        std::to_string(square.color) + (square.pellet ? "O" : "") + " ";
            }
        }
        // Inactive entities are skipped, so two boards that differ only in where a hidden entity
        // was left still compare equal.
        for (const auto& entity : world.players)
            if (entity->active)
                text += (entity->isPlayer ? "P" : "B") + std::to_string(entity->color) + "@" +
                        std::to_string(entity->x) + "," + std::to_string(entity->y) + " ";
        return text;
    }
    int hashLines(int mark) const {
        int count = 0;
        // rfind from position 0 only tests for a prefix, so a "### " later in a line is not
        // counted.
        for (const std::string& line : logSince(mark))
            count += line.rfind("### ", 0) == 0 ? 1 : 0;
        return count;
    }
};

TEST_F(Levels, SupportiveTilesOneIsSolvedWithThreeSparks) {
    buildCode(LEVEL_3);
    EXPECT_TRUE(world.tested);
    EXPECT_EQ(world.currentPlayer, 1);
    EXPECT_EQ(player(1).x, 1);
    EXPECT_EQ(player(1).y, 1);
    EXPECT_FALSE(player(0).active || player(2).active);
    EXPECT_EQ(world.numberOfTiles, 13);
    EXPECT_EQ(at(6, 5).type, T::EXIT);
    EXPECT_EQ(at(6, 5).color, 1);
    // These 19 taps walk player 1 from (1, 1) to the exit at (6, 5). The level is then complete
    // and the owner receives a single spark count of 3.
    const std::array<int, 2> path[] = {
        {1, 0}, {1, 0}, {0, 1},  {0, 1}, {0, 1}, {1, 0}, {0, -1}, {0, -1}, {0, -1}, {1, 0},
        {1, 0}, {0, 1}, {-1, 0}, {1, 0}, {0, 1}, {0, 1}, {-1, 0}, {1, 0},  {0, 1},
    };
    for (const auto& [dx, dy] : path)
        tap(dx, dy);
    EXPECT_EQ(player(1).x, 6);
    EXPECT_EQ(player(1).y, 5);
    EXPECT_TRUE(world.levelIsComplete);
    EXPECT_EQ(owner.sparks, std::vector<int>{3});
}

TEST_F(Levels, TheFinalLevelBuildsWithItsBlocksAndBombsAndPlays) {
    LevelRecord record{
        {"levelSerialized", LEVEL_74}, {"finalLevel", true}, {"showBlackCloud", true}};
    buildRecord(record);
    EXPECT_TRUE(world.players[0]->active);
    EXPECT_EQ(world.players[0]->x, 0);
    EXPECT_EQ(world.players[0]->y, 0);
    EXPECT_TRUE(player(1).active && player(2).active);
    EXPECT_FALSE(player(2).selectable);
    EXPECT_TRUE(world.blackCloudFinalLevel);
    EXPECT_GT(world.bcTiles, 0);
    int blocks = 0;
    int bombs = 0;
    // Every entity after the first three is expected to be a block, which the static_cast relies
    // on. This code has four blocks, and one of them carries a light bomb.
    for (std::size_t i = 3; i < world.players.size(); ++i) {
        ++blocks;
        bombs += static_cast<const GameEntityCrystal&>(*world.players[i]).hasLightBomb ? 1 : 0;
    }
    EXPECT_EQ(blocks, 4);
    EXPECT_EQ(bombs, 1);
    // Building and then writing must reproduce the code exactly, including the block placement.
    EXPECT_EQ(world.serialize(), LEVEL_74);
    const int tiles = world.numberOfTiles;
    tap(1, 0);
    EXPECT_EQ(player(0).x, 1);
    // The first step right costs one tile, and the running count must still agree with a fresh
    // recount of breakable tiles that are not crumbling.
    EXPECT_EQ(world.numberOfTiles, tiles - 1);
    EXPECT_EQ(world.numberOfTiles, breakableNotCrumbling());
}

TEST_F(Levels, IcyDeadPeopleSlidesAcrossTheIce) {
    buildCode(LEVEL_76);
    EXPECT_EQ(world.getSpecial(), Constants::SPECMODE_ICE);
    EXPECT_EQ(world.tfTested->text(), "Ice");
    EXPECT_EQ(player(0).x, 0);
    EXPECT_EQ(player(0).y, 1);
    tap(1, 0);
    // On ice, one tap carries player 0 three squares. The square it leaves becomes a hole, and the
    // next square becomes a white cloud.
    EXPECT_EQ(player(0).x, 3);
    EXPECT_EQ(at(0, 1).type, T::NOTHING);
    EXPECT_EQ(at(1, 1).type, T::WHITE_CLOUD);
    tap(0, 1);
    EXPECT_EQ(player(0).y, 2);
    EXPECT_EQ(world.serialize().substr(0, 10), "WF2.1.1.7-");
}

TEST_F(Levels, TheEmptyTestedBoardIsSeventyHoles) {
    world.clear();
    world.setTested(true);
    // Traced from the two codes: the third header field follows setTested (1, then 0), and a
    // nonzero mode is appended as a fourth field. An empty board writes the body 70Z either way.
    EXPECT_EQ(world.serialize(), signedCode("WF2.1.1", "70Z"));
    world.setTested(false);
    world.setSpecialMode(7);
    EXPECT_EQ(world.serialize(), signedCode("WF2.1.0.7", "70Z"));
}

TEST_F(Levels, WritingAndReadingABoardGivesTheSameBoard) {
    buildRows({"p1oc+B#x..", "P2..eEX.t.", "CwW.1111..", "", "..2222....", "", "........x."},
              {{"powerPellets", {{1, 0}, {4, 2}, {9, 6}}},
               {"crystals", {{3, 1}, {5, 4, true}, {6, 4, false, 0}, {7, 4, false, 1}}}});
    // Vud and Vuzeve share a square: written in list order, read back onto it.
    player(2).x = 0;
    player(2).y = 0;
    world.setSpecialMode(3);
    const std::string code = world.serialize();
    EXPECT_NE(code.find("RptRO"), std::string::npos) << code;
    const std::string before = snapshot();
    // Clearing before reading again keeps leftovers of the first build from making the snapshots
    // match. The second serialize checks that the text itself is also stable.
    world.clear();
    buildCode(code);
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(world.serialize(), code);
    EXPECT_EQ(world.getSpecial(), 3);
}

TEST_F(Levels, HeaderVersionAndCheckErrorsLeaveAnEmptyBoard) {
    struct Case {
        std::string code;
        std::string line;
        bool tested;
        int mode;
    };
    // In the two checksum cases, the header's tested flag and mode remain after the failure, so
    // the header is applied before the check is compared. A bad signature or version leaves both
    // at their defaults.
    const Case cases[] = {
        {"XX2.1.1-70Z-" + LevelCode::check("XX2.1.1", "70Z"),
         "### error, this is not a Wrenfold 2 level", false, 0},
        {signedCode("WF2.2.1", "Rp"), "### error, wrong version", false, 0},
        {"WF2-Rp-00000000", "### error, wrong version", false, 0},
        {"WF2.1.0.3-Rp-00000000", "### checksum error", false, 3},
        {"WF2.1.1.5-Rp", "### checksum error", true, 5},
        {"", "### error, this is not a Wrenfold 2 level", false, 0},
    };
    for (const Case& c : cases) {
        // Each case starts from a board with an active player on a tile at (0, 0), so the checks
        // below show that the failed read emptied it.
        buildRows({"p111", "", "", "", "", "", ""});
        const int mark = logMark();
        world.deserialize(c.code);
        const auto lines = logSince(mark);
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << c.code;
        EXPECT_EQ(world.tested, c.tested) << c.code;
        EXPECT_EQ(world.getSpecial(), c.mode) << c.code;
        EXPECT_EQ(at(0, 0).type, T::NOTHING) << c.code;
        for (const auto& entity : world.players)
            EXPECT_FALSE(entity->active) << c.code;
        // No block survives a failed read either; only the three character entities remain.
        EXPECT_EQ(world.players.size(), 3u);
    }
}

TEST_F(Levels, AShortHeaderAndTheAcceptedValueAreRead) {
    // A two-part header is still read, and it comes back tested with mode 0.
    world.deserialize(signedCode("WF2.1", "Rp"));
    EXPECT_TRUE(world.tested);
    EXPECT_EQ(world.getSpecial(), 0);
    EXPECT_TRUE(player(0).active);
    // LevelCode::ACCEPTED_CHECK is accepted in place of a computed check, as the colours and
    // player 2's position read afterwards show.
    world.deserialize("WF2.1.0-tRt-" + std::string(LevelCode::ACCEPTED_CHECK));
    EXPECT_FALSE(world.tested);
    EXPECT_EQ(at(0, 0).color, 2);
    EXPECT_EQ(at(1, 0).color, 0);
    EXPECT_EQ(player(2).x, 1);
}

TEST_F(Levels, SwappedHumansExchangeTheirLettersButNotTheBlocks) {
    // With buildCode's second argument set, the characters read at columns 0 and 1 come out
    // exchanged, together with their squares' colours, while block 0 keeps colour 0.
    buildCode(signedCode("WF2.1.1", "RpLPRd"), true);
    EXPECT_EQ(at(0, 0).color, 1);
    EXPECT_EQ(player(1).x, 0);
    EXPECT_EQ(at(1, 0).color, 0);
    EXPECT_EQ(player(0).x, 1);
    EXPECT_EQ(block(0).color, 0);
}

TEST_F(Levels, HostileCodesAreRejectedWithALogLine) {
    const std::string manyBlocks = "R" + std::string(71, 'a');
    // The cases cover a square count past 70, a count too large for any integer type, modes 9 and
    // -1 outside 0 to 7, a body of many repeated letters, and repeated long runs.
    const std::string cases[] = {
        signedCode("WF2.1.1", "71Z"),      signedCode("WF2.1.1", "99999999999999999999Z"),
        signedCode("WF2.1.1.9", "70Z"),    signedCode("WF2.1.1.-1", "70Z"),
        signedCode("WF2.1.1", manyBlocks), signedCode("WF2.1.1", "70R70R70R70R70R70R70R70R70R"),
    };
    for (const std::string& code : cases) {
        const int mark = logMark();
        world.deserialize(code);
        EXPECT_GE(hashLines(mark), 1) << code.substr(0, 40);
        EXPECT_EQ(at(0, 0).type, T::NOTHING) << code.substr(0, 40);
        EXPECT_EQ(world.players.size(), 3u);
        // Mode stays 0 even for the 9 and -1 headers, so an out-of-range mode is never kept.
        EXPECT_EQ(world.getSpecial(), 0);
    }
}

TEST_F(Levels, ARandomizedReaderNeverBreaksTheBoard) {
    // A fixed seed makes every round reproducible, which a failing ASSERT relies on when it prints
    // the code.
    std::mt19937 random(2024);
    const std::string letters = "ZRLTGeExXoCwWcBpqPHtuadADO0123456789?.-";
    const std::string seeds[] = {LEVEL_3, LEVEL_74, LEVEL_76};
    // Rounds rotate through three kinds: a signed random body under a random header (mode 0 to 8,
    // so 8 tests the bound), a known code with four characters overwritten, and an unsigned raw
    // body of 0 to 89 letters.
    for (int round = 0; round < 600; ++round) {
        std::string body;
        const int length = static_cast<int>(random() % 90);
        for (int i = 0; i < length; ++i)
            body += letters[random() % letters.size()];
        std::string code;
        switch (round % 3) {
            case 0:
                code = signedCode(
                    "WF2.1." + std::to_string(random() % 2) + "." + std::to_string(random() % 9),
                    body);
                break;
            case 1:
                code = seeds[random() % 3];
                for (int flips = 0; flips < 4; ++flips)
                    code[random() % code.size()] = letters[random() % letters.size()];
                break;
            default:
                code = body;
                break;
        }
        world.deserialize(code);
        ASSERT_EQ(world.board.size(), 7u) << code;
        for (const auto& row : world.board)
            ASSERT_EQ(row.size(), 10u) << code;
        ASSERT_GE(world.players.size(), 3u) << code;
        // The entity list may hold the three characters plus at most LevelCode::MAX_BLOCKS blocks,
        // never more.
        ASSERT_LE(world.players.size(), 3u + LevelCode::MAX_BLOCKS) << code;
        for (const auto& entity : world.players) {
            if (entity->active) {
                ASSERT_TRUE(GameWorld::valid(entity->x, entity->y)) << code;
            }
        }
        ASSERT_GE(world.getSpecial(), 0);
        ASSERT_LE(world.getSpecial(), 7);
        // Whatever was read writes back as a code that reads the same board.
        const std::string written = world.serialize();
        world.deserialize(written);
        ASSERT_EQ(world.serialize(), written) << code;
    }
}

}  // namespace
}  // namespace world_test
