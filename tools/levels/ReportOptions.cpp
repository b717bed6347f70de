/*
 * Reads wflevels' command line into ReportOptions and checks that the folder of committed
 * solutions can be read. readReportOptions walks the arguments once: --help or -h ends the walk,
 * no name may appear twice, --json stands alone, and every other known option takes the next
 * argument, which readValue checks and stores. Only after the walk does checkCombination refuse
 * options that do not go together, since that needs every given name. On failure, error names the
 * first unusable argument, and whatever was read before it stays in options.
 */
#include "levels/ReportOptions.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <system_error>

#include "solver/Quote.h"
#include "world/Constants.h"

const char* const REPORT_USAGE =
    "usage: wflevels [--json] [--from N] [--to N] [--solutions DIR] [--playouts N]\n"
    "                [--max-states N] [--graph-states N] [--seed N]\n"
    "       wflevels [--json] (--code CODE | --rows ROW/ROW/... [--orbs C,R;...] [--blocks "
    "C,R;...]\n"
    "                [--special N]) [--playouts N] [--max-states N] [--graph-states N]\n"
    "                [--seed N]\n"
    "       wflevels --help\n";

namespace {

// Each option that takes the following argument as its value; any other name except --help, -h and
// --json is refused as unknown.
constexpr const char* WITH_VALUES[] = {
    "--from", "--to",   "--solutions", "--playouts", "--max-states", "--graph-states",
    "--seed", "--code", "--rows",      "--orbs",     "--blocks",     "--special"};
// Options of the report of the built-in levels, and of a board given by rows.
constexpr const char* LIST_ONLY[] = {"--from", "--to", "--solutions"};
constexpr const char* ROWS_ONLY[] = {"--orbs", "--blocks", "--special"};

// The auto parameter makes this a template, so it takes any of the arrays of names here.
bool among(const std::string& name, const auto& names) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// Takes the whole text as one number within [low, high]: std::stoll throws when there are no
// digits or the number overflows long long, and trailing characters such as "12x" leave used short
// of the size, so both are refused.
bool readWhole(const std::string& text, long long low, long long high, long long& value) {
    std::size_t used = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && value >= low && value <= high;
}

bool readValue(const std::string& name, const std::string& value, int levelCount,
               ReportOptions& options, std::string& error) {
    // The message holds the option, what it wants and the quoted value that was given.
    const auto refuse = [&](const std::string& what) {
        error = name + " is " + what + ", not " + quote(value);
        return false;
    };
    // With no levels, lastLevel is -1, so no value fits and every --from or --to is refused.
    const int lastLevel = levelCount - 1;
    const std::string levels = "a whole number from 0 to " + std::to_string(lastLevel);
    long long number = 0;
    if (name == "--from" || name == "--to") {
        if (!readWhole(value, 0, lastLevel, number)) return refuse(levels);
        if (name == "--from")
            options.from = static_cast<int>(number);
        else
            options.to = static_cast<int>(number);
    } else if (name == "--playouts") {
        // Zero playouts is accepted.
        if (!readWhole(value, 0, std::numeric_limits<int>::max(), number))
            return refuse("a whole number from 0");
        options.settings.playouts = static_cast<int>(number);
    } else if (name == "--max-states" || name == "--graph-states") {
        // --max-states sets both the core's and the game's caps; --graph-states sets only the
        // graph's.
        if (!readWhole(value, 1, INT64_MAX, number)) return refuse("a whole number of at least 1");
        if (name == "--graph-states")
            options.settings.graphLimits.maxStates = number;
        else
            options.settings.coreLimits.maxStates = options.settings.gameLimits.maxStates = number;
    } else if (name == "--seed") {
        // UINT32_MAX fits in long long, so the checked value narrows to uint32_t without loss; 0
        // is accepted here.
        if (!readWhole(value, 0, UINT32_MAX, number))
            return refuse("a whole number from 0 to " + std::to_string(UINT32_MAX));
        options.settings.seed = static_cast<uint32_t>(number);
    } else if (name == "--special") {
        // Constants::SPECMODE_MAX bounds both the check and the message.
        if (!readWhole(value, 0, Constants::SPECMODE_MAX, number))
            return refuse("a whole number from 0 to " + std::to_string(Constants::SPECMODE_MAX));
        options.special = static_cast<int>(number);
    } else if (name == "--solutions") {
        // String values are stored as given, even when empty; their content is checked later.
        options.solutions = value;
    } else if (name == "--code") {
        options.code = value;
    } else if (name == "--rows") {
        options.rows = value;
    } else if (name == "--orbs") {
        options.orbs = value;
    } else {
        // Only --blocks is left, because readValue is called only for names in WITH_VALUES.
        options.blocks = value;
    }
    return true;
}

bool checkCombination(const std::set<std::string>& given, const ReportOptions& options,
                      std::string& error) {
    // A single board is asked for by either option, whether its value is empty or not.
    const bool oneBoard = given.contains("--code") || given.contains("--rows");
    if (given.contains("--code") && given.contains("--rows")) {
        error = "give --code or --rows, not both";
        return false;
    }
    // --orbs, --blocks and --special are refused without --rows, even when --code is given.
    for (const char* name : ROWS_ONLY) {
        if (!given.contains(name) || given.contains("--rows")) continue;
        error = std::string(name) + " goes with --rows";
        return false;
    }
    for (const char* name : LIST_ONLY) {
        if (!given.contains(name) || !oneBoard) continue;
        error = std::string(name) + " goes with the report of the built-in levels, not with " +
                (given.contains("--code") ? "--code" : "--rows");
        return false;
    }
    // An absent --to later means the last level, which is never below --from because --from is at
    // most lastLevel.
    if (options.to && *options.to < options.from) {
        error = "--to " + std::to_string(*options.to) + " comes before --from " +
                std::to_string(options.from);
        return false;
    }
    return true;
}

}  // namespace

bool readReportOptions(const std::vector<std::string>& args, int levelCount, ReportOptions& options,
                       std::string& error) {
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Help wins over everything after it, unread: "--help --bogus" shows help, but "--bogus
        // --help" fails on --bogus first.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return true;
        }
        // Option names are counted, not values: ++i below skips each value, so a value spelled
        // like an option is never taken as a repeat.
        if (!given.insert(name).second) {
            error = quote(name) + " is given twice";
            return false;
        }
        if (name == "--json") {
            options.json = true;
            continue;
        }
        if (!among(name, WITH_VALUES)) {
            error = "unknown option " + quote(name);
            return false;
        }
        // An option at the end of the list has no value to take.
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        // ++i consumes the value, so the loop continues at the next option name.
        if (!readValue(name, args[++i], levelCount, options, error)) return false;
    }
    // Run once all names are known, because a pair like --orbs before --rows can only be judged at
    // the end.
    return checkCombination(given, options, error);
}

bool checkSolutionsFolder(const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A missing path also sets ec, so not_found is tested first to give a plain reason instead of
    // the system message.
    const fs::file_status status = fs::status(folder, ec);
    std::string why;
    if (status.type() == fs::file_type::not_found)
        why = "no such folder";
    else if (ec)
        why = ec.message();
    else if (!fs::is_directory(status))
        why = "it is not a folder";
    else if (fs::directory_iterator(folder, ec); ec)
        why = ec.message();
    if (why.empty()) return true;
    error = "cannot read the solutions in " + quote(folder) + ": " + why;
    return false;
}
