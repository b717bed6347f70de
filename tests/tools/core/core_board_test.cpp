/*
 * Tests CoreBoard's compact state. It checks that each square keeps its four fields apart, and
 * that pack and unpack carry the changing part of a board while unpack clears the solved flag and
 * sparks. It also checks that equality and hash look at exactly the parts that change in play. One
 * sample board serves the last two tests, copied or packed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "solver/core/CoreBoard.h"

namespace {

// A board with something in every part that changes: squares of several kinds, two characters
// and a block, and the counters.
CoreBoard sampleBoard() {
    CoreBoard board;
    // One piece past the characters, so the sample has every character plus a single block at
    // index CHARACTERS.
    board.fixed.pieceCount = CoreBoard::CHARACTERS + 1;
    board.fixed.specialMode = 3;
    for (int x = 0; x < CoreBoard::COLUMNS; ++x) {
        board.square(x, 0).setKind(SquareType::TILE);
        board.square(x, 0).setColor(x % 4);
    }
    board.square(2, 1).setKind(SquareType::EXIT);
    board.square(2, 1).setColor(CoreBoard::GRAY);
    // Squares 3 and 4 of row 0 already hold a tile; the crack and the orb are added on top of it.
    board.square(3, 0).setCracked(true);
    board.square(4, 0).setOrb(true);
    // Its kind is left as it is; only the colour is set to NO_COLOR, which the round trip must
    // keep.
    board.square(9, 6).setColor(CoreBoard::NO_COLOR);
    board.pieces[CoreBoard::VUD] = {1, 0, true, false, true, 0};
    board.pieces[CoreBoard::VIROVAVE] = {5, 0, true, true, true, 0};
    board.pieces[CoreBoard::CHARACTERS] = {7, 0, true, false, false, 0};
    board.numberOfTiles = 9;
    board.blocksPlaced = 1;
    board.bcTiles = 2;
    return board;
}

TEST(CoreBoardTest, ASquareKeepsItsKindColourCrackAndOrbApart) {
    const std::vector<SquareType> kinds{
        SquareType::NOTHING,    SquareType::TILE,        SquareType::EXIT,
        SquareType::EXCLUSIVE,  SquareType::BLACK_CLOUD, SquareType::WHITE_CLOUD,
        SquareType::LIGHT_BOMB,
    };
    // Every kind, every colour from NO_COLOR to GRAY and both values of the two flags, so a field
    // whose bits overlap another's shows up as a wrong value for some combination.
    for (const SquareType kind : kinds)
        for (int color = CoreBoard::NO_COLOR; color <= CoreBoard::GRAY; ++color)
            for (const bool cracked : {false, true})
                for (const bool orb : {false, true}) {
                    CoreBoard::Square square;
                    square.setOrb(orb);
                    square.setCracked(cracked);
                    square.setColor(color);
                    // The kind is set last, after the other setters, so a setKind that disturbs
                    // the other fields fails here.
                    square.setKind(kind);
                    const std::string where = "kind " + std::to_string(static_cast<int>(kind)) +
                                              ", colour " + std::to_string(color) +
                                              (cracked ? ", cracked" : "") + (orb ? ", orb" : "");
                    EXPECT_EQ(square.kind(), kind) << where;
                    EXPECT_EQ(square.color(), color) << where;
                    EXPECT_EQ(square.cracked(), cracked) << where;
                    EXPECT_EQ(square.orb(), orb) << where;
                }
}

TEST(CoreBoardTest, PackedBoardsReadBackWhatChangesAndKeepTheirFixedPart) {
    const CoreBoard board = sampleBoard();
    // The packed length depends on the piece count, which is why the fixed part must be known both
    // when packing and when unpacking.
    std::vector<uint8_t> packed(CoreBoard::packedSize(board.fixed.pieceCount));
    board.pack(packed.data());

    CoreBoard read;
    // unpack fills only the changing part, so the fixed part is copied in by hand; complete and
    // sparks are set beforehand so that the expectations below show unpack resets them.
    read.fixed = board.fixed;
    read.complete = true;
    read.sparks = 3;
    read.unpack(packed.data());
    EXPECT_TRUE(read == board);
    EXPECT_EQ(read.hash(), board.hash());
    EXPECT_EQ(read.square(2, 1).kind(), SquareType::EXIT);
    EXPECT_EQ(read.square(9, 6).color(), CoreBoard::NO_COLOR);
    EXPECT_EQ(read.pieces[CoreBoard::CHARACTERS].x, 7);
    EXPECT_EQ(read.bcTiles, 2);
    // What a stored board never is: complete, or with sparks earned.
    EXPECT_FALSE(read.complete);
    EXPECT_EQ(read.sparks, 0);
    EXPECT_EQ(read.fixed.specialMode, 3);
}

TEST(CoreBoardTest, EqualityAndHashSeeEveryPartThatChangesAndNothingElse) {
    struct Change {
        const char* name;
        std::function<void(CoreBoard&)> apply;
        bool seen;
    };
    const std::vector<Change> changes{
        {"a square's colour", [](CoreBoard& b) { b.square(0, 0).setColor(CoreBoard::GRAY); }, true},
        {"a crack", [](CoreBoard& b) { b.square(3, 0).setCracked(false); }, true},
        {"a character's place", [](CoreBoard& b) { b.pieces[CoreBoard::VUD].x = 2; }, true},
        {"a block's place", [](CoreBoard& b) { b.pieces[CoreBoard::CHARACTERS].y = 1; }, true},
        {"a character's orb", [](CoreBoard& b) { b.pieces[CoreBoard::VIROVAVE].orb = false; },
         true},
        {"the tiles left", [](CoreBoard& b) { --b.numberOfTiles; }, true},
        {"the blocks placed", [](CoreBoard& b) { ++b.blocksPlaced; }, true},
        {"the black clouds", [](CoreBoard& b) { --b.bcTiles; }, true},
        {"the board solved", [](CoreBoard& b) { b.complete = true; }, true},
        {"the sparks", [](CoreBoard& b) { b.sparks = 2; }, true},
        {"the special mode", [](CoreBoard& b) { b.fixed.specialMode = 7; }, false},
        {"a block's colour", [](CoreBoard& b) { b.fixed.blockColor[CoreBoard::CHARACTERS] = 1; },
         false},
        {"a piece past the board's last",
         [](CoreBoard& b) { b.pieces[CoreBoard::CHARACTERS + 1].x = 4; }, false},
    };
    const CoreBoard board = sampleBoard();
    for (const Change& change : changes) {
        // Each change goes to its own copy, so one change never hides another; seen says whether
        // both == and hash must notice it.
        CoreBoard changed = board;
        change.apply(changed);
        EXPECT_EQ(changed == board, !change.seen) << change.name;
        EXPECT_EQ(changed.hash() == board.hash(), !change.seen) << change.name;
    }
}

}  // namespace
