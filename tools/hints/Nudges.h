#pragma once

#include <string>
#include <vector>

// The written nudges of the hints page, one a level: a line "<level index> <text>", the index
// counted from 0 as the solutions' files are. Blank lines and lines starting with "#" are skipped.
struct NudgesParse {
    std::vector<std::string> nudges;
    // The first fault found (a line that names no level of the list, a level named twice or not
    // at all), or empty.
    std::string error;
    bool ok() const { return error.empty(); }
};

NudgesParse parseNudges(const std::string& text, int levelCount);
