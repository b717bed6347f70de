/*
 * Turns the solver's command-line texts into a level record, and asks the game's level code reader
 * why it refuses a code. levelFromRows splits the rows on "/" and checks each row's length and
 * letters. It then pads the board with rows of '.' to the full height and reads orbs and blocks as
 * ";"-separated entries of ","-separated whole numbers, each checked against its own range. Only
 * non-empty lists and a non-zero special mode go into the record. levelCodeProblem boots the
 * headless driver and takes the reason from the log lines the reader writes while it reads.
 */
#include "solver/LevelArgs.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "framework/Log.h"
#include "solver/Quote.h"
#include "world/Constants.h"
#include "world/GameWorld.h"
#include "world/HeadlessDriver.h"
#include "world/LevelCode.h"

namespace {

// The block colours: brown, blue, both and gray.
constexpr int LAST_BLOCK_COLOUR = Constants::COL_GRAY;

// An empty text gives no parts, so an absent orb or block list reads as none. getline keeps empty
// parts between separators ("a;;b" gives three parts) but drops an empty one after a trailing
// separator, so "1,2;" is one entry.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::istringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

// std::stoi skips leading blanks, takes a sign, and throws when there are no digits or the value
// is out of range. Comparing the characters used with the length refuses trailing text: "3x" fails
// while "3" gives 3.
bool readWhole(const std::string& text, int& value) {
    std::size_t used = 0;
    try {
        value = std::stoi(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size();
}

// "column,row" and the optional numbers after them, each a whole number within its range.
bool readEntry(const std::string& text, const std::vector<std::pair<int, int>>& ranges,
               nlohmann::json& entry) {
    // At least the column and row, and at most one number per range, so trailing optional numbers
    // may be left off. With the four block ranges, "2,3" and "2,3,1,0" both read, but "2,3,1,0,5"
    // does not.
    const std::vector<std::string> parts = split(text, ',');
    if (parts.size() < 2 || parts.size() > ranges.size()) return false;
    entry = nlohmann::json::array();
    for (std::size_t i = 0; i < parts.size(); ++i) {
        int value = 0;
        if (!readWhole(parts[i], value) || value < ranges[i].first || value > ranges[i].second)
            return false;
        entry.push_back(value);
    }
    return true;
}

bool readEntries(const std::string& text, const std::vector<std::pair<int, int>>& ranges,
                 const std::string& what, const std::string& form, nlohmann::json& list,
                 std::string& error) {
    // Stops at the first bad entry and names it with the expected form. An empty part, as in
    // "a;;b", has fewer than two numbers and fails.
    list = nlohmann::json::array();
    for (const std::string& part : split(text, ';')) {
        nlohmann::json entry;
        if (!readEntry(part, ranges, entry)) {
            error = "bad " + what + " " + quote(part) + ": " + form;
            return false;
        }
        list.push_back(entry);
    }
    return true;
}

// Only checks the rows; a row shorter than the board width is accepted as it is. Row and column
// numbers in messages count from 1.
bool checkRows(const std::vector<std::string>& rows, std::string& error) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::string& text = rows[row];
        const std::string name = "row " + std::to_string(row + 1);
        if (text.size() > static_cast<std::size_t>(Constants::BOARDW)) {
            error = name + " " + quote(text) + " is longer than " +
                    std::to_string(Constants::BOARDW) + " squares";
            return false;
        }
        for (std::size_t column = 0; column < text.size(); ++column) {
            if (GameWorld::isBoardRowLetter(text[column])) continue;
            error = name + " " + quote(text) + " has an unknown letter '" +
                    shown(std::string_view(text).substr(column, 1)) + "' in column " +
                    std::to_string(column + 1);
            return false;
        }
    }
    return true;
}

}  // namespace

bool levelFromRows(const std::string& rows, const std::string& orbs, const std::string& blocks,
                   int special, LevelRecord& level, std::string& error) {
    std::vector<std::string> board = split(rows, '/');
    if (board.empty() || board.size() > static_cast<std::size_t>(Constants::BOARDH)) {
        error = "the board needs 1 to 7 rows separated by \"/\"";
        return false;
    }
    if (!checkRows(board, error)) return false;
    // Rows are added below the given ones up to the board height, each a full width of '.'. This
    // runs after checkRows, so the filler is never reported as a bad row.
    board.resize(Constants::BOARDH, std::string(Constants::BOARDW, '.'));
    if (special < 0 || special > Constants::SPECMODE_MAX) {
        error = "the special mode is a whole number from 0 to 7";
        return false;
    }
    const std::pair<int, int> column{0, Constants::BOARDW - 1};
    const std::pair<int, int> row{0, Constants::BOARDH - 1};
    nlohmann::json orbList;
    nlohmann::json blockList;
    // An orb takes exactly two ranges, so a third number in an orb entry fails.
    if (!readEntries(orbs, {column, row}, "orb", "an orb is column 0-9,row 0-6", orbList, error))
        return false;
    // A block adds an optional bomb flag (0 or 1) and then an optional colour from 0 to
    // LAST_BLOCK_COLOUR.
    if (!readEntries(blocks, {column, row, {0, 1}, {0, LAST_BLOCK_COLOUR}}, "block",
                     "a block is column 0-9,row 0-6[,bomb 0-1[,colour 0-3]]", blockList, error))
        return false;
    // The caller's record is written only after every text has been read, so on any failure it is
    // left untouched.
    level = LevelRecord::object();
    level["board"] = board;
    if (!orbList.empty()) level["powerPellets"] = orbList;
    if (!blockList.empty()) level["crystals"] = blockList;
    if (special != 0) level["special"] = special;
    return true;
}

std::string levelCodeProblem(const std::string& code) {
    HeadlessDriver::boot();
    velm::Log& log = velm::Log::getInstance();
    // Logging is forced on for the read, so a reason is caught even when the tool runs muted; the
    // earlier setting is put back after. mark is the first log line the read can add.
    const bool muted = log.skipLogging;
    log.skipLogging = false;
    const int mark = log.numLines();
    const LevelCodeResult result = LevelCode::read(code);
    std::string reason;
    for (int i = mark; i < log.numLines(); ++i) {
        const std::string& line = log.lines()[static_cast<std::size_t>(i)];
        // Only lines starting with "### " carry a reason, and the last such line wins. An "error,
        // " prefix is cut, so "### error, X" gives "X".
        if (line.rfind("### ", 0) != 0) continue;
        reason = line.substr(4);
        if (reason.rfind("error, ", 0) == 0) reason = reason.substr(7);
    }
    log.skipLogging = muted;
    // A reason logged for a code that still reads is dropped. A refused code that logged no reason
    // gets a general message.
    if (result.ok()) return "";
    return reason.empty() ? "it cannot be read" : reason;
}
