#include "solver/core/CoreBound.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "solver/core/SquareKinds.h"

namespace {

using squarebits::beside;
using squarebits::bit;
using squarebits::Bits;
using squarebits::count;
using squarebits::place;
using squarebits::reach;
using squarebits::SquareKinds;
using squarebits::STRIDE;

// The squares of one colour of a chessboard laid over the board, and those of the other.
constexpr Bits chessboard(int color) {
    Bits set = 0;
    for (int y = 0; y < CoreBoard::ROWS; ++y)
        for (int x = 0; x < CoreBoard::COLUMNS; ++x)
            if ((x + y) % 2 == color) set |= bit(x, y);
    return set;
}
constexpr Bits LIGHT = chessboard(0);
constexpr Bits DARK = chessboard(1);

// The squares of `open` whose open neighbours do not all join through the squares around them,
// by whether they fall in two runs or more, and three or more. Only those can part the board when
// they go, in as many parts at most as runs. Going round a square, each open neighbour not joined
// to the one before it through the corner between them starts a run.
struct Runs {
    Bits two;
    Bits three;
};
Runs runsApart(Bits open) {
    const Bits up = open << STRIDE, down = open >> STRIDE, left = open << 1, right = open >> 1;
    const Bits upLeft = open << (STRIDE + 1), upRight = open << (STRIDE - 1);
    const Bits downLeft = open >> (STRIDE - 1), downRight = open >> (STRIDE + 1);
    const Bits fromUp = up & ~(left & upLeft);
    const Bits fromRight = right & ~(up & upRight);
    const Bits fromDown = down & ~(right & downRight);
    const Bits fromLeft = left & ~(down & downLeft);
    return {(fromUp & fromRight) | (fromDown & fromLeft) |
                ((fromUp | fromRight) & (fromDown | fromLeft)),
            (fromUp & fromRight & (fromDown | fromLeft)) |
                (fromDown & fromLeft & (fromUp | fromRight))};
}

}  // namespace

CoreBound::CoreBound(const CoreBoard& start) {
    const int mode = start.fixed.specialMode;
    applies_ = start.fixed.pieceCount == CoreBoard::CHARACTERS && !start.fixed.finalLevel &&
               mode != RuleFacts::SPECMODE_VUZEVE_FLOAT;
    for (const CoreBoard::Square& square : start.squares)
        if (square.orb() || square.kind() == SquareType::BLACK_CLOUD ||
            square.kind() == SquareType::LIGHT_BOMB)
            applies_ = false;
    for (int i = 0; i < CoreBoard::CHARACTERS; ++i)
        if (start.pieces[static_cast<std::size_t>(i)].orb) applies_ = false;
    tilesMayGrow_ = mode == RuleFacts::SPECMODE_COLORIZE;
}

// What one character can still do: the squares it reaches, those of its exits, and those it
// could break (tiles it reacts to).
struct CoreBound::Reach {
    Set open = 0;
    Set reached = 0;
    Set exits = 0;
    Set breaks = 0;
    // The squares it reaches within each count of steps, up to all it reaches.
    std::array<Set, CoreBoard::SQUARES + 1> near;
};

CoreBound::Set CoreBound::lostSquares(const Reach& who, Set doors, bool oneHelper,
                                      HeldParts& held) {
    // A tile the character breaks on leaving it, which alone joins a part of the board without an
    // exit of the character's to its side, must be crossed into the part and back. That takes
    // another character standing on it as the character leaves it each time, and from its way in
    // until its way back. So a part behind a tile no other character reaches (a door) is a trap.
    // Where one other character is on the board, it holds the tile while the character is in the
    // part, where the character goes alone: a part behind a tile it breaks inside that part is a
    // trap. Only a tile whose open neighbours do not meet round it can cut anything off; behind
    // each is what a flood from the character no longer reaches without it (all of it, for the
    // tile the character stands on: that flood has nowhere to start), less the parts holding an
    // exit. No shortest way to a square crosses a tile as far from the character or further, so
    // that flood may start from every other square as near as the tile.
    held.count = 0;
    held.squares = 0;
    Set lost = 0;
    const Runs runs = runsApart(who.open);
    Set cuts = runs.two & who.breaks & who.reached;
    for (std::size_t d = 0; cuts != 0; cuts &= ~who.near[d++])
        for (Set here = cuts & who.near[d]; here != 0; here &= here - 1) {
            const Set tile = here & -here;
            const Set rest = who.reached & ~tile;
            Set behind = rest & ~reach(rest, who.near[d] & ~tile);
            // A tile with two runs parts the board in two at most, one of them the character's
            // side unless it stands on the tile: the other holds the exit then.
            if ((behind & who.exits) != 0)
                behind = d > 0 && (runs.three & tile) == 0
                             ? 0
                             : behind & ~reach(behind, behind & who.exits);
            if (behind == 0) continue;
            if ((doors & tile) != 0) {
                lost |= behind;
            } else if (oneHelper) {
                held.parts[static_cast<std::size_t>(held.count++)] = HeldPart{tile, behind};
                held.squares |= behind;
            }
        }
    for (int i = 0; i < held.count; ++i) {
        const HeldPart& part = held.parts[static_cast<std::size_t>(i)];
        if ((held.squares & part.tile) != 0) lost |= part.squares;
    }
    return lost;
}

