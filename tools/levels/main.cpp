// wflevels: the level report. One table row per built-in level (form, characters, tiles, the
// committed solution, what the solver proves and how a random player fares), or with --json one
// JSON object a line per level for other tools. --rows/--code measure a single board instead.
#include <iostream>
#include <optional>
#include <string>

#include "levels/FigureNotes.h"
#include "levels/LevelReport.h"
#include "levels/LevelsWF2.h"
#include "levels/SolutionFiles.h"
#include "solver/LevelArgs.h"

namespace {

constexpr const char* USAGE =
    "usage: wflevels [--json] [--from N] [--to N] [--solutions DIR] [--playouts N]\n"
    "                [--max-states N] [--graph-states N] [--seed N]\n"
    "       wflevels [--json] (--code CODE | --rows ROW/ROW/... [--orbs C,R;...] [--blocks "
    "C,R;...]\n"
    "                [--special N]) [--playouts N] [--max-states N] [--graph-states N]\n"
    "                [--seed N]\n"
    "       wflevels --help\n";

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

struct Options {
    bool json = false;
    bool help = false;
    int from = 0;
    int to = -1;
    std::string solutions = std::string(WF_SOURCE_DIR) + "/src/levels/solutions";
    // Given, even empty: a code is read, never taken for the built-in list.
    std::optional<std::string> code;
    std::string rows;
    std::string orbs;
    std::string blocks;
    int special = 0;
    LevelReport::Settings settings;
};

bool readOptions(int argc, char** argv, Options& options, std::string& error) {
    // State caps rather than a clock, so that the report reads the same on every machine; the
    // core's processor time only stops a board that runs far slower than its cap.
    options.settings.coreLimits.maxStates = CORE_STATES;
    options.settings.coreLimits.maxSeconds = CORE_SECONDS;
    options.settings.gameLimits.maxStates = GAME_STATES;
    options.settings.gameLimits.maxSeconds = 1e9;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--json") {
            options.json = true;
            continue;
        }
        if (name == "--help") {
            options.help = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + name;
            return false;
        }
        const std::string value = argv[++i];
        try {
            if (name == "--from")
                options.from = std::stoi(value);
            else if (name == "--to")
                options.to = std::stoi(value);
            else if (name == "--solutions")
                options.solutions = value;
            else if (name == "--playouts")
                options.settings.playouts = std::stoi(value);
            else if (name == "--max-states")
                options.settings.coreLimits.maxStates = options.settings.gameLimits.maxStates =
                    std::stoll(value);
            else if (name == "--graph-states")
                options.settings.graphLimits.maxStates = std::stoll(value);
            else if (name == "--seed")
                options.settings.seed = static_cast<uint32_t>(std::stoul(value));
            else if (name == "--code")
                options.code = value;
            else if (name == "--rows")
                options.rows = value;
            else if (name == "--orbs")
                options.orbs = value;
            else if (name == "--blocks")
                options.blocks = value;
            else if (name == "--special")
                options.special = std::stoi(value);
            else {
                error = "unknown option " + name;
                return false;
            }
        } catch (const std::exception&) {
            error = "bad number for " + name + ": \"" + value + "\"";
            return false;
        }
    }
    return true;
}

int measureOne(const Options& options) {
    LevelRecord level;
    std::string error;
    if (options.code) {
        const std::string problem = levelCodeProblem(*options.code);
        if (!problem.empty()) {
            std::cerr << "wflevels: the level code cannot be read: " << problem << "\n";
            return 2;
        }
        level = LevelRecord{{"levelSerialized", *options.code}};
    } else if (!levelFromRows(options.rows, options.orbs, options.blocks, options.special, level,
                              error)) {
        std::cerr << "wflevels: " << error << "\n";
        return 2;
    }
    HeadlessDriver board;
    LevelReport report(board, options.settings);
    const LevelRow row = report.measure(0, level, {});
    if (options.json) {
        nlohmann::json line = LevelReport::json(0, level, {});
        LevelReport::addFigures(line, row);
        std::cout << line.dump() << "\n";
    } else {
        std::cout << LevelReport::header() << LevelReport::format(row);
    }
    return 0;
}

int reportList(const Options& options) {
    const LevelsWF2 levels;
    const SolutionFiles solutions(options.solutions);
    const int last = options.to < 0 ? levels.numberOfLevels() - 1 : options.to;
    HeadlessDriver board;
    LevelReport report(board, options.settings);
    if (!options.json) std::cout << LevelReport::header();
    for (int i = options.from; i <= last && i < levels.numberOfLevels(); ++i) {
        const LevelRecord& level = *levels.level(i);
        const std::optional<std::string> solution = solutions.read(i);
        const LevelRow row = report.measure(i, level, solution);
        if (options.json) {
            const MoveListParse parsed = parseMoveList(solution.value_or(""));
            nlohmann::json line = LevelReport::json(i, level, parsed.moves);
            LevelReport::addFigures(line, row);
            std::cout << line.dump() << "\n" << std::flush;
        } else {
            std::cout << LevelReport::format(row) << std::flush;
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!readOptions(argc, argv, options, error)) {
        std::cerr << "wflevels: " << error << "\n" << USAGE;
        return 2;
    }
    if (options.help) {
        std::cout << USAGE << about()
                  << figureNotes(options.settings.graphLimits, options.settings.playouts);
        return 0;
    }
    if (options.code || !options.rows.empty()) return measureOne(options);
    return reportList(options);
}
