#include "SolutionMoves.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

namespace solution_moves {

namespace {

constexpr std::array<const char*, 3> NAMES{"Vud", "Virovave", "Vuzeve"};
// Each character's power word; Vuzeve has none.
constexpr std::array<std::string_view, 3> POWERS{"jump", "diagonal", ""};

struct Direction {
    std::string_view name;
    int dx;
    int dy;
};
constexpr std::array<Direction, 4> DIRECTIONS{{
    {"up", 0, -1},
    {"right", 1, 0},
    {"down", 0, 1},
    {"left", -1, 0},
}};

bool fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

bool parseLine(const std::string& line, BoardMove& move, std::string* why) {
    std::istringstream words(line);
    std::vector<std::string> parts;
    for (std::string word; words >> word;)
        parts.push_back(word);
    if (parts.size() < 2 || parts.size() > 3)
        return fail(why, "expected \"<character> <direction> [power]\"");
    move = BoardMove{};
    move.character = -1;
    for (std::size_t i = 0; i < NAMES.size(); ++i)
        if (parts[0] == NAMES[i]) move.character = static_cast<int>(i);
    if (move.character < 0) return fail(why, "no character is called \"" + parts[0] + "\"");
    bool known = false;
    for (const Direction& d : DIRECTIONS) {
        if (parts[1] != d.name) continue;
        move.dx = d.dx;
        move.dy = d.dy;
        known = true;
    }
    if (!known) return fail(why, "no direction is called \"" + parts[1] + "\"");
    if (parts.size() == 3) {
        const std::string_view power = POWERS[static_cast<std::size_t>(move.character)];
        if (power.empty() || parts[2] != power) {
            return fail(why, std::string(NAMES[static_cast<std::size_t>(move.character)]) +
                                 " has no power \"" + parts[2] + "\"");
        }
        move.power = true;
    }
    return true;
}

}  // namespace

const char* characterName(int character) {
    return character >= 0 && character < static_cast<int>(NAMES.size())
               ? NAMES[static_cast<std::size_t>(character)]
               : "no character";
}

Solution parse(const std::string& text) {
    Solution solution;
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.find_first_not_of(" \t") == std::string::npos || line[0] == '#') continue;
        BoardMove move;
        std::string why;
        if (!parseLine(line, move, &why)) {
            solution.moves.clear();
            solution.error = "line " + std::to_string(number) + " \"" + line + "\": " + why;
            return solution;
        }
        solution.moves.push_back({move, line, number});
    }
    if (solution.moves.empty()) solution.error = "it holds no move";
    return solution;
}

Solution ofLevel(int level, const std::filesystem::path& folder) {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.txt", level);
    const std::filesystem::path path = folder / name;
    std::ifstream file(path);
    if (!file) {
        Solution none;
        none.error = "there is no committed solution " + path.string();
        return none;
    }
    std::ostringstream text;
    text << file.rdbuf();
    Solution solution = parse(text.str());
    if (!solution.error.empty()) solution.error = path.string() + ": " + solution.error;
    return solution;
}

int switchesTo(int current, int target, const std::vector<bool>& choosable, std::string* why) {
    const int count = static_cast<int>(choosable.size());
    const auto may = [&](int i) { return i >= 0 && i < count && choosable[std::size_t(i)]; };
    if (target < 0 || target >= static_cast<int>(NAMES.size())) {
        fail(why, "no character is number " + std::to_string(target));
        return -1;
    }
    if (!may(target)) {
        fail(why, std::string(characterName(target)) + " cannot be chosen on the board now");
        return -1;
    }
    if (current < 0 || current >= count) {
        fail(why, "no character is current, so Space chooses none");
        return -1;
    }
    // Space walks the entities in order from the current one, wrapping, to the next that may be
    // chosen: the target, which may be, is always reached within one round.
    int presses = 0;
    for (int at = current; at != target; ++presses) {
        int offset = 1;
        while (!may((at + offset) % count))
            ++offset;
        at = (at + offset) % count;
    }
    return presses;
}

}  // namespace solution_moves