CoreBound::Set CoreBound::heldByNeither(const HeldParts& mine, const HeldParts& theirs) {
    // While the character is in one of its held parts the other stands on its way in; where that
    // square lies in a held part of the other's, the character stands on that part's way in
    // meanwhile. So from the move either of them first got into its part on, both are in theirs:
    // one step of one character cannot do that. A lane of tiles of alternating owners is the
    // plain case.
    Set lost = 0;
    for (int i = 0; i < mine.count; ++i) {
        const HeldPart& part = mine.parts[static_cast<std::size_t>(i)];
        if ((theirs.squares & part.tile) != 0) lost |= part.squares;
    }
    return lost;
}

int CoreBound::leftByColour(Set own, Set visits) {
    // A walk steps from one colour of a chessboard to the other. Where every square the character
    // may stand on more than once (an exit, a tile it does not break or others may stand on) has
    // one colour, each of its steps off that colour lands on a tile it alone breaks, a new one
    // each time: so it breaks no more of its own tiles of that colour, the colour it ends on,
    // than of the other.
    const Set again = visits & ~own;
    const Set ends = (again & DARK) == 0 ? LIGHT : (again & LIGHT) == 0 ? DARK : 0;
    if (ends == 0) return 0;
    return std::max(0, count(own & ends) - count(own & ~ends));
}

int CoreBound::assess(CoreBoard& board) const {
    if (!applies_) return ANY;
    const bool ice = board.fixed.specialMode == RuleFacts::SPECMODE_ICE;
    const SquareKinds kinds(board);
    std::array<Reach, CoreBoard::CHARACTERS> reach_;
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(c)];
        if (!piece.active) continue;
        Reach& who = reach_[static_cast<std::size_t>(c)];
        const Set start = bit(piece.x, piece.y);
        who.open = kinds.open | start;
        if (ice || c == CoreBoard::VUZEVE) who.open |= kinds.clouds;
        who.exits = kinds.exits[static_cast<std::size_t>(c)];
        who.breaks = kinds.reacts[static_cast<std::size_t>(c)];
        who.near[0] = start;
        std::size_t steps = 0;
        while ((who.near[steps + 1] = (who.near[steps] | beside(who.near[steps])) & who.open) !=
               who.near[steps])
            ++steps;
        who.reached = who.near[steps];
        if ((who.reached & who.exits) == 0) return NO_SOLVE;
    }
    // Where each character can still go to break tiles, and the tiles there it alone breaks.
    std::array<Set, CoreBoard::CHARACTERS> visits{}, own{};
    std::array<HeldParts, CoreBoard::CHARACTERS> held;
    int pair[2] = {0, 0};
    int active = 0;
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(c)];
        if (!piece.active) continue;
        Set others = 0;
        int helpers = 0;
        for (int d = 0; d < CoreBoard::CHARACTERS; ++d)
            if (d != c && board.pieces[static_cast<std::size_t>(d)].active) {
                others |= reach_[static_cast<std::size_t>(d)].reached;
                ++helpers;
            }
        const Reach& who = reach_[static_cast<std::size_t>(c)];
        const Set doors = who.breaks & who.reached & ~others;
        visits[static_cast<std::size_t>(c)] =
            doors == 0 && helpers != 1
                ? who.reached
                : who.reached &
                      ~lostSquares(who, doors, helpers == 1, held[static_cast<std::size_t>(c)]);
        own[static_cast<std::size_t>(c)] = doors & visits[static_cast<std::size_t>(c)];
        pair[active < 2 ? active : 1] = c;
        ++active;
    }
    // That counts on one character moving at a time, a step each.
    if (active == 2 && board.fixed.specialMode == RuleFacts::SPECMODE_NORMAL) {
        const auto a = static_cast<std::size_t>(pair[0]);
        const auto b = static_cast<std::size_t>(pair[1]);
        const Set lostA = heldByNeither(held[a], held[b]);
        const Set lostB = heldByNeither(held[b], held[a]);
        visits[a] &= ~lostA;
        visits[b] &= ~lostB;
        own[a] &= ~lostA;
        own[b] &= ~lostB;
    }
    // Squares no character can still visit and go on to its exit matter only through the count
    // of tiles: a character stepping there is lost anyway.
    Set useful = 0;
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c)
        if (board.pieces[static_cast<std::size_t>(c)].active)
            useful |= visits[static_cast<std::size_t>(c)];
    // Each square keeps all its bits or none.
    for (int y = 0; y < CoreBoard::ROWS; ++y) {
        const auto row = static_cast<unsigned>(useful >> place(0, y));
        for (int x = 0; x < CoreBoard::COLUMNS; ++x)
            board.square(x, y).bits &= static_cast<uint8_t>(0u - (row >> x & 1));
    }
    if (tilesMayGrow_) return ANY;
    // Tiles no character that breaks them can still visit stay, those cleared away above too:
    // the count holds every tile left.
    Set canGo = 0;
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c)
        if (board.pieces[static_cast<std::size_t>(c)].active)
            canGo |=
                reach_[static_cast<std::size_t>(c)].breaks & visits[static_cast<std::size_t>(c)];
    int mustStay = board.numberOfTiles - count(canGo);
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c)
        if (board.pieces[static_cast<std::size_t>(c)].active)
            mustStay +=
                leftByColour(own[static_cast<std::size_t>(c)], visits[static_cast<std::size_t>(c)]);
    if (mustStay > RuleFacts::MAX_TILES_LEFT) return NO_SOLVE;
    return RuleFacts::MAX_SPARKS - std::max(mustStay, 0);
}
