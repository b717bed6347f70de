#include "levels/SolutionFiles.h"

#include <cstdio>
#include <fstream>
#include <sstream>

std::string SolutionFiles::pathOf(int level) const {
    char name[16];
    std::snprintf(name, sizeof name, "%02d.txt", level);
    return folder_ + "/" + name;
}

std::optional<std::string> SolutionFiles::read(int level) const {
    std::ifstream file(pathOf(level));
    if (!file) return std::nullopt;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
