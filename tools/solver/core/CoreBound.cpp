#include "solver/core/CoreBound.h"

#include <algorithm>
#include <bit>

namespace {

constexpr int MODE_COLORIZE = 1;
constexpr int MODE_FLOAT = 6;
constexpr int MODE_ICE = 7;
constexpr int MAX_TILES_LEFT = 2;
constexpr int MAX_SPARKS = 3;

bool breakable(const CoreBoard::Square& square) {
    const SquareType kind = square.kind();
    return (kind == SquareType::TILE || kind == SquareType::EXCLUSIVE) &&
           square.color() != CoreBoard::GRAY;
}

}  // namespace

CoreBound::CoreBound(const CoreBoard& start) {
    const int mode = start.fixed.specialMode;
    applies_ = start.fixed.pieceCount == CoreBoard::CHARACTERS && !start.fixed.finalLevel &&
               mode != MODE_FLOAT;
    for (const CoreBoard::Square& square : start.squares)
        if (square.orb() || square.kind() == SquareType::BLACK_CLOUD ||
            square.kind() == SquareType::LIGHT_BOMB)
            applies_ = false;
    for (int i = 0; i < CoreBoard::CHARACTERS; ++i)
        if (start.pieces[static_cast<std::size_t>(i)].orb) applies_ = false;
    tilesMayGrow_ = mode == MODE_COLORIZE;
}

namespace {

// The squares of `open` joined along the row to those of `seen`: each run of open squares that
// holds one seen square, filled both ways by doubling steps.
unsigned fillRow(unsigned seen, unsigned open) {
    unsigned left = seen & open;
    unsigned right = left;
    unsigned leftOpen = open;
    unsigned rightOpen = open;
    for (int step = 1; step < CoreBoard::COLUMNS; step *= 2) {
        left |= (left << step) & leftOpen;
        leftOpen &= leftOpen << step;
        right |= (right >> step) & rightOpen;
        rightOpen &= rightOpen >> step;
    }
    return left | right;
}

}  // namespace

CoreBound::Rows CoreBound::reach(const Rows& open, Rows seen) {
    // Down the rows and back up, so that a path winding across many rows is followed in a few
    // rounds.
    const auto fill = [&](int y) {
        const auto i = static_cast<std::size_t>(y);
        unsigned spread = seen[i];
        if (y > 0) spread |= seen[i - 1];
        if (y + 1 < CoreBoard::ROWS) spread |= seen[i + 1];
        const auto next = static_cast<uint16_t>(fillRow(spread, open[i]));
        const bool grew = next != seen[i];
        seen[i] = next;
        return grew;
    };
    for (bool grew = true; grew;) {
        grew = false;
        for (int y = 0; y < CoreBoard::ROWS; ++y)
            grew |= fill(y);
        if (!grew) break;
        for (int y = CoreBoard::ROWS - 2; y >= 0; --y)
            grew |= fill(y);
    }
    return seen;
}

namespace {

using Rows = std::array<uint16_t, CoreBoard::ROWS>;

bool has(const Rows& rows, int x, int y) {
    return (rows[static_cast<std::size_t>(y)] >> x & 1u) != 0;
}
void put(Rows& rows, int x, int y) {
    rows[static_cast<std::size_t>(y)] |= static_cast<uint16_t>(1u << x);
}
bool meets(const Rows& a, const Rows& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] & b[i]) return true;
    return false;
}
Rows without(Rows a, const Rows& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<uint16_t>(a[i] & ~b[i]);
    return a;
}
void add(Rows& a, const Rows& b) {
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = static_cast<uint16_t>(a[i] | b[i]);
}

}  // namespace

// What one character can still do: the squares it reaches, those of its exits, and those it
// could break (tiles it reacts to).
struct CoreBound::Reach {
    Rows open{};
    Rows reached{};
    Rows exits{};
    Rows breaks{};
};

CoreBound::Rows CoreBound::lostSquares(const Reach& who, const Rows& others, int x, int y) {
    // A tile that only this character can reach and that breaks when it leaves is a one-way
    // door: what lies beyond it, away from the character and its exits, can be visited only by
    // crossing it twice.
    Rows lost{};
    const Rows doors = without(who.breaks, others);
    for (int dy = 0; dy < CoreBoard::ROWS; ++dy)
        for (int dx = 0; dx < CoreBoard::COLUMNS; ++dx) {
            if (!has(doors, dx, dy) || !has(who.reached, dx, dy)) continue;
            Rows door{};
            put(door, dx, dy);
            const Rows open = without(who.open, door);
            if (dx != x || dy != y) {
                Rows from{};
                put(from, x, y);
                const Rows beyond = without(without(who.reached, reach(open, from)), door);
                if (!meets(beyond, who.exits)) add(lost, beyond);
                continue;
            }
            // Standing on the door: once it is left, only the side stepped into remains.
            for (const auto& [sx, sy] : {std::pair{x + 1, y}, std::pair{x - 1, y},
                                         std::pair{x, y + 1}, std::pair{x, y - 1}}) {
                if (!CoreBoard::valid(sx, sy) || !has(open, sx, sy)) continue;
                Rows from{};
                put(from, sx, sy);
                const Rows side = reach(open, from);
                if (!meets(side, who.exits)) add(lost, side);
            }
        }
    return lost;
}

