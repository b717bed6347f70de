#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "solver/core/CoreBoard.h"
#include "solver/core/CoreMove.h"
#include "solver/core/CoreRules.h"
#include "solver/core/StateTable.h"

class CoreBound;
class CoreEstimate;

// Searches a board on the rule core for the solve with the most sparks and, among those, the
// fewest moves, over settled moves, one board state at a time (states told apart by their hash).
// It runs until a best is proven or a limit stops it.
//
// Boards are taken in order of the least length of a solve through them (the moves made plus the
// fewest still needed), then of the moves made, so the first solve found is a shortest one. Where
// CoreBound holds and the count of tiles can only fall, it asks for three sparks first, then two,
// then one, following only boards that can still earn them, with the fewest moves still needed
// from CoreEstimate. Elsewhere the fewest moves still needed are taken as one, which makes it
// breadth first. When the three-spark search runs dry without meeting any solve, whether a solve
// is left at all is asked next, going on from where it stopped: a board without one is then
// proven without the two- and one-spark searches going over the same boards again.
class CoreSearch {
  public:
    struct Limits {
        int64_t maxStates = 40'000'000;
        // Seconds of processor time.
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

    // Each character, four ways with and without the power key.
    static constexpr int MAX_MOVES = CoreBoard::CHARACTERS * 8;

    explicit CoreSearch(Limits limits) : limits_(limits) {}
    Result solve(const CoreBoard& start);
    // The moves worth trying on a board: each character on it that may be chosen, four ways, and
    // four more with the power key while a human carries an orb.
    static int candidateMoves(const CoreBoard& board, CoreMove* moves);

  private:
    struct Record {
        uint32_t parent;
        uint8_t move;
    };
    // How a search for a number of sparks ended.
    enum class Outcome { FOUND, EXHAUSTED, LIMIT };
    // Wanting the most sparks there are, whatever they are.
    static constexpr int ANY_SPARKS = 0;
    // A move played on the board being expanded, and what it left.
    struct Played {
        CoreBoard board;
        uint64_t hash = 0;
        CoreMove move;
    };
    // Boards waiting to be expanded, one list for each number of moves made.
    using Layers = std::vector<std::vector<uint8_t>>;

    // Searches for a shortest solve of at least `sparks` sparks, or with ANY_SPARKS of the most.
    // With `cut` it keeps there the boards it cut off that might still be solved at all, each
    // with its record, for anySolve.
    Outcome search(const CoreBoard& start, const CoreBound& bound, const CoreEstimate& estimate,
                   int sparks, std::vector<uint8_t>* cut);
    // Whether any solve is left, after a search that met none ran dry leaving the boards it cut
    // in `waiting` and its table as it was: depth first from those boards, each board once.
    Outcome anySolve(const CoreBoard& start, const CoreBound& bound, std::vector<uint8_t>& waiting);
    void keepSolve(const CoreBoard& solved, uint32_t record);

    // Plays them all, keeping in played_ those that moved something, and has the table fetch
    // each one's slot ahead while the rest are played; how many, or -1 when a limit is reached.
    int playAll(const CoreBoard& board, std::size_t waitingBytes);
    bool overLimit(std::size_t frontierBytes);
    // The most sparks a move's board can still earn (CoreBound::assess), with `kept` set to the
    // hash of the board as the bound leaves it: the board's own hash unless the bound cleared
    // some of it.
    int assess(const CoreBound& bound, Played& next, uint64_t& kept) const;
    std::vector<CoreMove> pathTo(uint32_t record) const;

    Limits limits_;
    Result result_;
    CoreRules rules_;
    // Boards as the moves left them, and as the bound leaves them (what no longer matters
    // cleared), with the fewest moves each was met in.
    StateTable met_;
    std::vector<Record> records_;
    std::array<Played, MAX_MOVES> played_;
    // The best solve seen, for when a limit ends the search before one is proven.
    std::vector<CoreMove> fallback_;
    double started_ = 0.0;
};
