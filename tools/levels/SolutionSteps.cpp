/*
 * Replays a committed solution move by move on the rule core. For each step before the move is
 * played, it counts whether the moving character had exactly one board-changing move and, with a
 * graph, whether that board's pass share is below one half.
 */
#include "levels/SolutionSteps.h"

#include "solver/core/CoreRules.h"
#include "solver/core/CoreSearch.h"

namespace {

// The moves of one character that change the board.
int movesOf(CoreRules& rules, const CoreBoard& board, int character) {
    CoreMove candidates[CoreSearch::MAX_MOVES];
    // Every candidate of the character is tried on a copy; it counts only when it plays and the
    // hash changes, so a count of 1 makes the step forced.
    const int count = CoreSearch::candidateMoves(board, candidates);
    const uint64_t here = board.hash();
    int moving = 0;
    for (int m = 0; m < count; ++m) {
        if (candidates[m].character != character) continue;
        CoreBoard after = board;
        if (rules.play(after, candidates[m]) == CoreRules::Result::PLAYED && after.hash() != here)
            ++moving;
    }
    return moving;
}

}  // namespace

SolutionSteps SolutionSteps::measure(const CoreBoard& start, const std::vector<BoardMove>& solution,
                                     const StateGraph* graph, const GraphFigures* figures) {
    SolutionSteps steps;
    CoreBoard board = start;
    CoreRules rules;
    int hard = 0;
    for (const BoardMove& move : solution) {
        // A move left after the board is complete ends the replay with wins false.
        if (board.complete) return steps;
        steps.forced += movesOf(rules, board, move.character) == 1 ? 1 : 0;
        if (graph) {
            const uint32_t state = graph->find(board.hash());
            // A board missing from the graph also ends the replay, with hard left at -1.
            if (state == StateGraph::NONE) return steps;
            // figures is read whenever graph is given, so the two must come together.
            hard += figures->passShare(state) < 0.5 ? 1 : 0;
        }
        rules.play(board,
                   CoreMove{static_cast<int8_t>(move.character), static_cast<int8_t>(move.dx),
                            static_cast<int8_t>(move.dy), move.power});
    }
    // Sparks below three leave wins false even when the board is complete.
    steps.wins = board.complete && board.sparks == 3;
    if (graph) steps.hard = hard;
    return steps;
}
