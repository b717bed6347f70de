#include "solver/Solver.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int MAX_SPARKS = 3;

double nowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

}  // namespace

Solver::Solver(HeadlessDriver& board, Limits limits) : board_(board), limits_(limits) {}

Solver::Result Solver::solve() {
    result_ = Result{};
    path_.clear();
    stopped_ = false;
    started_ = nowSeconds();
    seen_.clear();
    const BoardState start = board_.state();
    seen_.insert(start.hash());
    result_.states = 1;
    const BoardOutcome initial = board_.outcome();
    if (initial.solved) {
        result_.found = true;
        result_.outcome = initial;
    } else {
        search(0);
        board_.restore(start);
    }
    result_.proven = !stopped_ || result_.outcome.sparks == MAX_SPARKS;
    result_.seconds = nowSeconds() - started_;
    return result_;
}

std::vector<BoardMove> Solver::candidateMoves() const {
    static constexpr int DIRS[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    std::vector<BoardMove> moves;
    for (int character = 0; character < 3; ++character) {
        if (!board_.selectable(character)) continue;
        // Only the humans have an orb power, and only while they carry an orb.
        const bool power = character != 2 && board_.carriesOrb(character);
        for (const auto& dir : DIRS) {
            moves.push_back({character, dir[0], dir[1], false});
            if (power) moves.push_back({character, dir[0], dir[1], true});
        }
    }
    return moves;
}

bool Solver::outOfBudget() {
    if (result_.states >= limits_.maxStates || nowSeconds() - started_ >= limits_.maxSeconds)
        stopped_ = true;
    return stopped_;
}

void Solver::search(int depth) {
    if (depth >= limits_.maxDepth) {
        stopped_ = true;
        return;
    }
    const BoardState here = board_.state();
    const uint64_t hereKey = here.hash();
    const std::vector<BoardMove> moves = candidateMoves();
    bool dirty = false;
    for (const BoardMove& move : moves) {
        if (outOfBudget() || result_.outcome.sparks == MAX_SPARKS) return;
        if (dirty) board_.restore(here);
        ++result_.movesPlayed;
        const bool played = board_.play(move);
        const BoardState after = board_.state();
        const uint64_t key = after.hash();
        dirty = key != hereKey || !played;
        if (!played || !seen_.insert(key).second) continue;
        ++result_.states;
        path_.push_back(move);
        const BoardOutcome outcome = board_.outcome();
        if (outcome.solved) {
            if (!result_.found || outcome.sparks > result_.outcome.sparks) {
                result_.found = true;
                result_.outcome = outcome;
                result_.moves = path_;
            }
        } else {
            search(depth + 1);
            dirty = true;
        }
        path_.pop_back();
    }
}
