#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "world/BoardMove.h"

// A committed solution as the recorder plays it: each line a move ("Vud right", "Vud up jump",
// "Virovave up diagonal"), and the Space presses that make the move's character current.
namespace solution_moves {

struct Move {
    BoardMove move;
    std::string text;  // the line as written, for messages
    int line = 0;      // from 1
};

// The moves, or the first bad line in `error`.
struct Solution {
    std::vector<Move> moves;
    std::string error;
};

Solution parse(const std::string& text);
// The solution file of a built-in level ("07.txt") in the folder, read as the level report reads
// it: a pipe, a device or an oversized file there is refused at once with its reason.
Solution ofLevel(int level, const std::filesystem::path& folder);

// The Space presses that make `target` current, each choosing the next character after the
// current one that may be chosen (`choosable` by index into the board's entities); -1, with the
// reason in *why, when no number of presses does.
int switchesTo(int current, int target, const std::vector<bool>& choosable, std::string* why);

const char* characterName(int character);

}  // namespace solution_moves
