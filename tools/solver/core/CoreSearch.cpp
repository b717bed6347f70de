#include "solver/core/CoreSearch.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <deque>

#include "solver/core/CoreBound.h"
#include "solver/core/CoreEstimate.h"

namespace {

// Moves between two looks at the clock.
constexpr int64_t CLOCK_EVERY = 4096;
constexpr uint32_t NO_PARENT = 0xffffffffU;
// Moves no board is met in: asking only whether a solve exists, a board met once is done with.
constexpr int NEVER_SOONER = 0xffff;

// Puts a board on a list of waiting ones: its record, then its packed state.
void append(std::vector<uint8_t>& list, uint32_t record, const CoreBoard& board,
            std::size_t stride) {
    const std::size_t end = list.size();
    list.resize(end + stride);
    std::memcpy(list.data() + end, &record, sizeof record);
    board.pack(list.data() + end + sizeof record);
}

// Reads back a board put on a list at `entry`, and returns its record.
uint32_t readBack(const uint8_t* entry, CoreBoard& board) {
    uint32_t record = 0;
    std::memcpy(&record, entry, sizeof record);
    board.unpack(entry + sizeof record);
    return record;
}

// Processor time, so that a search on a busy machine is given the same work as on an idle one.
double nowSeconds() {
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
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
    const int64_t bytes =
        static_cast<int64_t>(met_.bytes() + records_.size() * sizeof(Record) + frontierBytes);
    if (result_.states >= limits_.maxStates)
        result_.limit = "states";
    else if (bytes >= limits_.maxBytes)
        result_.limit = "memory";
    else if (result_.movesPlayed % CLOCK_EVERY == 0 &&
             nowSeconds() - started_ >= limits_.maxSeconds)
        result_.limit = "time";
    return !result_.limit.empty();
}

int CoreSearch::playAll(const CoreBoard& board, std::size_t waitingBytes) {
    CoreMove moves[MAX_MOVES];
    const int count = candidateMoves(board, moves);
    int moved = 0;
    for (int m = 0; m < count; ++m) {
        if (overLimit(waitingBytes)) return -1;
        Played& next = played_[static_cast<std::size_t>(moved)];
        next.board = board;
        ++result_.movesPlayed;
        if (rules_.play(next.board, moves[m]) != CoreRules::Result::PLAYED) continue;
        ++result_.movesMoving;
        next.move = moves[m];
        next.hash = next.board.hash();
        met_.prefetch(next.hash);
        ++moved;
    }
    return moved;
}

int CoreSearch::assess(const CoreBound& bound, Played& next, uint64_t& kept) const {
    kept = next.hash;
    if (next.board.complete || !limits_.bound) return CoreBound::ANY;
    const std::array<CoreBoard::Square, CoreBoard::SQUARES> squares = next.board.squares;
    const int possible = bound.assess(next.board);
    if (next.board.squares != squares) kept = next.board.hash();
    return possible;
}

std::vector<CoreMove> CoreSearch::pathTo(uint32_t record) const {
    std::vector<CoreMove> moves;
    for (uint32_t at = record; records_[at].parent != NO_PARENT; at = records_[at].parent)
        moves.push_back(CoreMove::unpack(records_[at].move));
    std::reverse(moves.begin(), moves.end());
    return moves;
}

void CoreSearch::keepSolve(const CoreBoard& solved, uint32_t record) {
    std::vector<CoreMove> moves = pathTo(record);
    if (result_.found && (solved.sparks < result_.sparks ||
                          (solved.sparks == result_.sparks && moves.size() >= fallback_.size())))
        return;
    result_.found = true;
    result_.sparks = solved.sparks;
    result_.tilesLeft = solved.numberOfTiles;
    fallback_ = std::move(moves);
}

CoreSearch::Result CoreSearch::solve(const CoreBoard& start) {
    result_ = Result{};
    fallback_.clear();
    started_ = nowSeconds();
    const CoreBound bound(start);
    const CoreEstimate estimate(start);
    bool proven = true;
    if (!limits_.bound || !bound.applies() || bound.tilesMayGrow()) {
        proven = search(start, bound, estimate, ANY_SPARKS, nullptr) != Outcome::LIMIT;
    } else {
        for (int sparks = RuleFacts::MAX_SPARKS; sparks > 0; --sparks) {
            const bool first = sparks == RuleFacts::MAX_SPARKS;
            std::vector<uint8_t> cut;
            const Outcome outcome = search(start, bound, estimate, sparks, first ? &cut : nullptr);
            proven = outcome != Outcome::LIMIT;
            if (outcome != Outcome::EXHAUSTED) break;
            if (first && !result_.found) {
                // A board without any solve is proven so in one go, not by two more searches
                // going over the same boards again.
                const Outcome any = anySolve(start, bound, cut);
                proven = any != Outcome::LIMIT;
                if (any != Outcome::FOUND) break;
            }
        }
    }
    result_.proven = proven;
    if (proven) result_.limit.clear();
    if (result_.found) result_.moves = fallback_;
    result_.seconds = nowSeconds() - started_;
    return result_;
}

// Boards are taken in order of least length, then of moves made. The estimate of the moves
// still needed may fall by more than one a move (a crack can join two patches), so a board may
// first be met by a longer path than its shortest: each board keeps the fewest moves it was met
// in, and one met again in fewer waits anew, its older copy passed over. Every board of a least
// length below the current one has then been taken with its fewest moves, so the first solve met
// is a shortest one.
CoreSearch::Outcome CoreSearch::search(const CoreBoard& start, const CoreBound& bound,
                                       const CoreEstimate& estimate, int sparks,
                                       std::vector<uint8_t>* cut) {
    met_.clear();
    records_.clear();
    records_.push_back({NO_PARENT, 0});
    met_.meet(start.hash(), 0);
    ++result_.states;
    const auto fewestStill = [&](const CoreBoard& board) {
        if (board.complete) return 0;
        return sparks == ANY_SPARKS ? 1 : estimate.movesToEarn(board, sparks);
    };

    // Each waiting board: its record, then its packed state, by least length (from the start's
    // on) and by moves made.
    const std::size_t packed = CoreBoard::packedSize(start.fixed.pieceCount);
    const std::size_t stride = sizeof(uint32_t) + packed;
    const auto depths = static_cast<std::size_t>(limits_.maxDepth) + 2;
    const int shortest = fewestStill(start);
    std::deque<Layers> lengths;
    lengths.emplace_back(depths);
    std::size_t waitingBytes = stride;
    append(lengths[0][0], 0, start, stride);

    bool metSooner = false;
    CoreBoard board = start;
    for (std::size_t length = 0; length < lengths.size(); ++length) {
        for (std::size_t depth = 0; depth < depths; ++depth) {
            const std::vector<uint8_t>& layer = lengths[length][depth];
            if (layer.empty()) continue;
            if (depth >= static_cast<std::size_t>(limits_.maxDepth)) {
                result_.limit = "depth";
                return Outcome::LIMIT;
            }
            result_.depth = std::max(result_.depth, static_cast<int>(depth) + 1);
            const int made = static_cast<int>(depth) + 1;
            for (std::size_t at = 0; at < layer.size(); at += stride) {
                const uint32_t parent = readBack(layer.data() + at, board);
                if (metSooner && met_.moves(board.hash()) < static_cast<int>(depth)) continue;
                const int count = playAll(board, waitingBytes);
                if (count < 0) return Outcome::LIMIT;
                for (int m = 0; m < count; ++m) {
                    CoreBoard& after = played_[static_cast<std::size_t>(m)].board;
                    // A board as it came out of a move, and as the bound leaves it: each is
                    // followed once for the fewest moves it is met in.
                    const uint64_t played = played_[static_cast<std::size_t>(m)].hash;
                    StateTable::Met met = met_.meet(played, made);
                    if (met == StateTable::Met::BEFORE) continue;
                    // A branch that cannot earn the sparks sought (or beat the best found, or
                    // solve at all) is not followed.
                    uint64_t kept = 0;
                    const int possible = assess(bound, played_[static_cast<std::size_t>(m)], kept);
                    if (kept != played) met = met_.meet(kept, made);
                    if (met == StateTable::Met::BEFORE) continue;
                    metSooner |= met == StateTable::Met::SOONER;
                    ++result_.states;
                    const int needed = sparks != ANY_SPARKS ? sparks
                                       : result_.found      ? result_.sparks + 1
                                                            : 0;
                    if (possible < needed) {
                        met_.meet(played, StateTable::SETTLED);
                        met_.meet(kept, StateTable::SETTLED);
                        if (cut != nullptr && possible > 0) {
                            append(*cut, static_cast<uint32_t>(records_.size()), after, stride);
                            records_.push_back(
                                {parent, played_[static_cast<std::size_t>(m)].move.pack()});
                            waitingBytes += stride;
                        }
                        continue;
                    }
                    const auto record = static_cast<uint32_t>(records_.size());
                    records_.push_back({parent, played_[static_cast<std::size_t>(m)].move.pack()});
                    if (after.complete) {
                        // A lesser solve is kept in case a limit ends the search first.
                        keepSolve(after, record);
                        const int enough = sparks == ANY_SPARKS ? RuleFacts::MAX_SPARKS : sparks;
                        if (after.sparks < enough) continue;
                        return Outcome::FOUND;
                    }
                    const int least = made + fewestStill(after);
                    const auto slot = static_cast<std::size_t>(std::max(least - shortest, 0));
                    while (lengths.size() <= slot)
                        lengths.emplace_back(depths);
                    append(lengths[std::max(slot, length)][depth + 1], record, after, stride);
                    waitingBytes += stride;
                }
            }
            waitingBytes -= layer.size();
            std::vector<uint8_t>().swap(lengths[length][depth]);
        }
        Layers().swap(lengths[length]);
    }
    return Outcome::EXHAUSTED;
}

CoreSearch::Outcome CoreSearch::anySolve(const CoreBoard& start, const CoreBound& bound,
                                         std::vector<uint8_t>& waiting) {
    const std::size_t stride = sizeof(uint32_t) + CoreBoard::packedSize(start.fixed.pieceCount);
    CoreBoard board = start;
    while (!waiting.empty()) {
        const std::size_t top = waiting.size() - stride;
        const uint32_t parent = readBack(waiting.data() + top, board);
        waiting.resize(top);
        const int count = playAll(board, waiting.size());
        if (count < 0) return Outcome::LIMIT;
        for (int m = 0; m < count; ++m) {
            Played& next = played_[static_cast<std::size_t>(m)];
            if (met_.meet(next.hash, NEVER_SOONER) == StateTable::Met::BEFORE) continue;
            uint64_t kept = 0;
            const int possible = assess(bound, next, kept);
            if (kept != next.hash && met_.meet(kept, NEVER_SOONER) == StateTable::Met::BEFORE)
                continue;
            ++result_.states;
            if (possible <= 0) continue;
            const auto record = static_cast<uint32_t>(records_.size());
            records_.push_back({parent, next.move.pack()});
            if (next.board.complete) {
                keepSolve(next.board, record);
                return Outcome::FOUND;
            }
            append(waiting, record, next.board, stride);
        }
    }
    return Outcome::EXHAUSTED;
}
