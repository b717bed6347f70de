#include "solver/core/CoreEstimate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace {

using squarebits::beside;
using squarebits::bit;
using squarebits::Bits;
using squarebits::count;
using squarebits::place;
using squarebits::PLACES;
using squarebits::reach;
using squarebits::STRIDE;

constexpr int MODE_MIRROR = 3;
constexpr int MODE_ICE = 7;
constexpr int MAX_SPARKS = 3;

// What the estimate reads of a square, one bit each: whether one may enter it (a white cloud
// aside), whether it is a white cloud, then for each character whether it reacts to that
// character and whether it is that character's exit.
constexpr int OPEN = 0;
constexpr int CLOUD = 1;
constexpr int REACTS = 2;
constexpr int EXIT = REACTS + CoreBoard::CHARACTERS;
constexpr int KINDS = EXIT + CoreBoard::CHARACTERS;
static_assert(KINDS == 8, "a square's kinds fill one byte");

// Whether the square breaks (or cracks) when the character leaves it.
bool reacts(const CoreBoard::Square& square, int character) {
    const SquareType kind = square.kind();
    if (kind != SquareType::TILE && kind != SquareType::EXCLUSIVE) return false;
    const int color = square.color();
    if (color == CoreBoard::GRAY) return false;
    return character == CoreBoard::VUZEVE || color == character || color == CoreBoard::BOTH ||
           square.cracked();
}

bool exitOf(const CoreBoard::Square& square, int character) {
    return square.kind() == SquareType::EXIT &&
           (square.color() == character || square.color() == CoreBoard::GRAY);
}

// The kinds of a square by the byte it is packed in, worked out once for every byte.
std::array<uint8_t, 256> kindsByByte() {
    std::array<uint8_t, 256> kinds{};
    for (int bits = 0; bits < 256; ++bits) {
        const CoreBoard::Square square{static_cast<uint8_t>(bits)};
        const SquareType kind = square.kind();
        int set = 0;
        if (kind != SquareType::NOTHING && kind != SquareType::BLACK_CLOUD &&
            kind != SquareType::WHITE_CLOUD)
            set |= 1 << OPEN;
        if (kind == SquareType::WHITE_CLOUD) set |= 1 << CLOUD;
        for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
            if (reacts(square, c)) set |= 1 << (REACTS + c);
            if (exitOf(square, c)) set |= 1 << (EXIT + c);
        }
        kinds[static_cast<std::size_t>(bits)] = static_cast<uint8_t>(set);
    }
    return kinds;
}
const std::array<uint8_t, 256> KINDS_OF = kindsByByte();

// Eight bytes of eight bits turned about: bit k of byte i becomes bit i of byte k.
uint64_t transpose(uint64_t bytes) {
    uint64_t swap = (bytes ^ (bytes >> 7)) & 0x00AA00AA00AA00AAULL;
    bytes ^= swap ^ (swap << 7);
    swap = (bytes ^ (bytes >> 14)) & 0x0000CCCC0000CCCCULL;
    bytes ^= swap ^ (swap << 14);
    swap = (bytes ^ (bytes >> 28)) & 0x00000000F0F0F0F0ULL;
    bytes ^= swap ^ (swap << 28);
    return bytes;
}

// Eight words of eight bytes turned about: byte k of word i becomes byte i of word k.
void transpose(std::array<uint64_t, 8>& words) {
    constexpr uint64_t KEEP[] = {0x00FF00FF00FF00FFULL, 0x0000FFFF0000FFFFULL,
                                 0x00000000FFFFFFFFULL};
    for (int step = 2; step >= 0; --step) {
        const int span = 1 << step;
        for (int i = 0; i < 8; ++i) {
            if ((i & span) != 0) continue;
            uint64_t& first = words[static_cast<std::size_t>(i)];
            uint64_t& second = words[static_cast<std::size_t>(i + span)];
            const uint64_t swap = ((first >> (8 * span)) ^ second) & KEEP[step];
            first ^= swap << (8 * span);
            second ^= swap;
        }
    }
}

