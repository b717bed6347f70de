#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "solver/MoveList.h"
#include "world/HeadlessDriver.h"

// Searches a board for the move list that ends in a solve with the most sparks, depth first,
// one settled move at a time, backtracking by restoring snapshots and skipping states already
// seen. Three sparks end the search at once: nothing beats them.
class Solver {
  public:
    struct Limits {
        int64_t maxStates = 2'000'000;
        double maxSeconds = 60.0;
        int maxDepth = 200;
    };
    struct Result {
        bool found = false;
        // Every state was searched (or three sparks were found): the result is the best there is.
        bool proven = false;
        std::vector<BoardMove> moves;
        BoardOutcome outcome;
        int64_t states = 0;
        int64_t movesPlayed = 0;
        double seconds = 0.0;
    };

    Solver(HeadlessDriver& board, Limits limits);
    // Searches from the board as it stands.
    Result solve();

  private:
    void search(int depth);
    bool outOfBudget();
    std::vector<BoardMove> candidateMoves() const;

    HeadlessDriver& board_;
    Limits limits_;
    Result result_;
    std::vector<BoardMove> path_;
    std::unordered_set<uint64_t> seen_;
    bool stopped_ = false;
    double started_ = 0.0;
};
