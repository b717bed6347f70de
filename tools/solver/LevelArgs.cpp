#include "solver/LevelArgs.h"

#include <sstream>
#include <vector>

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

// Reads "a,b[,c[,d]]" into 2 to `most` whole numbers.
bool readNumbers(const std::string& text, std::size_t most, nlohmann::json& entry) {
    const std::vector<std::string> parts = split(text, ',');
    if (parts.size() < 2 || parts.size() > most) return false;
    entry = nlohmann::json::array();
    for (const std::string& part : parts) {
        std::size_t used = 0;
        int value = 0;
        try {
            value = std::stoi(part, &used);
        } catch (const std::exception&) {
            return false;
        }
        if (used != part.size()) return false;
        entry.push_back(value);
    }
    return true;
}

bool onBoard(const nlohmann::json& entry) {
    const int column = entry[0].get<int>();
    const int row = entry[1].get<int>();
    return column >= 0 && column < 10 && row >= 0 && row < 7;
}

bool readPositions(const std::string& text, std::size_t most, const std::string& what,
                   nlohmann::json& list, std::string& error) {
    list = nlohmann::json::array();
    for (const std::string& part : split(text, ';')) {
        nlohmann::json entry;
        if (!readNumbers(part, most, entry) || !onBoard(entry)) {
            error = "bad " + what + " \"" + part + "\"";
            return false;
        }
        list.push_back(entry);
    }
    return true;
}

}  // namespace

bool levelFromRows(const std::string& rows, const std::string& orbs, const std::string& blocks,
                   int special, LevelRecord& level, std::string& error) {
    std::vector<std::string> board = split(rows, '/');
    if (board.empty() || board.size() > 7) {
        error = "the board needs 1 to 7 rows separated by \"/\"";
        return false;
    }
    board.resize(7, "..........");
    if (special < 0 || special > 7) {
        error = "the special mode is 0 to 7";
        return false;
    }
    nlohmann::json orbList;
    nlohmann::json blockList;
    if (!readPositions(orbs, 2, "orb", orbList, error)) return false;
    if (!readPositions(blocks, 4, "block", blockList, error)) return false;
    level = LevelRecord::object();
    level["board"] = board;
    if (!orbList.empty()) level["powerPellets"] = orbList;
    if (!blockList.empty()) level["crystals"] = blockList;
    if (special != 0) level["special"] = special;
    return true;
}