// How many squares the set holds, counted no further than `most`.
int countUpTo(Bits set, int most) {
    int found = 0;
    for (; set != 0 && found < most; set &= set - 1)
        ++found;
    return found;
}

// The squares beside exactly one square of a set, and those beside exactly two: the four
// neighbours added up bitwise.
struct Besides {
    Bits one;
    Bits two;
};
Besides besides(Bits set) {
    const Bits left = set << 1, right = set >> 1, up = set << STRIDE, down = set >> STRIDE;
    const Bits odd = left ^ right ^ up ^ down;
    const Bits pairs = (left & right) ^ (up & down) ^ ((left ^ right) & (up ^ down));
    return {odd & ~pairs, pairs & ~odd};
}

}  // namespace

struct CoreEstimate::Squares {
    explicit Squares(const CoreBoard& board);

    Bits open = 0;
    Bits clouds = 0;
    std::array<Bits, CoreBoard::CHARACTERS> reacts{};
    std::array<Bits, CoreBoard::CHARACTERS> exits{};
};

CoreEstimate::Squares::Squares(const CoreBoard& board) {
    // A byte of kinds for each place of a set, read as words of eight places.
    static_assert(std::endian::native == std::endian::little, "a word's first byte is its lowest");
    constexpr int WORDS = (PLACES + 7) / 8;
    static_assert(WORDS == 10, "a set is read as eight words and two");
    std::array<uint8_t, 8 * WORDS> kinds{};
    for (int y = 0; y < CoreBoard::ROWS; ++y)
        for (int x = 0; x < CoreBoard::COLUMNS; ++x)
            kinds[static_cast<std::size_t>(place(x, y))] = KINDS_OF[board.square(x, y).bits];
    std::array<uint64_t, WORDS> words;
    std::memcpy(words.data(), kinds.data(), sizeof words);
    // Each word turned about holds a byte of places for each kind; the first eight words turned
    // about again hold the low half of each kind's set.
    for (uint64_t& word : words)
        word = transpose(word);
    std::array<uint64_t, KINDS> low;
    std::copy_n(words.begin(), KINDS, low.begin());
    transpose(low);
    std::array<Bits, KINDS> of;
    for (int k = 0; k < KINDS; ++k) {
        const uint64_t high = (words[8] >> (8 * k) & 0xFF) | (words[9] >> (8 * k) & 0xFF) << 8;
        of[static_cast<std::size_t>(k)] = Bits{high} << 64 | low[static_cast<std::size_t>(k)];
    }
    open = of[OPEN];
    clouds = of[CLOUD];
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        reacts[static_cast<std::size_t>(c)] = of[static_cast<std::size_t>(REACTS + c)];
        exits[static_cast<std::size_t>(c)] = of[static_cast<std::size_t>(EXIT + c)];
    }
}

CoreEstimate::CoreEstimate(const CoreBoard& start)
    : ice_(start.fixed.specialMode == MODE_ICE), mirror_(start.fixed.specialMode == MODE_MIRROR) {}

int CoreEstimate::movesToEarn(const CoreBoard& board, int sparks) const {
    if (board.complete) return 0;
    const int spare = MAX_SPARKS - sparks;
    const Squares squares(board);
    std::array<Bits, CoreBoard::CHARACTERS> reacting{};
    Bits standing = 0;
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(c)];
        if (!piece.active) continue;
        reacting[static_cast<std::size_t>(c)] = squares.reacts[static_cast<std::size_t>(c)];
        standing |= bit(piece.x, piece.y);
    }
    // Tiles that react to more than one character on the board; the rest react to one alone.
    const Bits shared =
        (reacting[0] & reacting[1]) | (reacting[0] & reacting[2]) | (reacting[1] & reacting[2]);
    const int toBreak = std::max(0, board.numberOfTiles - spare);
    int breakNothing =
        sharedEnds(squares, standing, shared, board.pieces[CoreBoard::VUZEVE].active, spare);
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(c)];
        if (piece.active)
            breakNothing += wasted(squares, c, bit(piece.x, piece.y),
                                   reacting[static_cast<std::size_t>(c)] & ~shared, spare);
    }
    const int steps = toBreak + breakNothing;
    return std::max(1, mirror_ ? (steps + 1) / 2 : steps);
}

