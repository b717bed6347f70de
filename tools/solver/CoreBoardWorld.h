#pragma once

#include <string>

#include "solver/core/CoreBoard.h"

class GameWorld;

// The game's board as it stands, read into a CoreBoard, or false with a reason when it does not
// fit.
bool coreBoardFromWorld(const GameWorld& world, bool finalLevel, bool noAscend, CoreBoard& board,
                        std::string& error);
