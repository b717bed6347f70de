#pragma once

#include <vector>

#include "levels/GraphFigures.h"
#include "levels/StateGraph.h"
#include "solver/core/CoreBoard.h"
#include "world/BoardMove.h"

// The committed solution's steps, played on the rule core from the start. A step is forced when
// its character has no other move that changes the board there: a walk with no choice. It is
// hard when fewer than half of all the moves from the board before it leave a live board, which
// only the graph of settled boards can tell.
struct SolutionSteps {
    // False when the solution does not earn three sparks on the core: its steps are not counted.
    bool wins = false;
    int forced = 0;
    // -1 without a graph.
    int hard = -1;

    static SolutionSteps measure(const CoreBoard& start, const std::vector<BoardMove>& solution,
                                 const StateGraph* graph, const GraphFigures* figures);
};
