#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "solver/core/CoreBoard.h"
#include "solver/core/CoreMove.h"
#include "solver/core/CoreRules.h"
#include "solver/core/StateTable.h"

// Searches a board on the rule core for the solve with the most sparks and, among those, the
// fewest moves: breadth first over settled moves, one board state at a time (states told apart by
// their hash), so the first solve found with a number of sparks is a shortest one. Three sparks
// end the search at once; otherwise it runs until every state is seen (the best is then proven)
// or a limit stops it.
class CoreSearch {
  public:
    struct Limits {
        int64_t maxStates = 40'000'000;
        double maxSeconds = 60.0;
        // The table of seen states, the path records and the boards waiting to be expanded.
        int64_t maxBytes = int64_t{2} << 30;
        int maxDepth = 400;
        // Cut off branches that cannot beat the best found (CoreBound); off only to check it.
        bool bound = true;
    };
    struct Result {
        bool found = false;
        // The best there is: every state was seen, or three sparks were found.
        bool proven = false;
        std::vector<CoreMove> moves;
        int sparks = 0;
        int tilesLeft = 0;
        int64_t states = 0;
        // Moves tried, and those of them that moved something (the rest only turned a character).
        int64_t movesPlayed = 0;
        int64_t movesMoving = 0;
        int depth = 0;
        double seconds = 0.0;
        // The limit that stopped the search ("states", "memory", "time", "depth"), or empty.
        std::string limit;
    };

    explicit CoreSearch(Limits limits) : limits_(limits) {}
    Result solve(const CoreBoard& start);

  private:
    struct Record {
        uint32_t parent;
        uint8_t move;
    };

    // The moves worth trying on a board: each character on it that may be chosen, four ways, and
    // four more with the power key while a human carries an orb.
    static int candidateMoves(const CoreBoard& board, CoreMove* moves);
    bool overLimit(std::size_t frontierBytes);
    std::vector<CoreMove> pathTo(uint32_t record) const;

    Limits limits_;
    Result result_;
    CoreRules rules_;
    // Boards as the moves left them, and as the bound leaves them (what no longer matters
    // cleared): the second decides what is new.
    StateTable played_;
    StateTable seen_;
    std::vector<Record> records_;
    double started_ = 0.0;
};
