#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "world/BoardMove.h"

// The move-list format, one move a line:
//
//     <character> <direction> [<power>]
//
// character: "Vud", "Virovave" or "Vuzeve"; direction: "up", "right", "down" or "left"; power:
// the orb power of the character, "jump" for Vud and "diagonal" for Virovave (a diagonal step
// turns a quarter to the left of the direction: "Virovave up diagonal" goes up and left).
// Words are separated by blanks and read without regard to case. Blank lines and lines starting
// with "#" are skipped. Example:
//
//     # the first level
//     Vud up
//     Virovave down
//     Vud up jump

// Move lists are a few thousand bytes; a file anywhere near this is not one.
inline constexpr std::size_t MOST_MOVE_LIST_BYTES = 4 * 1024 * 1024;

// The error of the first bad line, or none.
struct MoveListParse {
    std::vector<BoardMove> moves;
    // The line of each move, from 1.
    std::vector<int> lines;
    std::string error;
    bool ok() const { return error.empty(); }
};

std::optional<BoardMove> parseMove(const std::string& line, std::string* error = nullptr);
std::string formatMove(const BoardMove& move);
MoveListParse parseMoveList(const std::string& text);
std::string formatMoveList(const std::vector<BoardMove>& moves);
