#include "SolutionMoves.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "solver/MoveList.h"

namespace solution_moves {

namespace {

constexpr std::array<const char*, 3> NAMES{"Vud", "Virovave", "Vuzeve"};

bool fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

const char* characterName(int character) {
    return character >= 0 && character < static_cast<int>(NAMES.size())
               ? NAMES[static_cast<std::size_t>(character)]
               : "no character";
}

Solution parse(const std::string& text) {
    Solution solution;
    const MoveListParse list = parseMoveList(text);
    if (!list.ok()) {
        solution.error = list.error;
        return solution;
    }
    for (std::size_t i = 0; i < list.moves.size(); ++i)
        solution.moves.push_back({list.moves[i], formatMove(list.moves[i]), list.lines[i]});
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
