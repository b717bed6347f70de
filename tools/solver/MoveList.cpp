/*
 * Reads and writes the move-list format. parseMove splits a line into words and matches the
 * character, direction and optional power against fixed tables, without regard to case. The index
 * in NAMES becomes the move's character, and the direction row gives dx and dy. formatMove writes
 * a move back as the same words, so a parsed line formats and parses again to the same move.
 * parseMoveList skips blank and "#" lines, stops at the first bad line, and numbers its error from
 * 1.
 */
#include "solver/MoveList.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <sstream>
#include <string_view>

#include "solver/Quote.h"

namespace {

// A name's index is the character number stored in a move, and POWERS follows the same order.
constexpr std::array<std::string_view, 3> NAMES{"Vud", "Virovave", "Vuzeve"};
// The power word of each character; Vuzeve has none.
constexpr std::array<std::string_view, 3> POWERS{"jump", "diagonal", ""};

struct NamedDirection {
    std::string_view name;
    int dx;
    int dy;
};
// Up is dy −1, so rows count downward.
constexpr std::array<NamedDirection, 4> DIRECTIONS{{
    {"up", 0, -1},
    {"right", 1, 0},
    {"down", 0, 1},
    {"left", -1, 0},
}};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Both sides are lowered, so "VUD" and "vud" both match "Vud".
bool same(const std::string& word, std::string_view name) {
    return lower(word) == lower(std::string(name));
}

// Writes a message only when the caller passed somewhere to put it.
bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

std::optional<BoardMove> parseMove(const std::string& line, std::string* error) {
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;)
        parts.push_back(word);
    // A lone name, or four words such as "Vud up jump now", is refused.
    if (parts.size() < 2 || parts.size() > 3) {
        fail(error, "expected \"<character> <direction> [power]\": " + quote(line));
        return std::nullopt;
    }
    BoardMove move;
    const auto name = std::find_if(NAMES.begin(), NAMES.end(),
                                   [&](std::string_view n) { return same(parts[0], n); });
    if (name == NAMES.end()) {
        fail(error, "unknown character " + quote(parts[0]));
        return std::nullopt;
    }
    move.character = static_cast<int>(name - NAMES.begin());
    const auto direction = std::find_if(DIRECTIONS.begin(), DIRECTIONS.end(),
                                        [&](const auto& d) { return same(parts[1], d.name); });
    if (direction == DIRECTIONS.end()) {
        fail(error, "unknown direction " + quote(parts[1]));
        return std::nullopt;
    }
    move.dx = direction->dx;
    move.dy = direction->dy;
    if (parts.size() == 3) {
        // Vuzeve's power word is empty, so any third word after Vuzeve fails.
        const std::string_view power = POWERS[static_cast<std::size_t>(move.character)];
        if (power.empty() || !same(parts[2], power)) {
            fail(error, std::string(NAMES[static_cast<std::size_t>(move.character)]) +
                            " has no power " + quote(parts[2]));
            return std::nullopt;
        }
        move.power = true;
    }
    return move;
}

std::string formatMove(const BoardMove& move) {
    // A character outside 0 to 2 is clamped to a named one rather than reading past the tables; −1
    // shows as "Vud".
    const auto index = static_cast<std::size_t>(std::clamp(move.character, 0, 2));
    std::string line(NAMES[index]);
    // A dx, dy pair that matches no direction, such as 1, 1, adds no direction word.
    for (const auto& direction : DIRECTIONS) {
        if (direction.dx != move.dx || direction.dy != move.dy) continue;
        line += ' ';
        line += direction.name;
    }
    // A power flag on Vuzeve writes no word.
    if (move.power && !POWERS[index].empty()) {
        line += ' ';
        line += POWERS[index];
    }
    return line;
}

MoveListParse parseMoveList(const std::string& text) {
    MoveListParse result;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // A line of only blanks, tabs or carriage returns, or one whose first other character is
        // '#', is skipped. It is still counted, so error numbers match the file's lines.
        const auto start = line.find_first_not_of(" \t\r");
        if (start == std::string::npos || line[start] == '#') continue;
        std::string error;
        const auto move = parseMove(line, &error);
        if (!move) {
            // Moves read before the bad line stay in the result, but ok() is false.
            result.error = "line " + std::to_string(number) + ": " + error;
            return result;
        }
        result.moves.push_back(*move);
        // lines stays parallel to moves, one entry per move.
        result.lines.push_back(number);
    }
    return result;
}

std::string formatMoveList(const std::vector<BoardMove>& moves) {
    std::string text;
    for (const BoardMove& move : moves)
        text += formatMove(move) + "\n";
    return text;
}
