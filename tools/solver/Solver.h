#pragma once

#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "world/BoardMove.h"
#include "world/BoardOutcome.h"
#include "world/BoardState.h"
#include "world/HeadlessDriver.h"

// Searches a board for the solve with the most sparks, then for the shortest move list that
// earns them, one settled move at a time through the headless driver.
//
// First depth first over settled states, each state once (told apart by its hash), until three
// sparks are found or every state is searched. A branch that reaches the depth limit ends there;
// the search goes on, but the best it reports is then no longer proven. Then iterative
// deepening for a shorter list with as many sparks, pruned by the fewest moves the board could
// still be solved in (MoveBound).
class Solver {
  public:
    struct Limits {
        int64_t maxStates = 2'000'000;
        double maxSeconds = 60.0;
        int maxDepth = 200;
    };
    struct Result {
        bool found = false;
        // Every state was searched (or three sparks were found): no solve earns more sparks.
        bool proven = false;
        // No shorter move list earns as many sparks.
        bool shortest = false;
        // Every list earning as many sparks has at least this many moves.
        int fewestMoves = 0;
        std::vector<BoardMove> moves;
        BoardOutcome outcome;
        // Settled states searched, in both parts of the search.
        int64_t states = 0;
        int64_t movesPlayed = 0;
        double seconds = 0.0;
        // When the search for the most sparks ended, before the shortening.
        double secondsToBest = 0.0;
    };

    Solver(HeadlessDriver& board, Limits limits);
    // Searches from the board as it stands and leaves it so.
    Result solve();

  private:
    void searchMostSparks(const BoardState& here, int depth);
    void shorten(const BoardState& start);
    bool searchWithin(const BoardState& here, int depth, int bound);
    // Plays a move from `here` (restoring it first when the board has moved on); true when the
    // board changed.
    bool tryMove(const BoardState& here, const BoardMove& move, bool& dirty);
    void record(const BoardOutcome& outcome);
    // Moves at the least from this board to a solve with `sparks` sparks.
    int movesNeeded(int sparks) const;
    bool outOfBudget();
    std::vector<BoardMove> candidateMoves() const;

    HeadlessDriver& board_;
    Limits limits_;
    Result result_;
    std::vector<BoardMove> path_;
    std::unordered_set<uint64_t> seen_;
    // The fewest moves each state was reached in, within one bound of the deepening.
    std::unordered_map<uint64_t, int> reachedIn_;
    bool stopped_ = false;
    bool depthCut_ = false;
    double started_ = 0.0;
};
