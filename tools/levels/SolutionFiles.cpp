#include "levels/SolutionFiles.h"

#include <cstdio>

#include "platform/RegularFile.h"
#include "solver/MoveList.h"

std::string SolutionFiles::pathOf(int level) const {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.txt", level);
    return folder_ + "/" + name;
}

std::optional<std::string> SolutionFiles::read(int level, std::string* why) const {
    platform::RegularFile::Outcome outcome = platform::RegularFile::Outcome::MISSING;
    std::string reason;
    std::optional<std::string> text =
        platform::RegularFile::read(pathOf(level), MOST_MOVE_LIST_BYTES, outcome, reason);
    if (!text && why)
        *why = outcome == platform::RegularFile::Outcome::MISSING ? "no such file" : reason;
    return text;
}
