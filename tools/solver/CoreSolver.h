#pragma once

#include <string>
#include <vector>

#include "solver/core/CoreSearch.h"
#include "world/BoardMove.h"
#include "world/BoardOutcome.h"
#include "world/HeadlessDriver.h"
#include "world/LevelRecord.h"

// The solver's search: the level built by the game's headless driver, read into the rule core,
// searched there, and the solve found played again through the game, move by move, before it is
// reported. A solve the game judges otherwise is not reported: the reason says so.
class CoreSolver {
  public:
    struct Result {
        bool found = false;
        // The best there is: every state was seen, or three sparks were found.
        bool proven = false;
        std::vector<BoardMove> moves;
        // As the game judged the replayed solve.
        BoardOutcome outcome;
        int64_t states = 0;
        int64_t movesPlayed = 0;
        double seconds = 0.0;
        // The limit that stopped the search, or empty.
        std::string limit;
        // False when the board does not fit the core (too many blocks); the error says why.
        bool fits = true;
        // Why there is no result to trust (the board does not fit the core, or the game replays
        // the solve differently), or empty.
        std::string error;
    };

    CoreSolver(HeadlessDriver& driver, CoreSearch::Limits limits)
        : driver_(driver), limits_(limits) {}
    Result solve(const LevelRecord& level);
    // The level built by the game and read into the core; false, with the reason, when it does
    // not fit.
    static bool startOf(HeadlessDriver& driver, const LevelRecord& level, CoreBoard& start,
                        std::string& error);

  private:
    HeadlessDriver& driver_;
    CoreSearch::Limits limits_;
};
