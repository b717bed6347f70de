#include "solver/core/CoreSearch.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "solver/core/CoreBound.h"

namespace {

constexpr int MAX_SPARKS = 3;
constexpr int MAX_MOVES = CoreBoard::CHARACTERS * 8;
// Moves between two looks at the clock.
constexpr int64_t CLOCK_EVERY = 4096;
constexpr uint32_t NO_PARENT = 0xffffffffU;

double nowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

int CoreSearch::candidateMoves(const CoreBoard& board, CoreMove* moves) {
    int count = 0;
    for (int character = 0; character < CoreBoard::CHARACTERS; ++character) {
        const CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(character)];
        if (!piece.active || !piece.selectable) continue;
        const bool power = character != CoreBoard::VUZEVE && piece.orb;
        for (int direction = 0; direction < 4; ++direction) {
            moves[count++] = CoreMove::make(character, direction, false);
            if (power) moves[count++] = CoreMove::make(character, direction, true);
        }
    }
    return count;
}

bool CoreSearch::overLimit(std::size_t frontierBytes) {
    if (!result_.limit.empty()) return true;
    const int64_t bytes = static_cast<int64_t>(seen_.bytes() + played_.bytes() +
                                               records_.size() * sizeof(Record) + frontierBytes);
    if (result_.states >= limits_.maxStates)
        result_.limit = "states";
    else if (bytes >= limits_.maxBytes)
        result_.limit = "memory";
    else if (result_.movesPlayed % CLOCK_EVERY == 0 &&
             nowSeconds() - started_ >= limits_.maxSeconds)
        result_.limit = "time";
    return !result_.limit.empty();
}

std::vector<CoreMove> CoreSearch::pathTo(uint32_t record) const {
    std::vector<CoreMove> moves;
    for (uint32_t at = record; records_[at].parent != NO_PARENT; at = records_[at].parent)
        moves.push_back(CoreMove::unpack(records_[at].move));
    std::reverse(moves.begin(), moves.end());
    return moves;
}

CoreSearch::Result CoreSearch::solve(const CoreBoard& start) {
    result_ = Result{};
    started_ = nowSeconds();
    seen_.clear();
    played_.clear();
    records_.clear();
    records_.push_back({NO_PARENT, 0});
    seen_.insert(start.hash());
    result_.states = 1;

    // Each waiting board: its record, then its packed state.
    const std::size_t packed = CoreBoard::packedSize(start.fixed.pieceCount);
    const std::size_t stride = sizeof(uint32_t) + packed;
    std::vector<uint8_t> frontier(stride);
    std::vector<uint8_t> next;
    const uint32_t first = 0;
    std::memcpy(frontier.data(), &first, sizeof first);
    start.pack(frontier.data() + sizeof first);

    const CoreBound bound(start);
    uint32_t best = NO_PARENT;
    CoreBoard board = start;
    CoreBoard after = start;
    CoreMove moves[MAX_MOVES];
    bool exhausted = false;
    for (int depth = 0; !frontier.empty(); ++depth) {
        if (depth >= limits_.maxDepth) {
            result_.limit = "depth";
            break;
        }
        next.clear();
        for (std::size_t at = 0; at < frontier.size() && result_.limit.empty(); at += stride) {
            uint32_t parent = 0;
            std::memcpy(&parent, frontier.data() + at, sizeof parent);
            board.unpack(frontier.data() + at + sizeof parent);
            const int count = candidateMoves(board, moves);
            for (int m = 0; m < count; ++m) {
                if (overLimit(frontier.size() + next.size())) break;
                after = board;
                ++result_.movesPlayed;
                if (rules_.play(after, moves[m]) != CoreRules::Result::PLAYED) continue;
                ++result_.movesMoving;
                // A board met before as it came out of a move needs no second look.
                if (limits_.bound && !played_.insert(after.hash())) continue;
                // A branch that cannot beat the best found (or solve at all) is not followed.
                const int possible =
                    after.complete || !limits_.bound ? CoreBound::ANY : bound.assess(after);
                if (!seen_.insert(after.hash())) continue;
                ++result_.states;
                if (possible == CoreBound::NO_SOLVE ||
                    (result_.found && possible <= result_.sparks))
                    continue;
                const auto record = static_cast<uint32_t>(records_.size());
                records_.push_back({parent, moves[m].pack()});
                if (after.complete) {
                    if (after.sparks > result_.sparks || !result_.found) {
                        result_.found = true;
                        result_.sparks = after.sparks;
                        result_.tilesLeft = after.numberOfTiles;
                        best = record;
                    }
                    if (result_.sparks == MAX_SPARKS) break;
                    continue;
                }
                const std::size_t end = next.size();
                next.resize(end + stride);
                std::memcpy(next.data() + end, &record, sizeof record);
                after.pack(next.data() + end + sizeof record);
            }
            if (result_.found && result_.sparks == MAX_SPARKS) break;
        }
        result_.depth = depth + 1;
        if ((result_.found && result_.sparks == MAX_SPARKS) || !result_.limit.empty()) break;
        frontier.swap(next);
        exhausted = frontier.empty();
    }
    result_.proven = (result_.found && result_.sparks == MAX_SPARKS) || exhausted;
    if (result_.proven) result_.limit.clear();
    if (result_.found) result_.moves = pathTo(best);
    result_.seconds = nowSeconds() - started_;
    return result_;
}
