/*
 * Wraps a HeadlessDriver so tests can build a level, play CoreMoves on it and read the world back
 * as a CoreBoard. Call build before read, because build records the finalLevel and noAscend flags
 * that read passes on.
 */
#include "tools/core/game/EngineBoard.h"

#include "solver/CoreBoardWorld.h"
#include "world/DynamicUtil.h"

void EngineBoard::build(const LevelRecord& level) {
    driver_.build(level);
    finalLevel_ = DynamicUtil::has(level, "finalLevel");
    noAscend_ = DynamicUtil::isSet(level, "noAscend");
}

bool EngineBoard::play(CoreMove move) {
    try {
        return driver_.play(BoardMove{move.character, move.dx, move.dy, move.power});
    } catch (const HeadlessDriver::NotSettled&) {
        return false;
    }
}

CoreBoard EngineBoard::read() {
    CoreBoard board;
    std::string error;
    // The conversion's success flag and error text are discarded. Sparks are then set from the
    // driver's outcome, narrowed to int8_t.
    coreBoardFromWorld(driver_.world(), finalLevel_, noAscend_, board, error);
    board.sparks = static_cast<int8_t>(driver_.outcome().sparks);
    return board;
}
