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
bool none(const Rows& rows) {
    for (const uint16_t row : rows)
        if (row != 0) return false;
    return true;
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

CoreBound::Rows CoreBound::lostSquares(const Reach& who, const Rows& doors, int x, int y) {
    // A tile that only this character can reach and that breaks when it leaves is a one-way
    // door: each part of the board it alone joins to the character's side can be entered only by
    // leaving the door, which breaks it behind, so a part with no exit of the character's is a
    // trap. Depth first from the character, with the earliest square each subtree touches: the
    // subtree below a square touching nothing above it is such a part.
    constexpr int SQUARES = CoreBoard::SQUARES;
    constexpr int STEP_X[] = {1, -1, 0, 0};
    constexpr int STEP_Y[] = {0, 0, 1, -1};
    std::array<uint8_t, SQUARES> found{}, earliest, order, tried, path;
    std::array<bool, SQUARES> exitBelow;
    Rows lost{};
    int count = 0;
    int depth = 0;
    const auto visit = [&](int square) {
        const auto at = static_cast<std::size_t>(square);
        found[at] = earliest[at] = static_cast<uint8_t>(++count);
        order[static_cast<std::size_t>(count - 1)] = static_cast<uint8_t>(square);
        exitBelow[at] = has(who.exits, square % CoreBoard::COLUMNS, square / CoreBoard::COLUMNS);
        tried[at] = 0;
        path[static_cast<std::size_t>(depth++)] = static_cast<uint8_t>(square);
    };
    visit(CoreBoard::index(x, y));
    while (depth > 0) {
        const int square = path[static_cast<std::size_t>(depth - 1)];
        const auto at = static_cast<std::size_t>(square);
        if (tried[at] < 4) {
            const int step = tried[at]++;
            const int nx = square % CoreBoard::COLUMNS + STEP_X[step];
            const int ny = square / CoreBoard::COLUMNS + STEP_Y[step];
            if (!CoreBoard::valid(nx, ny) || !has(who.open, nx, ny)) continue;
            const auto next = static_cast<std::size_t>(CoreBoard::index(nx, ny));
            if (found[next] == 0)
                visit(static_cast<int>(next));
            else
                earliest[at] = std::min(earliest[at], found[next]);
            continue;
        }
        if (--depth == 0) break;
        const int parent = path[static_cast<std::size_t>(depth - 1)];
        const auto up = static_cast<std::size_t>(parent);
        earliest[up] = std::min(earliest[up], earliest[at]);
        exitBelow[up] = exitBelow[up] || exitBelow[at];
        if (earliest[at] >= found[up] && !exitBelow[at] &&
            has(doors, parent % CoreBoard::COLUMNS, parent / CoreBoard::COLUMNS))
            for (int i = found[at] - 1; i < count; ++i)
                put(lost, order[static_cast<std::size_t>(i)] % CoreBoard::COLUMNS,
                    order[static_cast<std::size_t>(i)] / CoreBoard::COLUMNS);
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
        Rows doors = without(who.breaks, others);
        for (std::size_t i = 0; i < doors.size(); ++i)
            doors[i] = static_cast<uint16_t>(doors[i] & who.reached[i]);
        visits[static_cast<std::size_t>(c)] =
            none(doors) ? who.reached
                        : without(who.reached, lostSquares(who, doors, piece.x, piece.y));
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
