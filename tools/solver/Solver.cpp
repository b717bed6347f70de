/*
 * Runs the two-part search on the headless driver's board. solve saves the starting state and runs
 * searchMostSparks, which plays every candidate move from a node, keeps each new settled child,
 * and then descends into them; the best solve goes into result_. The MoveBound figure then seeds
 * shorten, which calls searchWithin with growing bounds until it finds a shorter list or reaches
 * the best list's length. Both parts share one board and restore a saved state before each further
 * move from a node. Both count against the same state and time limits, and the board is put back
 * to the start after each part.
 */
#include "solver/Solver.h"

#include <algorithm>
#include <chrono>

#include "solver/MoveBound.h"
#include "world/Constants.h"
#include "world/GameEntityPlayer.h"

namespace {

// A steady clock, so changes to the system time cannot stretch or cut the time limit.
double nowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

Solver::Solver(HeadlessDriver& board, Limits limits) : board_(board), limits_(limits) {}

Solver::Result Solver::solve() {
    result_ = Result{};
    path_.clear();
    seen_.clear();
    stopped_ = depthCut_ = false;
    started_ = nowSeconds();
    const BoardState start = board_.state();
    // The start is marked seen, so no move leading back to it is searched again.
    seen_.insert(start.hash());
    result_.states = 1;
    const BoardOutcome initial = board_.outcome();
    // A board already solved needs no moves, so it is proven and shortest at once.
    if (initial.solved) {
        result_.found = result_.proven = result_.shortest = true;
        result_.outcome = initial;
        result_.secondsToBest = nowSeconds() - started_;
    } else {
        searchMostSparks(start, 0);
        board_.restore(start);
        // The most sparks is proven even after a stop, since no solve can earn more. Any other
        // best is proven only if the search was neither stopped nor cut at the depth limit.
        result_.proven =
            (!stopped_ && !depthCut_) || result_.outcome.sparks == Constants::MAX_SPARKS;
        result_.secondsToBest = nowSeconds() - started_;
        // Read from the start board, which was restored just before. With no solve found,
        // outcome.sparks is still 0.
        result_.fewestMoves = movesNeeded(result_.outcome.sparks);
        shorten(start);
        board_.restore(start);
    }
    result_.seconds = nowSeconds() - started_;
    return result_;
}

std::vector<BoardMove> Solver::candidateMoves() const {
    static constexpr int DIRS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    std::vector<BoardMove> moves;
    for (int character = 0; character < 3; ++character) {
        if (!board_.selectable(character)) continue;
        // Only the humans have an orb power, and only while they carry an orb.
        const bool power = character != GameEntityPlayer::VUZEVE && board_.carriesOrb(character);
        for (const auto& dir : DIRS) {
            moves.push_back({character, dir[0], dir[1], false});
            if (power) moves.push_back({character, dir[0], dir[1], true});
        }
    }
    return moves;
}

// Once set, stopped_ stays set until the next solve, so every level of the recursion unwinds.
bool Solver::outOfBudget() {
    if (result_.states >= limits_.maxStates || nowSeconds() - started_ >= limits_.maxSeconds)
        stopped_ = true;
    return stopped_;
}

// dirty means the board has left `here`. The first move from a node plays on the board the caller
// restored, and later moves restore first. A move that fails or leaves the board unchanged is
// dropped.
bool Solver::tryMove(const BoardState& here, const BoardMove& move, bool& dirty) {
    if (dirty) {
        board_.restore(here);
        dirty = false;
    }
    ++result_.movesPlayed;
    if (!board_.play(move) || !board_.moved()) return false;
    dirty = true;
    return true;
}

void Solver::record(const BoardOutcome& outcome) {
    // Example: with 2 sparks found in 12 moves, a 2-spark solve with a 10-move path replaces it,
    // while a 1-spark solve in 5 moves does not.
    const bool better =
        !result_.found || outcome.sparks > result_.outcome.sparks ||
        (outcome.sparks == result_.outcome.sparks && path_.size() < result_.moves.size());
    if (!better) return;
    result_.found = true;
    result_.outcome = outcome;
    result_.moves = path_;
}

void Solver::searchMostSparks(const BoardState& here, int depth) {
    struct Child {
        BoardMove move;
        BoardState state;
        BoardOutcome outcome;
    };
    // Children are collected before descending so they can be ordered. Each saved state lets the
    // search restore a child instead of replaying the move.
    std::vector<Child> children;
    bool dirty = false;
    for (const BoardMove& move : candidateMoves()) {
        if (outOfBudget()) return;
        if (!tryMove(here, move, dirty)) continue;
        BoardState after = board_.state();
        // seen_ spans the whole first part, so a state reached first along a long path is not
        // searched again from a shorter one. The list found here may therefore be longer than
        // needed, and shorten looks for a shorter one.
        if (!seen_.insert(after.hash()).second) continue;
        ++result_.states;
        children.push_back({move, std::move(after), board_.outcome()});
    }
    // Moves that break a tile first: a list that wastes no move is found early.
    std::stable_sort(children.begin(), children.end(), [](const Child& a, const Child& b) {
        return a.outcome.tilesLeft < b.outcome.tilesLeft;
    });
    for (const Child& child : children) {
        if (outOfBudget() || result_.outcome.sparks == Constants::MAX_SPARKS) return;
        path_.push_back(child.move);
        if (child.outcome.solved) {
            record(child.outcome);
        } else if (depth + 1 >= limits_.maxDepth) {
            depthCut_ = true;
        } else {
            // The board still holds the last child played, not this one, so it must be restored.
            board_.restore(child.state);
            searchMostSparks(child.state, depth + 1);
        }
        path_.pop_back();
    }
}

int Solver::movesNeeded(int sparks) const {
    return MoveBound::movesToSolve(board_.world(), sparks);
}

void Solver::shorten(const BoardState& start) {
    // With no solve there is nothing to shorten; after a stop, shortest stays false.
    if (!result_.found || stopped_) return;
    const int found = static_cast<int>(result_.moves.size());
    // Example: found list 9 moves, lower bound 6. Bounds 6, 7 and 8 are tried in turn; a list
    // found within 7 ends the loop. If none is found, the 9-move list is the shortest. reachedIn_
    // is cleared for each bound because depths only compare within one bound.
    for (int bound = result_.fewestMoves; bound < found; ++bound) {
        result_.fewestMoves = bound;
        reachedIn_.clear();
        path_.clear();
        const bool shorter = searchWithin(start, 0, bound);
        board_.restore(start);
        if (shorter) break;
        // On a stop, fewestMoves keeps the bound being tried. That holds as a lower bound, since
        // every smaller bound was searched in full or came from MoveBound.
        if (stopped_) return;
    }
    result_.shortest = true;
    result_.fewestMoves = static_cast<int>(result_.moves.size());
}

bool Solver::searchWithin(const BoardState& here, int depth, int bound) {
    const int target = result_.outcome.sparks;
    bool dirty = false;
    for (const BoardMove& move : candidateMoves()) {
        if (outOfBudget()) return false;
        if (!tryMove(here, move, dirty)) continue;
        ++result_.states;
        const int reached = depth + 1;
        const BoardOutcome outcome = board_.outcome();
        if (outcome.solved) {
            // A solve with fewer sparks is no answer here and is not searched past.
            if (outcome.sparks < target) continue;
            path_.push_back(move);
            result_.moves = path_;
            result_.outcome = outcome;
            return true;
        }
        // The board now holds the state after the move, so the bound is measured from there.
        // Example: bound 8, reached 5, 4 still needed gives 9 > 8, so the move is pruned.
        if (reached + movesNeeded(target) > bound) continue;
        const BoardState after = board_.state();
        // A state is searched again only when reached in fewer moves than before within this
        // bound, because it then has more moves left.
        const auto [known, first] = reachedIn_.try_emplace(after.hash(), reached);
        if (!first) {
            if (known->second <= reached) continue;
            known->second = reached;
        }
        path_.push_back(move);
        // On success path_ has already been copied into the result, so the recursion returns
        // without popping it.
        if (searchWithin(after, reached, bound)) return true;
        path_.pop_back();
    }
    return false;
}
