/*
 * Reads the nudges text into one string per level in a single pass, stopping at the first fault
 * with a message naming the line, counted from 1 with skipped lines included.
 */
#include "hints/Nudges.h"

#include <charconv>
#include <sstream>

NudgesParse parseNudges(const std::string& text, int levelCount) {
    NudgesParse result;
    result.nudges.assign(static_cast<std::size_t>(levelCount), "");
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.front() == '#') continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        int level = -1;
        // from_chars takes a leading minus but no plus, so "-1 x" reaches the range check while
        // "+1 x" or a number too large for int is a format error; exactly one space must follow,
        // and any further spaces stay in the nudge.
        const auto [end, fault] = std::from_chars(line.data(), line.data() + line.size(), level);
        const std::size_t textStart = static_cast<std::size_t>(end - line.data());
        if (fault != std::errc() || textStart >= line.size() || line[textStart] != ' ') {
            result.error = where + "not \"<level index> <nudge>\"";
            return result;
        }
        if (level < 0 || level >= levelCount) {
            result.error = where + "there is no level " + std::to_string(level);
            return result;
        }
        std::string& nudge = result.nudges[static_cast<std::size_t>(level)];
        // A filled slot means a duplicate, since storing an empty nudge always ends the parse.
        if (!nudge.empty()) {
            result.error = where + "level " + std::to_string(level) + " has a nudge already";
            return result;
        }
        nudge = line.substr(textStart + 1);
        if (nudge.empty()) {
            result.error = where + "the nudge is empty";
            return result;
        }
    }
    for (int level = 0; level < levelCount; ++level) {
        if (result.nudges[static_cast<std::size_t>(level)].empty()) {
            result.error = "level " + std::to_string(level) + " has no nudge";
            return result;
        }
    }
    return result;
}
