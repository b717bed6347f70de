// wflevels: the level report. One table row per built-in level (form, characters, tiles, the
// committed solution, what the solver proves and how a random player fares), or with --json one
// JSON object a line per level for other tools. --rows/--code measure a single board instead.
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "levels/FigureNotes.h"
#include "levels/JsonLine.h"
#include "levels/LevelReport.h"
#include "levels/LevelsWF2.h"
#include "levels/ReportOptions.h"
#include "levels/SolutionFiles.h"
#include "platform/StandardOutput.h"
#include "solver/LevelArgs.h"
#include "solver/Quote.h"

namespace {

// Per board: the core's state cap, met within seconds, and processor time as a last resort.
constexpr int64_t CORE_STATES = 5'000'000;
constexpr double CORE_SECONDS = 60.0;
// The game's own search is far slower a state; it only takes boards the core does not.
constexpr int64_t GAME_STATES = 1'000'000;

std::string about() {
    return "\nThe solver column: the most sparks there are (\"proven\"; \"worse\" when the "
           "committed\n"
           "solution earns more), the best found when a limit stopped the search (\"limit\"),\n"
           "\"none\" found within the limits, or \"proven none\". The search runs on the rule "
           "core\n"
           "and every solve it finds is replayed through the game; the states column then counts\n"
           "the core's board states. A board the core does not take is searched by the game's own\n"
           "search (\"game's search\" in the row), whose states are the game's.\n"
           "Limits per board: " +
           std::to_string(CORE_STATES) + " states and " +
           std::to_string(static_cast<int>(CORE_SECONDS)) + " s of processor time on the core,\n" +
           std::to_string(GAME_STATES) + " states on the game's search; --max-states sets both.\n";
}

enum Status { DONE = 0, NOT_WRITTEN = 1, BAD_INPUT = 2 };

// A line of --json. A code from outside may hold bytes that are not UTF-8, which JSON cannot
// carry: they are written as U+FFFD, so that the line stays JSON. Its controls are escapes.
void printLine(const nlohmann::json& line) {
    std::cout << escapeDeleteAndC1(
                     line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))
              << "\n";
}

int measureOne(const ReportOptions& options) {
    LevelRecord level;
    std::string error;
    if (options.code) {
        const std::string problem = levelCodeProblem(*options.code);
        if (!problem.empty()) {
            std::cerr << "wflevels: the level code cannot be read: " << problem << "\n";
            return BAD_INPUT;
        }
        level = LevelRecord{{"levelSerialized", *options.code}};
    } else if (!levelFromRows(options.rows.value_or(""), options.orbs, options.blocks,
                              options.special.value_or(0), level, error)) {
        std::cerr << "wflevels: " << error << "\n";
        return BAD_INPUT;
    }
    HeadlessDriver board;
    board.build(level);
    if (!board.hasCharacters()) {
        std::cerr << "wflevels: the board has no character that can be played\n";
        return BAD_INPUT;
    }
    LevelReport report(board, options.settings);
    const LevelRow row = report.measure(0, level, {});
    if (options.json) {
        nlohmann::json line = LevelReport::json(0, level, {});
        LevelReport::addFigures(line, row);
        printLine(line);
    } else {
        std::cout << LevelReport::header() << LevelReport::format(row);
    }
    return DONE;
}

int reportList(const ReportOptions& options) {
    const LevelsWF2 levels;
    const std::string folder =
        options.solutions.value_or(std::string(WF_SOURCE_DIR) + "/src/levels/solutions");
    if (std::string error; !checkSolutionsFolder(folder, error)) {
        std::cerr << "wflevels: " << error << "\n";
        return BAD_INPUT;
    }
    const SolutionFiles solutions(folder);
    const int last = options.to.value_or(levels.numberOfLevels() - 1);
    // All read before the first row, which takes a while: a file that cannot be used ends the
    // report at once instead of standing in it as a level without a solution.
    std::vector<std::optional<std::vector<BoardMove>>> committed;
    for (int i = options.from; i <= last; ++i) {
        std::string why;
        bool missing = false;
        committed.push_back(solutions.moves(i, why, &missing));
        if (committed.back() || missing) continue;
        std::cerr << "wflevels: " << shown(solutions.pathOf(i)) << ": no readable solution: " << why
                  << "\n";
        return BAD_INPUT;
    }
    HeadlessDriver board;
    LevelReport report(board, options.settings);
    // Each row takes a while: output that no longer reaches anyone ends the report at once.
    if (!options.json) std::cout << LevelReport::header();
    if (!platform::standardOutputWritten("wflevels")) return NOT_WRITTEN;
    for (int i = options.from; i <= last; ++i) {
        const LevelRecord& level = *levels.level(i);
        const std::optional<std::vector<BoardMove>>& solution =
            committed[static_cast<std::size_t>(i - options.from)];
        const LevelRow row = report.measure(i, level, solution);
        if (options.json) {
            nlohmann::json line =
                LevelReport::json(i, level, solution.value_or(std::vector<BoardMove>{}));
            LevelReport::addFigures(line, row);
            printLine(line);
        } else {
            std::cout << LevelReport::format(row);
        }
        if (!platform::standardOutputWritten("wflevels")) return NOT_WRITTEN;
    }
    return DONE;
}

int run(int argc, char** argv) {
    ReportOptions options;
    // State caps rather than a clock, so that the report reads the same on every machine; the
    // core's processor time only stops a board that runs far slower than its cap.
    options.settings.coreLimits.maxStates = CORE_STATES;
    options.settings.coreLimits.maxSeconds = CORE_SECONDS;
    options.settings.gameLimits.maxStates = GAME_STATES;
    options.settings.gameLimits.maxSeconds = 1e9;
    std::string error;
    if (!readReportOptions(std::vector<std::string>(argv + 1, argv + argc),
                           LevelsWF2().numberOfLevels(), options, error)) {
        std::cerr << "wflevels: " << error << "\n" << REPORT_USAGE;
        return BAD_INPUT;
    }
    if (options.help) {
        std::cout << REPORT_USAGE << about()
                  << figureNotes(options.settings.graphLimits, options.settings.playouts);
        return DONE;
    }
    if (options.code || options.rows) return measureOne(options);
    return reportList(options);
}

}  // namespace

int main(int argc, char** argv) {
    platform::guardStandardOutput();
    const int status = run(argc, argv);
    return platform::standardOutputWritten("wflevels") ? status : NOT_WRITTEN;
}
