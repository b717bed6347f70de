#pragma once

#include <array>
#include <cstdint>

#include "rules/RuleFacts.h"
#include "rules/SquareType.h"

// A settled board as a small value for the search: every square's kind, colour, crack and orb,
// every character's and block's place, orb and whether it is on the board and may be chosen, and
// the counters the referee reads. What a board keeps for its whole life (the special mode, the
// final-level flags, the blocks' colours and light bombs) travels with it but is left out of the
// hash and of equality.
class CoreBoard {
  public:
    static constexpr int COLUMNS = RuleFacts::BOARDW;
    static constexpr int ROWS = RuleFacts::BOARDH;
    static constexpr int SQUARES = COLUMNS * ROWS;
    static constexpr int CHARACTERS = 3;
    // Boards with more blocks than this are left to the game's own board.
    static constexpr int MAX_BLOCKS = 29;
    static constexpr int MAX_PIECES = CHARACTERS + MAX_BLOCKS;
    static constexpr int8_t NO_COLOR = -1;
    static constexpr int GRAY = RuleFacts::COL_GRAY;
    static constexpr int BOTH = RuleFacts::COL_BLUE_BROWN;
    // The characters are numbered by their colours.
    static constexpr int VUD = RuleFacts::COL_BROWN;
    static constexpr int VIROVAVE = RuleFacts::COL_BLUE;
    static constexpr int VUZEVE = RuleFacts::COL_BLUE_BROWN;

    // A square packed in one byte: kind in bits 0-2, colour + 1 in bits 3-5, crack, orb.
    struct Square {
        uint8_t bits = 0;

        SquareType kind() const { return static_cast<SquareType>(bits & KIND_MASK); }
        int color() const { return ((bits >> COLOR_SHIFT) & COLOR_MASK) - 1; }
        bool cracked() const { return (bits & CRACKED) != 0; }
        bool orb() const { return (bits & ORB) != 0; }
        void setKind(SquareType kind) {
            bits = static_cast<uint8_t>((bits & ~KIND_MASK) | static_cast<uint8_t>(kind));
        }
        void setColor(int color) {
            bits = static_cast<uint8_t>((bits & ~(COLOR_MASK << COLOR_SHIFT)) |
                                        ((color + 1) & COLOR_MASK) << COLOR_SHIFT);
        }
        void setCracked(bool on) { set(CRACKED, on); }
        void setOrb(bool on) { set(ORB, on); }
        bool operator==(const Square&) const = default;

      private:
        static constexpr uint8_t KIND_MASK = 0x07;
        static constexpr int COLOR_SHIFT = 3;
        static constexpr int COLOR_MASK = 0x07;
        static constexpr uint8_t CRACKED = 0x40;
        static constexpr uint8_t ORB = 0x80;
        void set(uint8_t flag, bool on) {
            bits = static_cast<uint8_t>(on ? bits | flag : bits & ~flag);
        }
    };

    // A character (pieces 0..2, by colour) or a block (from 3 on, in the board's order).
    struct Piece {
        int8_t x = 0;
        int8_t y = 0;
        bool active = false;
        bool orb = false;
        bool selectable = false;
        uint8_t unused = 0;
        bool operator==(const Piece&) const = default;
    };

    // What a board keeps for its whole life.
    struct Fixed {
        int specialMode = 0;
        bool finalLevel = false;
        bool noAscend = false;
        int pieceCount = CHARACTERS;
        std::array<int8_t, MAX_PIECES> blockColor{};
        std::array<bool, MAX_PIECES> blockBomb{};
    };

    static int index(int column, int row) { return row * COLUMNS + column; }
    static bool valid(int column, int row) {
        return column >= 0 && column < COLUMNS && row >= 0 && row < ROWS;
    }
    Square& square(int column, int row) { return squares[index(column, row)]; }
    const Square& square(int column, int row) const { return squares[index(column, row)]; }
    bool isBlock(int piece) const { return piece >= CHARACTERS; }

    // The part that changes, packed for a search's store: the squares, the pieces, the counters.
    static std::size_t packedSize(int pieceCount);
    void pack(uint8_t* out) const;
    // Reads back what pack wrote; the fixed part is kept as it is.
    void unpack(const uint8_t* in);

    uint64_t hash() const;
    // Equal in everything the rules read; the fixed part is assumed shared.
    bool operator==(const CoreBoard& other) const;

    std::array<Square, SQUARES> squares{};
    std::array<Piece, MAX_PIECES> pieces{};
    int16_t numberOfTiles = 0;
    int8_t blocksPlaced = 0;
    int8_t bcTiles = 0;
    bool complete = false;
    int8_t sparks = 0;
    Fixed fixed;
};