int CoreBound::assess(CoreBoard& board) const {
    if (!applies_) return ANY;
    const bool ice = board.fixed.specialMode == MODE_ICE;
    // One pass over the squares: where one may walk, the clouds, the exits and the tiles of each
    // colour.
    Rows ground{}, clouds{}, tiles{}, cracked{};
    std::array<Rows, CoreBoard::GRAY + 1> exitsOf{}, tilesOf{};
    for (int y = 0; y < CoreBoard::ROWS; ++y)
        for (int x = 0; x < CoreBoard::COLUMNS; ++x) {
            const CoreBoard::Square& square = board.square(x, y);
            const SquareType kind = square.kind();
            const int color = square.color();
            if (kind == SquareType::WHITE_CLOUD)
                put(clouds, x, y);
            else if (kind != SquareType::NOTHING && kind != SquareType::BLACK_CLOUD)
                put(ground, x, y);
            if (kind == SquareType::EXIT && color >= 0)
                put(exitsOf[static_cast<std::size_t>(color)], x, y);
            if (breakable(square)) {
                put(tiles, x, y);
                if (color >= 0) put(tilesOf[static_cast<std::size_t>(color)], x, y);
                if (square.cracked()) put(cracked, x, y);
            }
        }
    std::array<Reach, CoreBoard::CHARACTERS> reach_{};
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(c)];
        if (!piece.active) continue;
        Reach& who = reach_[static_cast<std::size_t>(c)];
        who.open = ground;
        if (ice || c == CoreBoard::VUZEVE) add(who.open, clouds);
        put(who.open, piece.x, piece.y);
        who.exits = exitsOf[static_cast<std::size_t>(c)];
        add(who.exits, exitsOf[CoreBoard::GRAY]);
        if (c == CoreBoard::VUZEVE) {
            who.breaks = tiles;
        } else {
            who.breaks = tilesOf[static_cast<std::size_t>(c)];
            add(who.breaks, tilesOf[CoreBoard::BOTH]);
            add(who.breaks, cracked);
        }
        Rows from{};
        put(from, piece.x, piece.y);
        who.reached = reach(who.open, from);
        if (!meets(who.reached, who.exits)) return NO_SOLVE;
    }
    // Where each character can still go to break tiles.
    std::array<Rows, CoreBoard::CHARACTERS> visits{};
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(c)];
        if (!piece.active) continue;
        Rows others{};
        for (int d = 0; d < CoreBoard::CHARACTERS; ++d)
            if (d != c && board.pieces[static_cast<std::size_t>(d)].active)
                add(others, reach_[static_cast<std::size_t>(d)].reached);
        const Reach& who = reach_[static_cast<std::size_t>(c)];
        visits[static_cast<std::size_t>(c)] =
            without(who.reached, lostSquares(who, others, piece.x, piece.y));
    }
    // Squares no character can still visit and go on to its exit matter only through the count
    // of tiles: a character stepping there is lost anyway.
    Rows useful{};
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c)
        if (board.pieces[static_cast<std::size_t>(c)].active)
            add(useful, visits[static_cast<std::size_t>(c)]);
    for (int y = 0; y < CoreBoard::ROWS; ++y)
        for (int x = 0; x < CoreBoard::COLUMNS; ++x)
            if (!has(useful, x, y)) board.square(x, y) = CoreBoard::Square{};
    if (tilesMayGrow_) return ANY;
    // Tiles no character that breaks them can still visit stay, those cleared away above too:
    // the count holds every tile left.
    Rows canGo{};
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        if (!board.pieces[static_cast<std::size_t>(c)].active) continue;
        for (std::size_t i = 0; i < canGo.size(); ++i)
            canGo[i] =
                static_cast<uint16_t>(canGo[i] | (reach_[static_cast<std::size_t>(c)].breaks[i] &
                                                  visits[static_cast<std::size_t>(c)][i]));
    }
    int mustStay = board.numberOfTiles;
    for (const uint16_t row : canGo)
        mustStay -= std::popcount(static_cast<unsigned>(row));
    if (mustStay > MAX_TILES_LEFT) return NO_SOLVE;
    return MAX_SPARKS - std::max(mustStay, 0);
}
