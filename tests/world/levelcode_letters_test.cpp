/*
 * Pins the letter tables of the level code: the square letter written for each kind and colour,
 * how each letter reads back with and without the swap flag, the entity letters for characters and
 * blocks, and run-length encoding and decoding of square text. Cases are tables walked in loops,
 * and each failure message names its letter or input.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "world/LevelCode.h"

namespace {

using T = SquareType;

TEST(LevelCodeLetters, SquareLetterByKindAndColour) {
    struct Case {
        T type;
        const char* byColour;  // colours -1, 0, 1, 2, 3, 4
    };
    // A '?' marks a colour the kind has no letter for. Kinds written with one letter for every
    // colour cannot keep their colour when read back.
    const Case cases[] = {
        {T::NOTHING, "ZZZZZZ"},    {T::TILE, "?RLTG?"},        {T::EXIT, "?eExX?"},
        {T::EXCLUSIVE, "oooooo"},  {T::BLACK_CLOUD, "?wWC??"}, {T::WHITE_CLOUD, "cccccc"},
        {T::LIGHT_BOMB, "BBBBBB"},
    };
    for (const Case& c : cases) {
        // col + 1 maps colours -1 to 4 onto byColour positions 0 to 5, so both edges past the four
        // real colours are checked.
        for (int col = -1; col <= 4; ++col) {
            EXPECT_EQ(LevelCode::getCharCodeFromColAndType(col, c.type), c.byColour[col + 1])
                << "kind " << static_cast<int>(c.type) << " colour " << col;
        }
    }
}

TEST(LevelCodeLetters, LettersReadBackWithAndWithoutSwap) {
    struct Case {
        const char* letter;
        T type;
        int col;
        int swappedCol;
    };
    // Swapping exchanges colours 0 and 1 only. Colour 2 and 3 letters and the one-letter kinds
    // fixed at colour 2 are unchanged. Anything that is not one known square letter reads as
    // NOTHING at -1 either way: empty, two letters, 'O', an entity letter, a non-ASCII byte or a
    // digit.
    const Case cases[] = {
        {"Z", T::NOTHING, -1, -1},   {"p", T::TILE, 0, 1},        {"q", T::EXIT, 0, 1},
        {"P", T::TILE, 1, 0},        {"H", T::TILE, 2, 2},        {"t", T::TILE, 2, 2},
        {"u", T::EXIT, 2, 2},        {"L", T::TILE, 1, 0},        {"R", T::TILE, 0, 1},
        {"T", T::TILE, 2, 2},        {"G", T::TILE, 3, 3},        {"e", T::EXIT, 0, 1},
        {"E", T::EXIT, 1, 0},        {"x", T::EXIT, 2, 2},        {"X", T::EXIT, 3, 3},
        {"c", T::WHITE_CLOUD, 2, 2}, {"B", T::LIGHT_BOMB, 2, 2},  {"C", T::BLACK_CLOUD, 2, 2},
        {"w", T::BLACK_CLOUD, 0, 1}, {"W", T::BLACK_CLOUD, 1, 0}, {"o", T::EXCLUSIVE, 2, 2},
        {"?", T::NOTHING, -1, -1},   {"", T::NOTHING, -1, -1},    {"RR", T::NOTHING, -1, -1},
        {"O", T::NOTHING, -1, -1},   {"d", T::NOTHING, -1, -1},   {"\xc3", T::NOTHING, -1, -1},
        {"7", T::NOTHING, -1, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelCode::getColAndType(c.letter), (ColAndType{c.col, c.type})) << c.letter;
        EXPECT_EQ(LevelCode::getColAndType(c.letter, true), (ColAndType{c.swappedCol, c.type}))
            << c.letter;
    }
}

TEST(LevelCodeLetters, EveryWrittenLetterReadsBackAsItsKind) {
    const T kinds[] = {T::NOTHING,     T::TILE,        T::EXIT,      T::EXCLUSIVE,
                       T::BLACK_CLOUD, T::WHITE_CLOUD, T::LIGHT_BOMB};
    for (T kind : kinds) {
        for (int col = 0; col <= 3; ++col) {
            const char letter = LevelCode::getCharCodeFromColAndType(col, kind);
            // '?' is skipped because it reads back as NOTHING, not as the kind that wrote it.
            if (letter == '?') continue;
            const ColAndType back = LevelCode::getColAndType(letter);
            EXPECT_EQ(back.type, kind) << letter;
            // Only tiles, exits and black clouds keep their colour. Other kinds read back at
            // colour 2 and NOTHING at -1, as the table in the test above shows.
            const bool colourKept = kind == T::TILE || kind == T::EXIT || kind == T::BLACK_CLOUD;
            EXPECT_EQ(back.col, colourKept ? col : (kind == T::NOTHING ? -1 : 2)) << letter;
        }
    }
}

TEST(LevelCodeLetters, EntityLetters) {
    EXPECT_EQ(LevelCode::characterLetter(0), 'p');
    EXPECT_EQ(LevelCode::characterLetter(1), 'P');
    EXPECT_EQ(LevelCode::characterLetter(2), 't');
    // Only character numbers 0 to 2 have letters; any other number gives an empty optional.
    EXPECT_FALSE(LevelCode::characterLetter(3).has_value());
    EXPECT_FALSE(LevelCode::characterLetter(-1).has_value());

    struct Block {
        int col;
        bool bomb;
        char letter;
    };
    // A block that is not a bomb takes 'd' for colour 0, 'a' for colour 2 and 'D' for any other
    // colour, including -1 and 3. A bombed block is 'A' whatever its colour.
    const Block blocks[] = {{0, false, 'd'},  {1, false, 'D'}, {2, false, 'a'}, {3, false, 'D'},
                            {-1, false, 'D'}, {0, true, 'A'},  {1, true, 'A'},  {2, true, 'A'}};
    for (const Block& b : blocks)
        EXPECT_EQ(LevelCode::blockLetter(b.col, b.bomb), b.letter) << b.col << " " << b.bomb;

    struct Read {
        char letter;
        LevelCodeEntity plain;
        LevelCodeEntity swapped;
    };
    // Entities read as player, colour and bomb in that order. The swap changes the colour only for
    // 'p' and 'P', never for 't' or for any block letter.
    const Read reads[] = {
        {'p', {true, 0, false}, {true, 1, false}},   {'P', {true, 1, false}, {true, 0, false}},
        {'t', {true, 2, false}, {true, 2, false}},   {'a', {false, 2, false}, {false, 2, false}},
        {'A', {false, 2, true}, {false, 2, true}},   {'d', {false, 0, false}, {false, 0, false}},
        {'D', {false, 1, false}, {false, 1, false}},
    };
    for (const Read& r : reads) {
        EXPECT_TRUE(LevelCode::isEntityLetter(r.letter));
        EXPECT_EQ(LevelCode::entityFromLetter(r.letter), r.plain) << r.letter;
        EXPECT_EQ(LevelCode::entityFromLetter(r.letter, true), r.swapped) << r.letter;
    }
    // Square letters, '?', the orb letter 'O', the exit letter 'q' and a digit must all be
    // rejected as entity letters.
    for (char c : std::string("ZRLTGeExXowWC?cBOq0"))
        EXPECT_FALSE(LevelCode::isEntityLetter(c)) << c;
}

TEST(LevelCodeRunLength, EncodesRunsOfTwoOrMore) {
    struct Case {
        std::string text;
        std::string code;
    };
    // A run of two or more becomes its count then the letter, a single letter stays bare, and
    // empty text encodes to empty. Runs longer than 70 are cut: 75 becomes 70 then 5, and 141
    // becomes 70, 70 and a bare 1.
    const Case cases[] = {
        {"", ""},
        {"R", "R"},
        {"RR", "2R"},
        {std::string(70, 'Z'), "70Z"},
        {"RORR", "RO2R"},
        {"ZZRpttZ", "2ZRp2tZ"},
        // Longer runs than the reader takes are cut into runs it does take.
        {std::string(75, 'Z'), "70Z5Z"},
        {std::string(141, 'D'), "70D70DD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelCode::runLengthEncode(c.text), c.code) << c.text;
        EXPECT_EQ(LevelCode::runLengthDecode(c.code), c.text) << c.code;
    }
}

TEST(LevelCodeRunLength, DecodesCountsZeroAndTrailingDigits) {
    struct Case {
        std::string code;
        std::string text;
    };
    // A count applies to the next letter. Counts 0 and 1 both give one copy, leading zeros are
    // ignored, and trailing digits with no letter are dropped. Bytes that are not digits, even
    // non-ASCII ones, are copied as they are.
    const Case cases[] = {
        {"0Z12R", "Z" + std::string(12, 'R')},
        {"RZ3", "RZ"},
        {"3", ""},
        {"1R", "R"},
        {"007Z", "ZZZZZZZ"},
        {"2R0L", "RRL"},
        {"\xc3\xa9", "\xc3\xa9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelCode::runLengthDecode(c.code), c.text) << c.code;
}

TEST(LevelCodeRunLength, RoundTripsAnyTextWithoutDigits) {
    // A fixed seed makes every trial repeat exactly.
    std::mt19937 engine(11);
    // The alphabet has no digits because the decoder would take a digit in the text as a count, so
    // such text could not round-trip.
    const std::string alphabet = "ZRLTGeExXowWCcBOpPtaAdD?";
    std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> runLength(1, 12);
    for (int trial = 0; trial < 500; ++trial) {
        std::string text;
        while (text.size() < 300)
            text.append(static_cast<std::size_t>(runLength(engine)), alphabet[letter(engine)]);
        // Appending whole runs can overshoot 300, so the text is cut back to exactly 300 letters.
        text.resize(300);
        EXPECT_EQ(LevelCode::runLengthDecode(LevelCode::runLengthEncode(text)), text);
    }
}

}  // namespace