int CoreEstimate::sharedEnds(const Squares& squares, Bits standing, Bits shared, bool vuzeve,
                             int spare) const {
    const Bits open = squares.open | (ice_ || vuzeve ? squares.clouds : 0);
    // Where a square has one open square beside it, nobody stands on that one when nobody
    // stands on open ground beside the square.
    const Bits ends = shared & ~standing & besides(open).one & ~beside(open & standing);
    return std::max(0, count(ends) - spare);
}

int CoreEstimate::wasted(const Squares& squares, int character, Bits me, Bits tied,
                         int spare) const {
    const auto c = static_cast<std::size_t>(character);
    const bool home = (squares.exits[c] & me) != 0;
    // Squares it leaves without a wasted move: those that react to it, and in Ice the clouds
    // it slides over within a move.
    const Bits free = squares.reacts[c] | (ice_ ? squares.clouds : 0);
    const bool besideExit = (squares.exits[c] & beside(free)) != 0;
    // The tied tiles in each patch of free squares it must still reach, other than the one it
    // stands in: counted no further than one more than may stay, as a patch holding more is
    // never left out.
    std::array<int, CoreBoard::SQUARES> needs;
    int patches = 0;
    for (Bits rest = tied; rest != 0;) {
        const Bits patch = reach(free, rest & -rest);
        rest &= ~patch;
        if ((patch & me) == 0)
            needs[static_cast<std::size_t>(patches++)] = countUpTo(patch & tied, spare + 1);
    }
    // Leaving out the fewest tiles that may stay.
    std::sort(needs.begin(), needs.begin() + patches);
    int left = patches;
    for (int p = 0; p < patches && needs[static_cast<std::size_t>(p)] <= spare; ++p) {
        spare -= needs[static_cast<std::size_t>(p)];
        --left;
    }
    int moves = left;
    if ((!home || left > 0) && !besideExit) ++moves;
    if (!home && (free & me) == 0) moves = std::max(moves, 1);
    return moves + cracks(squares, character, me, tied, spare);
}

int CoreEstimate::cracks(const Squares& squares, int character, Bits me, Bits tied,
                         int spare) const {
    const Bits open = squares.open | (ice_ || character == CoreBoard::VUZEVE ? squares.clouds : 0);
    const Bits reacting = squares.reacts[static_cast<std::size_t>(character)];
    const Besides around = besides(open);
    // For each tied tile at the end of a lane: the squares behind it that react to the
    // character, up to the first fork or the one it stands on.
    std::array<int, CoreBoard::SQUARES> lanes;
    int found = 0;
    for (Bits ends = tied & ~me & around.one; ends != 0; ends &= ends - 1) {
        Bits behind = ends & -ends;
        Bits square = beside(behind) & open;
        int lane = 0;
        while ((square & reacting) != 0) {
            ++lane;
            if (square == me || (square & around.two) == 0) break;
            const Bits next = beside(square) & open & ~behind;
            behind = square;
            square = next;
        }
        if (lane > 0) lanes[static_cast<std::size_t>(found++)] = lane;
    }
    // The longest lanes are those whose end tiles may stay.
    std::sort(lanes.begin(), lanes.begin() + found);
    int moves = 0;
    for (int i = 0; i < found - spare; ++i)
        moves += lanes[static_cast<std::size_t>(i)];
    return moves;
}
