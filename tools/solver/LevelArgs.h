#pragma once

#include <string>

#include "world/LevelRecord.h"

// Builds a level record from the solver's command-line texts: board rows separated by "/" (top
// row first, at most ten letters each, in the board-row letters of the level list), orbs as
// "column,row" pairs separated by ";", blocks as "column,row[,bomb[,colour]]" separated by ";"
// (bomb 0 or 1, colour 0 brown, 1 blue, 2 both, 3 gray), and the special rule mode (0 to 7).
// Returns false with a reason when a text cannot be read.
bool levelFromRows(const std::string& rows, const std::string& orbs, const std::string& blocks,
                   int special, LevelRecord& level, std::string& error);

// The level code reader's own reason for refusing a code, or "" when it reads.
std::string levelCodeProblem(const std::string& code);
