#pragma once

#include <string>

#include "world/LevelRecord.h"

// Builds a level record from the solver's command-line texts: board rows separated by "/" (top
// row first, in the board-row letters of the level list), orbs as "column,row" pairs separated
// by ";", blocks as "column,row[,bomb[,colour]]" separated by ";", and the special rule mode.
// Returns false with a reason when a text cannot be read.
bool levelFromRows(const std::string& rows, const std::string& orbs, const std::string& blocks,
                   int special, LevelRecord& level, std::string& error);
