/*
 * Builds the text --help prints about the moves column and each designer's figure, with the
 * current graph limits and playout count written in.
 */
#include "levels/FigureNotes.h"

#include "solver/MoveList.h"

// maxBytes is shown in whole MiB by shifting right 20 bits, which rounds down: 268435456 bytes
// reads 256, and a limit under 1 MiB reads 0.
std::string figureNotes(const StateGraph::Limits& limits, int playouts) {
    // The wording restates what LevelReport and GraphFigures compute: "0 when it does not solve
    // the level" matches solutionSparks, and "shortest" appears only for a three-spark solution
    // with a known shortest count, so a change to either must be mirrored here.
    return "\n"
           "The moves column: the committed solution's moves and the sparks it earns (0 when it\n"
           "does not solve the level), then \"shortest\" when no three-spark solve is shorter, or\n"
           "\"shortest N\" with the moves of the shortest one; \"missing\" when the level has no\n"
           "solution file. A solution file that is not a move list of at least one move (not a\n"
           "regular file, over " +
           std::to_string(MOST_MOVE_LIST_BYTES) +
           " bytes, a bad line, no move) ends the report before\n"
           "its first row, with the file, the reason and status 2.\n"
           "\n"
           "The designer's figures (in --json: randomWin, deadShare, lostAfter, hardSteps,\n"
           "forcedSteps). A random player makes, from each settled board, one of the moves that\n"
           "change it (a character, a direction, and the power key where the character carries an\n"
           "orb; two such keys that end on the same board count twice), each as likely as the\n"
           "others, until the board is solved or no move changes it. A board is live while a\n"
           "three-spark solve can still be reached from it, and dead otherwise.\n"
           "  graph        the count of settled boards reachable from the start, on which the\n"
           "               figures are exact; where more than " +
           std::to_string(limits.maxStates) + " boards or " +
           std::to_string(limits.maxBytes >> 20) +
           " MiB\n"
           "               would be needed, \"sampled\": randomWin is then the share of " +
           std::to_string(playouts) +
           "\n"
           "               random playouts that earn three sparks, and deadShare, lostAfter and\n"
           "               hardSteps are \"-\".\n"
           "  randomWin    the chance that a random player earns three sparks.\n"
           "  deadShare    the share of dead boards among all reachable ones.\n"
           "  lostAfter    of the random players who do not earn three sparks, the median number\n"
           "               of the move that made their board dead (0: dead from the start; \"-\":\n"
           "               nobody is lost).\n"
           "  hardSteps    the steps of the committed solution that fewer than half of the random\n"
           "               players pass: of those who reach the board before the step, the share\n"
           "               whose next move leaves a live board is below one half.\n"
           "  forcedSteps  the steps of the committed solution whose character has no other move\n"
           "               that changes the board: a walk with no choice. A step where other\n"
           "               moves exist but lose is a choice, and counts towards hardSteps "
           "instead.\n";
}
