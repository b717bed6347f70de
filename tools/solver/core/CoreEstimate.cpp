#include "solver/core/CoreEstimate.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr int MODE_MIRROR = 3;
constexpr int MODE_ICE = 7;
constexpr int MAX_SPARKS = 3;
constexpr int NONE = -1;

using Squares = std::array<bool, CoreBoard::SQUARES>;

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

// The squares beside one, up to four, written to `out`; returns how many.
int neighbours(int square, int* out) {
    const int column = square % CoreBoard::COLUMNS;
    const int row = square / CoreBoard::COLUMNS;
    int count = 0;
    if (column > 0) out[count++] = square - 1;
    if (column + 1 < CoreBoard::COLUMNS) out[count++] = square + 1;
    if (row > 0) out[count++] = square - CoreBoard::COLUMNS;
    if (row + 1 < CoreBoard::ROWS) out[count++] = square + CoreBoard::COLUMNS;
    return count;
}

}  // namespace

CoreEstimate::CoreEstimate(const CoreBoard& start)
    : ice_(start.fixed.specialMode == MODE_ICE), mirror_(start.fixed.specialMode == MODE_MIRROR) {}

int CoreEstimate::movesToEarn(const CoreBoard& board, int sparks) const {
    if (board.complete) return 0;
    const int spare = MAX_SPARKS - sparks;
    std::array<Squares, CoreBoard::CHARACTERS> tied{};
    Squares shared{};
    for (int i = 0; i < CoreBoard::SQUARES; ++i) {
        int who = NONE;
        int count = 0;
        for (int c = 0; c < CoreBoard::CHARACTERS; ++c)
            if (board.pieces[static_cast<std::size_t>(c)].active &&
                reacts(board.squares[static_cast<std::size_t>(i)], c)) {
                who = c;
                ++count;
            }
        if (count == 1) tied[static_cast<std::size_t>(who)][static_cast<std::size_t>(i)] = true;
        shared[static_cast<std::size_t>(i)] = count > 1;
    }
    const int toBreak = std::max(0, board.numberOfTiles - spare);
    int breakNothing = sharedEnds(board, shared, spare);
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c)
        if (board.pieces[static_cast<std::size_t>(c)].active)
            breakNothing += wasted(board, c, tied[static_cast<std::size_t>(c)], spare);
    const int steps = toBreak + breakNothing;
    return std::max(1, mirror_ ? (steps + 1) / 2 : steps);
}

int CoreEstimate::sharedEnds(const CoreBoard& board, const Squares& shared, int spare) const {
    Squares open{};
    Squares standing{};
    const bool vuzeve = board.pieces[CoreBoard::VUZEVE].active;
    for (int i = 0; i < CoreBoard::SQUARES; ++i) {
        const SquareType kind = board.squares[static_cast<std::size_t>(i)].kind();
        open[static_cast<std::size_t>(i)] = kind != SquareType::NOTHING &&
                                            kind != SquareType::BLACK_CLOUD &&
                                            (kind != SquareType::WHITE_CLOUD || ice_ || vuzeve);
    }
    for (int c = 0; c < CoreBoard::CHARACTERS; ++c) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(c)];
        if (piece.active)
            standing[static_cast<std::size_t>(CoreBoard::index(piece.x, piece.y))] = true;
    }
    int ends = 0;
    int around[4];
    for (int end = 0; end < CoreBoard::SQUARES; ++end) {
        if (!shared[static_cast<std::size_t>(end)] || standing[static_cast<std::size_t>(end)])
            continue;
        int ways = 0;
        int beside = NONE;
        for (int n = neighbours(end, around) - 1; n >= 0; --n)
            if (open[static_cast<std::size_t>(around[n])]) {
                ++ways;
                beside = around[n];
            }
        if (ways == 1 && !standing[static_cast<std::size_t>(beside)]) ++ends;
    }
    return std::max(0, ends - spare);
}

