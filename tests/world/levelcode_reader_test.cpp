/*
 * Drives LevelCode::read over whole codes made of header, body and check. The fixture records the
 * log lines each read writes, so tests can demand no line for an accepted code and exactly one for
 * a rejected one. Cases cover the header's tested flag and mode, loose headers, each rejection
 * status with its message, and the fixed accepted check. They also cover where squares and
 * entities land, the swap flag, short and oversized bodies, and writing then reading back a full
 * board.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "framework/Log.h"
#include "platform/Stage.h"
#include "world/LevelCode.h"

namespace {

using Status = LevelCodeStatus;
using T = SquareType;

// Seventy hole squares as a single run: the body of an empty board.
const std::string EMPTY_BODY = "70Z";

// A code with a correct check over the given header and body.
std::string signedCode(const std::string& header, const std::string& body) {
    // The check is computed over header and body as written, so a test can vary either part and
    // still get past the check to the rules that follow.
    return header + "-" + body + "-" + LevelCode::check(header, body);
}

// Reads codes and collects the log lines each read wrote.
class LevelCodeReader : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log pane takes lines only once it has been on a stage.
        static auto* stage = new platform::Stage(1280, 800);
        // Both calls run in every SetUp, each time on the same stage, because the function-local
        // static creates the stage only once for the whole program.
        velm::Log::initInstance(*stage->root());
        // Logging stays on only between SetUp and TearDown.
        velm::Log::getInstance().skipLogging = false;
    }
    void TearDown() override { velm::Log::getInstance().skipLogging = true; }

    LevelCodeResult read(const std::string& code, bool swap = false) {
        // The log length is marked before the read, so that logged gets only the lines this read
        // added.
        const int mark = velm::Log::getInstance().numLines();
        LevelCodeResult result = LevelCode::read(code, swap);
        logged = linesFrom(mark);
        return result;
    }

    static std::vector<std::string> linesFrom(int mark) {
        const std::vector<std::string>& all = velm::Log::getInstance().lines();
        // The mark is clamped to 0 and to the current line count. A negative mark then yields
        // every line, and a log shorter than the mark yields none, instead of an iterator out of
        // range.
        const auto first = std::min(all.size(), static_cast<std::size_t>(std::max(mark, 0)));
        return {all.begin() + static_cast<std::ptrdiff_t>(first), all.end()};
    }

    // The lines written by the latest read call; each call replaces them rather than appending.
    std::vector<std::string> logged;
};

TEST_F(LevelCodeReader, EmptyTestedBoardHasTheKnownCode) {
    // The check is the start of MD5("WF2.1.1-70Z" + salt), worked out apart from the program.
    const std::string code = LevelCode::write(true, 0, std::string(70, 'Z'));
    EXPECT_EQ(code, "WF2.1.1-70Z-8c557031");
    // The known code must not equal the fixed accepted check, or the read below could pass without
    // the computed check being right.
    EXPECT_NE(code.substr(code.size() - 8), LevelCode::ACCEPTED_CHECK);

    const LevelCodeResult result = read(code);
    EXPECT_EQ(result.status, Status::OK);
    EXPECT_TRUE(logged.empty());
    EXPECT_TRUE(result.tested);
    EXPECT_EQ(result.specialMode, 0);
    // Every square of the all-hole body reads as NOTHING at colour -1, with no orb and no
    // entities.
    for (const LevelCodeSquare& s : result.squares) {
        EXPECT_EQ(s.type, T::NOTHING);
        EXPECT_EQ(s.col, -1);
        EXPECT_FALSE(s.orb);
        EXPECT_TRUE(s.entities.empty());
    }
}

TEST_F(LevelCodeReader, HeaderCarriesTestedFlagAndMode) {
    struct Case {
        bool tested;
        int mode;
        const char* header;
    };
    // The header is WF2.1, then 1 or 0 for the tested flag, with the mode appended only when it is
    // not 0.
    const Case cases[] = {{false, 0, "WF2.1.0"}, {true, 7, "WF2.1.1.7"}, {false, 3, "WF2.1.0.3"}};
    for (const Case& c : cases) {
        const std::string code = LevelCode::write(c.tested, c.mode, std::string(70, 'Z'));
        EXPECT_EQ(code.substr(0, code.find('-')), c.header);
        const LevelCodeResult result = read(code);
        EXPECT_EQ(result.status, Status::OK) << code;
        EXPECT_EQ(result.tested, c.tested) << code;
        EXPECT_EQ(result.specialMode, c.mode) << code;
    }
}

TEST_F(LevelCodeReader, LooseHeadersReadAsThePartsSay) {
    struct Case {
        std::string header;
        bool tested;
        int mode;
    };
    const Case cases[] = {
        {"WF2.1", true, 0},        // two fields count as tested
        {"WF2.1.", true, 0},       // only "0" means untested
        {"WF2.1.yes", true, 0},    //
        {"WF2.1.0.x", false, 0},   // a mode that is not a number is 0
        {"WF2.1.1.", true, 0},     //
        {"WF2.1.1.4a", true, 0},   //
        {"WF2.1.1.+5", true, 5},   //
        {"WF2.1.1.007", true, 7},  //
        {"WF2.1.1.2.9", true, 2},  // fields after the mode are ignored
    };
    for (const Case& c : cases) {
        // Every header is signed with the same empty body, so header parsing is the only thing
        // that differs between cases.
        const LevelCodeResult result = read(signedCode(c.header, EMPTY_BODY));
        EXPECT_EQ(result.status, Status::OK) << c.header;
        EXPECT_EQ(result.tested, c.tested) << c.header;
        EXPECT_EQ(result.specialMode, c.mode) << c.header;
        EXPECT_TRUE(logged.empty()) << c.header;
    }
}

TEST_F(LevelCodeReader, RejectedCodesLogOneLineAndKeepThePartsBoardState) {
    const std::string good = signedCode("WF2.1.0.5", "RO2R67Z");
    std::string oneCharOff = good;
    // The last check character is flipped between '0' and '1', so the check is off by exactly one
    // character whatever it was.
    oneCharOff.back() = oneCharOff.back() == '0' ? '1' : '0';
    struct Case {
        std::string code;
        Status status;
        std::string line;
        bool tested;
        int mode;
    };
    // Tested and mode show how far parsing got. Header rejections leave false and 0, while check
    // failures keep what the header gave; a missing check, an empty one or one with an extra
    // character are all check failures. A mode outside 0 to 7 is logged as written, even past the
    // int range, and the mode then stays 0.
    const Case cases[] = {
        {signedCode("WF3.1.1.5", EMPTY_BODY), Status::NOT_WF2,
         "### error, this is not a Wrenfold 2 level", false, 0},
        {"", Status::NOT_WF2, "### error, this is not a Wrenfold 2 level", false, 0},
        {"wf2.1.1-70Z-00000000", Status::NOT_WF2, "### error, this is not a Wrenfold 2 level",
         false, 0},
        {signedCode("WF2.2.1.5", EMPTY_BODY), Status::WRONG_VERSION, "### error, wrong version",
         false, 0},
        {"WF2", Status::WRONG_VERSION, "### error, wrong version", false, 0},
        {"WF2..1", Status::WRONG_VERSION, "### error, wrong version", false, 0},
        {oneCharOff, Status::CHECKSUM_ERROR, "### checksum error", false, 5},
        {"WF2.1.1.7-70Z", Status::CHECKSUM_ERROR, "### checksum error", true, 7},
        {"WF2.1.1", Status::CHECKSUM_ERROR, "### checksum error", true, 0},
        {"WF2.1.1-70Z-", Status::CHECKSUM_ERROR, "### checksum error", true, 0},
        {signedCode("WF2.1.1", EMPTY_BODY) + "0", Status::CHECKSUM_ERROR, "### checksum error",
         true, 0},
        // The check covers the body as written, not as decoded.
        {"WF2.1.1-070Z-" + LevelCode::check("WF2.1.1", "70Z"), Status::CHECKSUM_ERROR,
         "### checksum error", true, 0},
        {signedCode("WF2.1.0.8", EMPTY_BODY), Status::BOUNDS_ERROR,
         "### error, special mode 8 is not 0 to 7", false, 0},
        {signedCode("WF2.1.1.2147483648", EMPTY_BODY), Status::BOUNDS_ERROR,
         "### error, special mode 2147483648 is not 0 to 7", true, 0},
        {signedCode("WF2.1.1.99999999999", EMPTY_BODY), Status::BOUNDS_ERROR,
         "### error, special mode 99999999999 is not 0 to 7", true, 0},
    };
    for (const Case& c : cases) {
        const LevelCodeResult result = read(c.code);
        EXPECT_EQ(result.status, c.status) << c.code;
        EXPECT_EQ(logged, std::vector<std::string>{c.line}) << c.code;
        EXPECT_EQ(result.tested, c.tested) << c.code;
        EXPECT_EQ(result.specialMode, c.mode) << c.code;
        // Whatever the status, no square is filled in on a rejected read.
        for (const LevelCodeSquare& s : result.squares)
            ASSERT_EQ(s.type, T::NOTHING) << c.code;
    }
}

TEST_F(LevelCodeReader, AcceptedFixedCheckStandsForAnyCheck) {
    // ACCEPTED_CHECK passes in place of the check computed for this header and body.
    const std::string code = "WF2.1.0.2-RO2R67Z-" + std::string(LevelCode::ACCEPTED_CHECK);
    const LevelCodeResult result = read(code);
    EXPECT_EQ(result.status, Status::OK);
    EXPECT_TRUE(logged.empty());
    EXPECT_FALSE(result.tested);
    EXPECT_EQ(result.specialMode, 2);
    // RO2R67Z decodes to a tile with an orb, two more tiles at squares 1 and 2, then 67 holes from
    // square 3, filling the 70 squares.
    EXPECT_EQ(result.squares[0].type, T::TILE);
    EXPECT_TRUE(result.squares[0].orb);
    EXPECT_EQ(result.squares[2].type, T::TILE);
    EXPECT_EQ(result.squares[3].type, T::NOTHING);
    // Parts after the check are ignored.
    EXPECT_EQ(read(code + "-anything-else").status, Status::OK);
    // The fixed value in upper case is not the fixed value.
    std::string upper = code;
    for (std::size_t i = upper.size() - 8; i < upper.size(); ++i)
        upper[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(upper[i])));
    EXPECT_EQ(read(upper).status, Status::CHECKSUM_ERROR);
}

TEST_F(LevelCodeReader, SquaresOrbsAndEntitiesLandOnTheirSquares) {
    // Row 0: brown tile with orb and Vud and Vuzeve, an exclusive square with a bombed block,
    // blue exit with Virovave, a hole; row 1 starts with a gray tile holding a brown block.
    std::string s =
        "ROpt"
        "oA"
        "EP"
        "Z" +
        std::string(6, 'Z') + "Gd" + std::string(59, 'Z');
    // A square letter opens each square, an 'O' right after it sets the orb, and the entity
    // letters that follow go onto that square until the next square letter.
    const LevelCodeResult result = read(LevelCode::write(true, 0, s));
    ASSERT_EQ(result.status, Status::OK);
    const auto& sq = result.squares;
    EXPECT_EQ(sq[0].type, T::TILE);
    EXPECT_EQ(sq[0].col, 0);
    EXPECT_TRUE(sq[0].orb);
    EXPECT_EQ(sq[0].entities, "pt");
    EXPECT_EQ(sq[1].type, T::EXCLUSIVE);
    EXPECT_EQ(sq[1].entities, "A");
    EXPECT_EQ(sq[2].type, T::EXIT);
    EXPECT_EQ(sq[2].col, 1);
    EXPECT_EQ(sq[2].entities, "P");
    EXPECT_EQ(sq[3].type, T::NOTHING);
    EXPECT_EQ(sq[10].type, T::TILE);
    EXPECT_EQ(sq[10].col, 3);
    EXPECT_EQ(sq[10].entities, "d");
    // Two blocks, 'A' and 'd'; the player letters 'p', 't' and 'P' do not count.
    EXPECT_EQ(result.blockCount, 2);
}

TEST_F(LevelCodeReader, SwapFlagExchangesHumansButNotBlocks) {
    const LevelCodeResult result =
        read(LevelCode::write(true, 0, "RpLPed" + std::string(67, 'Z')), true);
    ASSERT_EQ(result.status, Status::OK);
    // With swap, the colours of R, L and e trade between 0 and 1.
    EXPECT_EQ(result.squares[0].col, 1);
    EXPECT_EQ(result.squares[1].col, 0);
    EXPECT_EQ(result.squares[2].col, 1);
    // The entity letters are decoded here with swap too: 'p' gives 1 and 'P' gives 0, while the
    // block 'd' stays at colour 0.
    EXPECT_EQ(LevelCode::entityFromLetter(result.squares[0].entities[0], true).col, 1);
    EXPECT_EQ(LevelCode::entityFromLetter(result.squares[1].entities[0], true).col, 0);
    EXPECT_EQ(LevelCode::entityFromLetter(result.squares[2].entities[0], true),
              (LevelCodeEntity{false, 0, false}));
}

TEST_F(LevelCodeReader, FirstLetterOfASquareIsAlwaysASquareLetter) {
    // A "p" opening the body is a brown tile; the "t" after it is Vuzeve standing there.
    const LevelCodeResult result = read(LevelCode::write(true, 0, "ptL"));
    ASSERT_EQ(result.status, Status::OK);
    EXPECT_EQ(result.squares[0].type, T::TILE);
    EXPECT_EQ(result.squares[0].col, 0);
    EXPECT_EQ(result.squares[0].entities, "t");
    // 'L' is not an entity letter, so it opens square 1. The short body leaves everything past it
    // as holes.
    EXPECT_EQ(result.squares[1].col, 1);
    EXPECT_TRUE(result.squares[1].entities.empty());
}

TEST_F(LevelCodeReader, ShortBodiesAndStrayLetters) {
    struct Case {
        std::string body;
        int tiles;  // brown tiles read from the start
        int last;   // a square past them that must be a hole
    };
    // Squares past a short body are holes: "3R" leaves square 69 empty. Letters past the 70th
    // square are dropped without an error. A trailing 'O' is the second tile's orb, and '%' leaves
    // square 1 reading as a hole.
    const Case cases[] = {
        {"", 0, 0},
        {"3R", 3, 69},
        // Letters past the 70th square are not read.
        {"70R12R", 70, -1},
        {"RRO", 2, 2},
        {"R%R", 1, 1},
    };
    for (const Case& c : cases) {
        const LevelCodeResult result = read(signedCode("WF2.1.1", c.body));
        ASSERT_EQ(result.status, Status::OK) << c.body;
        for (int i = 0; i < c.tiles; ++i)
            EXPECT_EQ(result.squares[static_cast<std::size_t>(i)].type, T::TILE) << c.body;
        if (c.last >= 0) {
            EXPECT_EQ(result.squares[static_cast<std::size_t>(c.last)].type, T::NOTHING) << c.body;
        }
    }
    // A second "O" starts a square of its own: a hole, with what follows standing on it.
    const LevelCodeResult stray = read(signedCode("WF2.1.1", "ROOd"));
    EXPECT_TRUE(stray.squares[0].orb);
    EXPECT_EQ(stray.squares[1].type, T::NOTHING);
    EXPECT_EQ(stray.squares[1].entities, "d");
}

TEST_F(LevelCodeReader, HostileBodiesAreRejectedWithABoundsLine) {
    struct Case {
        std::string body;
        std::string line;
    };
    // The limits are 70 for a run count, 560 letters for the decoded text and 70 blocks. "R999"
    // fails even with no letter after the count. Eight runs of 70 plus one R decode to 561
    // letters. The blocks in "Rp35DZ36D" add up across squares to 71, and 'p' does not count.
    const Case cases[] = {
        {"71Z", "### error, a run in the level code is longer than 70"},
        {"99999999999999999999999Z", "### error, a run in the level code is longer than 70"},
        {"R999", "### error, a run in the level code is longer than 70"},
        {std::string(561, 'R'), "### error, the level code is longer than 560 letters"},
        {"70R70R70R70R70R70R70R70R1R", "### error, the level code is longer than 560 letters"},
        {"R70D1D", "### error, the level code has more than 70 blocks"},
        {"Rp35DZ36D", "### error, the level code has more than 70 blocks"},
    };
    for (const Case& c : cases) {
        const LevelCodeResult result = read(signedCode("WF2.1.0.6", c.body));
        EXPECT_EQ(result.status, Status::BOUNDS_ERROR) << c.body;
        EXPECT_EQ(logged, std::vector<std::string>{c.line}) << c.body;
        // A bounds rejection keeps the header's tested flag and mode but reports zero blocks and
        // empty squares.
        EXPECT_FALSE(result.tested);
        EXPECT_EQ(result.specialMode, 6);
        EXPECT_EQ(result.blockCount, 0);
        for (const LevelCodeSquare& s : result.squares) {
            EXPECT_EQ(s.type, T::NOTHING);
            EXPECT_TRUE(s.entities.empty());
        }
    }
    // Exactly 70 blocks are allowed, and so is the longest body.
    EXPECT_EQ(read(signedCode("WF2.1.1", "R70D")).blockCount, 70);
    EXPECT_EQ(read(signedCode("WF2.1.1", "70R70R70R70R70R70R70R70R")).status, Status::OK);
}

TEST_F(LevelCodeReader, WritingAndReadingKeepsTheBoard) {
    // Every written square letter, orbs and entity letters, over several rows.
    std::string s;
    const char* squares[] = {"Z", "R", "L", "T", "G", "e", "E", "x",
                             "X", "o", "w", "W", "C", "c", "B"};
    const char* extras[] = {"", "O", "p", "Pt", "Od", "a", "A", "D", "Opt"};
    // Because 7 and 9 share no factor, i * 7 % 9 cycles through all nine extras. For example, i =
    // 1 gives index 7 ("D") and i = 2 gives 5 ("a"), while i % 15 cycles through every square
    // letter.
    for (int i = 0; i < 70; ++i)
        s += std::string(squares[i % 15]) + extras[(i * 7) % 9];
    for (bool tested : {false, true}) {
        for (int mode = 0; mode <= 7; ++mode) {
            const std::string code = LevelCode::write(tested, mode, s);
            const LevelCodeResult result = read(code);
            ASSERT_EQ(result.status, Status::OK) << code;
            EXPECT_EQ(result.tested, tested);
            EXPECT_EQ(result.specialMode, mode);
            std::string back;
            for (const LevelCodeSquare& sq : result.squares) {
                back += LevelCode::getCharCodeFromColAndType(sq.col, sq.type);
                if (sq.orb) back += 'O';
                back += sq.entities;
            }
            // For each tested flag and each mode from 0 to 7, the rebuilt text must equal s, and
            // writing it again must give the identical code.
            EXPECT_EQ(back, s);
            EXPECT_EQ(LevelCode::write(tested, mode, back), code);
        }
    }
}

}  // namespace
