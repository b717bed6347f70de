#pragma once

#include <optional>
#include <string>
#include <vector>

#include "levels/LevelReport.h"

// What wflevels is asked to do, read from its command line (see REPORT_USAGE): the report of the
// built-in levels from --from to --to, or the measures of one board given by --code or --rows.
struct ReportOptions {
    bool json = false;
    bool help = false;
    int from = 0;
    // The last level reported; none for the last in the list.
    std::optional<int> to;
    // The folder of the committed solutions when none is given.
    std::optional<std::string> solutions;
    // Given, even empty: a board is read, never taken for the built-in list.
    std::optional<std::string> code;
    std::optional<std::string> rows;
    std::string orbs;
    std::string blocks;
    std::optional<int> special;
    LevelReport::Settings settings;
};

extern const char* const REPORT_USAGE;

// Reads the arguments after the program's name into options, over the values they hold, for a
// list of levelCount levels; false with the reason for the first one that cannot be used.
bool readReportOptions(const std::vector<std::string>& args, int levelCount, ReportOptions& options,
                       std::string& error);
// The folder of the committed solutions can be read; false with the reason when it cannot.
bool checkSolutionsFolder(const std::string& folder, std::string& error);