int CoreEstimate::wasted(const CoreBoard& board, int character, const Squares& tied,
                         int spare) const {
    const CoreBoard::Piece& me = board.pieces[static_cast<std::size_t>(character)];
    const int at = CoreBoard::index(me.x, me.y);
    const bool home = exitOf(board.squares[static_cast<std::size_t>(at)], character);
    // Squares it leaves without a wasted move: those that react to it, and in Ice the clouds
    // it slides over within a move.
    Squares free{};
    for (int i = 0; i < CoreBoard::SQUARES; ++i) {
        const CoreBoard::Square& square = board.squares[static_cast<std::size_t>(i)];
        free[static_cast<std::size_t>(i)] =
            reacts(square, character) || (ice_ && square.kind() == SquareType::WHITE_CLOUD);
    }
    // Patches of free squares and the tied tiles in each.
    std::array<int8_t, CoreBoard::SQUARES> patch;
    patch.fill(NONE);
    std::array<int, CoreBoard::SQUARES> held{};
    std::array<int, CoreBoard::SQUARES> stack{};
    int patches = 0;
    bool besideExit = false;
    int around[4];
    for (int i = 0; i < CoreBoard::SQUARES; ++i) {
        if (exitOf(board.squares[static_cast<std::size_t>(i)], character))
            for (int n = neighbours(i, around) - 1; n >= 0; --n)
                besideExit |= free[static_cast<std::size_t>(around[n])];
        if (!free[static_cast<std::size_t>(i)] || patch[static_cast<std::size_t>(i)] != NONE)
            continue;
        int top = 0;
        stack[0] = i;
        patch[static_cast<std::size_t>(i)] = static_cast<int8_t>(patches);
        while (top >= 0) {
            const int square = stack[static_cast<std::size_t>(top--)];
            held[static_cast<std::size_t>(patches)] += tied[static_cast<std::size_t>(square)];
            for (int n = neighbours(square, around) - 1; n >= 0; --n) {
                const auto next = static_cast<std::size_t>(around[n]);
                if (!free[next] || patch[next] != NONE) continue;
                patch[next] = static_cast<int8_t>(patches);
                stack[static_cast<std::size_t>(++top)] = around[n];
            }
        }
        ++patches;
    }
    // The patches it must still reach, leaving out the fewest tiles that may stay.
    const int own = patch[static_cast<std::size_t>(at)];
    std::array<int, CoreBoard::SQUARES> needs{};
    int count = 0;
    for (int p = 0; p < patches; ++p)
        if (p != own && held[static_cast<std::size_t>(p)] > 0)
            needs[static_cast<std::size_t>(count++)] = held[static_cast<std::size_t>(p)];
    std::sort(needs.begin(), needs.begin() + count);
    int left = count;
    for (int p = 0; p < count && needs[static_cast<std::size_t>(p)] <= spare; ++p) {
        spare -= needs[static_cast<std::size_t>(p)];
        --left;
    }
    int moves = left;
    if ((!home || left > 0) && !besideExit) ++moves;
    if (!home && !free[static_cast<std::size_t>(at)]) moves = std::max(moves, 1);
    return moves + cracks(board, character, tied, spare);
}

int CoreEstimate::cracks(const CoreBoard& board, int character, const Squares& tied,
                         int spare) const {
    const CoreBoard::Piece& me = board.pieces[static_cast<std::size_t>(character)];
    const int at = CoreBoard::index(me.x, me.y);
    Squares open{};
    for (int i = 0; i < CoreBoard::SQUARES; ++i) {
        const SquareType kind = board.squares[static_cast<std::size_t>(i)].kind();
        open[static_cast<std::size_t>(i)] =
            kind != SquareType::NOTHING && kind != SquareType::BLACK_CLOUD &&
            (kind != SquareType::WHITE_CLOUD || ice_ || character == CoreBoard::VUZEVE);
    }
    int around[4];
    // The open squares beside one, and one of them other than `from`.
    const auto ways = [&](int square, int from) {
        int count = 0;
        int other = NONE;
        for (int n = neighbours(square, around) - 1; n >= 0; --n)
            if (open[static_cast<std::size_t>(around[n])]) {
                ++count;
                if (around[n] != from) other = around[n];
            }
        return std::pair{count, other};
    };
    // For each tied tile at the end of a lane: the squares behind it that react to the
    // character, up to the first fork or the one it stands on.
    std::array<int, CoreBoard::SQUARES> lanes{};
    int count = 0;
    for (int end = 0; end < CoreBoard::SQUARES; ++end) {
        if (!tied[static_cast<std::size_t>(end)] || end == at) continue;
        auto [degree, square] = ways(end, NONE);
        if (degree != 1) continue;
        int behind = end;
        int lane = 0;
        while (reacts(board.squares[static_cast<std::size_t>(square)], character)) {
            ++lane;
            const auto [forks, next] = ways(square, behind);
            if (square == at || forks != 2) break;
            behind = square;
            square = next;
        }
        if (lane > 0) lanes[static_cast<std::size_t>(count++)] = lane;
    }
    // The longest lanes are those whose end tiles may stay.
    std::sort(lanes.begin(), lanes.begin() + count);
    int moves = 0;
    for (int i = 0; i < count - spare; ++i)
        moves += lanes[static_cast<std::size_t>(i)];
    return moves;
}
