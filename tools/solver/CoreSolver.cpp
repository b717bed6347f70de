/*
 * Runs the core search from a level's start and checks any solve by replaying it through the
 * game's headless driver. startOf builds the level and converts it. solve searches the converted
 * board, rebuilds the level and plays each found move. It reports a solve only when every move
 * settles and the game's outcome matches the search's tiles left and sparks.
 */
#include "solver/CoreSolver.h"

#include "solver/CoreBoardWorld.h"
#include "solver/MoveList.h"
#include "world/DynamicUtil.h"

bool CoreSolver::startOf(HeadlessDriver& driver, const LevelRecord& level, CoreBoard& start,
                         std::string& error) {
    // The conversion reads the world this build leaves in the driver.
    driver.build(level);
    // The final-level and no-ascend flags are read from the record and passed in beside the world.
    return coreBoardFromWorld(driver.world(), DynamicUtil::has(level, "finalLevel"),
                              DynamicUtil::isSet(level, "noAscend"), start, error);
}

CoreSolver::Result CoreSolver::solve(const LevelRecord& level) {
    Result result;
    CoreBoard start;
    if (!startOf(driver_, level, start, result.error)) {
        result.fits = false;
        return result;
    }
    // Search statistics are copied whether or not a solve was found.
    const CoreSearch::Result searched = CoreSearch(limits_).solve(start);
    result.proven = searched.proven;
    result.states = searched.states;
    result.movesPlayed = searched.movesPlayed;
    result.seconds = searched.seconds;
    result.limit = searched.limit;
    if (!searched.found) return result;

    // Rebuilt so the replay starts from the level's own start, not from wherever the driver was
    // left.
    driver_.build(level);
    for (const CoreMove& move : searched.moves) {
        const BoardMove played{move.character, move.dx, move.dy, move.power};
        std::string error;
        bool settled = false;
        try {
            // A board that never settles may come back as a NotSettled exception instead of a
            // false return; both become the error text.
            settled = driver_.play(played, &error);
        } catch (const HeadlessDriver::NotSettled& failure) {
            error = failure.what();
        }
        if (!settled) {
            // moves keeps the moves the game accepted before the refused one, and found stays
            // false.
            result.error =
                "the game refuses the found move \"" + formatMove(played) + "\": " + error;
            return result;
        }
        result.moves.push_back(played);
    }
    result.outcome = driver_.outcome();
    // The game must report the board solved, with the search's tiles left and sparks.
    const BoardOutcome expected{searched.tilesLeft, searched.sparks, true};
    if (!(result.outcome == expected)) {
        result.error = "the game judges the found solve otherwise (" +
                       std::to_string(result.outcome.sparks) + " sparks, " +
                       std::to_string(result.outcome.tilesLeft) + " tiles left, " +
                       (result.outcome.solved ? "solved" : "not solved") + ")";
        // On a mismatch no moves are returned.
        result.moves.clear();
        return result;
    }
    result.found = true;
    return result;
}
