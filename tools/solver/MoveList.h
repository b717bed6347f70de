#pragma once

#include <optional>
#include <string>
#include <vector>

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
struct Move {
    int character = 0;
    int dx = 0;
    int dy = 0;
    bool power = false;

    bool operator==(const Move&) const = default;
};

// The error of the first bad line, or none.
struct MoveListParse {
    std::vector<Move> moves;
    std::string error;
    bool ok() const { return error.empty(); }
};

std::optional<Move> parseMove(const std::string& line, std::string* error = nullptr);
std::string formatMove(const Move& move);
MoveListParse parseMoveList(const std::string& text);
std::string formatMoveList(const std::vector<Move>& moves);
