/*
 * Reads wfsolve's command line into a SolverOptions and turns those options into the level record
 * to solve. readSolverOptions walks the arguments once. It sets flags directly and hands each
 * option that takes a value, with the argument after it, to readValue, which checks ranges.
 * checkCombination then refuses any mix of options that cannot go together. levelFromOptions is
 * meant to run on options that readSolverOptions accepted: it loads a built-in level, wraps a
 * level code or builds a board from rows. It then checks any level code and lays the swap,
 * cant-select and final-level options over the record last.
 */
#include "solver/SolverOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>

#include "levels/LevelsWF2.h"
#include "solver/LevelArgs.h"
#include "solver/Quote.h"
#include "world/Constants.h"

// The option names listed here are the ones FLAGS and WITH_VALUES accept, plus --help and -h, and
// the ranges stated are those readValue enforces.
const char* const SOLVER_USAGE =
    "usage: wfsolve (--code CODE | --rows ROW/ROW/... | --level N) [options]\n"
    "  --code CODE          a level code\n"
    "  --rows ROW/ROW/...   up to 7 board rows of up to 10 letters, top row first\n"
    "  --level N            a built-in level by its index in the level list, from 0\n"
    "  --orbs C,R;...       orbs on squares (with --rows)\n"
    "  --blocks C,R[,B[,K]];...  blocks; B 1 for a light bomb, K the colour: 0 brown, 1 blue,\n"
    "                       2 both (the default), 3 gray (with --rows)\n"
    "  --special N          the special rule mode, 0 to 7 (with --rows)\n"
    "  --swap-humans        Vud and Virovave exchange colours and places\n"
    "  --cant-select WHO    Vud, Virovave or Vuzeve cannot be chosen\n"
    "  --final-level        the final level's rules\n"
    "  --play FILE|-        replay the move list of FILE (\"-\": standard input) and report the\n"
    "                       board; without it the board is searched for the solve with the most\n"
    "                       sparks, and then for the shortest move list that earns them\n"
    "  --max-states N       stop the search after N settled states (default 2000000)\n"
    "  --seconds S          stop the search after S seconds (default 60)\n"
    "  --max-depth N        longest move list searched, 1 to 1000 (default 200)\n"
    "  --stats              also report the search's or the replay's figures\n"
    "  --print-code         print the board's level code, headed as a tested board, instead\n"
    "                       of searching it\n"
    "  --help               this text\n"
    "The move-list format is one move a line: \"<character> <direction> [jump|diagonal]\".\n"
    "Exit status: 0 done, 1 no solve found, 2 the input cannot be used, 3 the board misbehaved,\n"
    "4 standard output cannot be written.\n";

namespace {

// The upper limit for --max-depth, used both in the range check and in its error message.
constexpr int LONGEST_DEPTH = 1000;
// Options that take no value; readSolverOptions turns on the one bool named by each.
constexpr const char* FLAGS[] = {"--stats", "--swap-humans", "--final-level", "--print-code"};
// Options that take the next argument as their value, whatever it looks like: "--code --stats"
// sets the code to "--stats". readValue's final else branch handles whatever is not matched
// earlier, which is --max-depth, so a new name here needs its own branch there.
constexpr const char* WITH_VALUES[] = {"--code",       "--rows",    "--level",       "--orbs",
                                       "--blocks",     "--special", "--cant-select", "--play",
                                       "--max-states", "--seconds", "--max-depth"};

// Works for any array of C strings, comparing each with the std::string.
bool among(const std::string& name, const auto& names) {
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}
// The position in this array is the number readCharacter gives, so "0", "1" and "2" choose in this
// order.
constexpr const char* CHARACTERS[] = {"Vud", "Virovave", "Vuzeve"};

// std::stoll throws on text with no number or one out of range, and both become false. Requiring
// that all the text was used refuses "12x" and "1.5". Leading whitespace and a sign are still
// taken, so " +5" reads as 5.
bool readWhole(const std::string& text, long long low, long long high, long long& value) {
    std::size_t used = 0;
    try {
        value = std::stoll(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && value >= low && value <= high;
}

// std::stod accepts "inf" and "nan", so isfinite is what refuses them; zero and negatives are
// refused as well.
bool readSeconds(const std::string& text, double& value) {
    std::size_t used = 0;
    try {
        value = std::stod(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && std::isfinite(value) && value > 0;
}

// std::equal with four iterators needs equal lengths, so only the whole name matches, in any case:
// "VIROVAVE" gives 1 and "Viro" gives nothing.
bool readCharacter(const std::string& text, int& value) {
    for (int i = 0; i < 3; ++i) {
        const std::string name = CHARACTERS[i];
        const bool same =
            std::equal(name.begin(), name.end(), text.begin(), text.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) ==
                       std::tolower(static_cast<unsigned char>(b));
            });
        if (same || text == std::to_string(i)) {
            value = i;
            return true;
        }
    }
    return false;
}

// Reads the value of one of the options that take one; false with the reason.
bool readValue(const std::string& name, const std::string& value, SolverOptions& options,
               std::string& error) {
    // Every refusal message has the form "<option> is <what it takes>, not <the value quoted>".
    const auto refuse = [&](const std::string& what) {
        error = name + " is " + what + ", not " + quote(value);
        return false;
    };
    long long number = 0;
    if (name == "--code") {
        options.code = value;
    } else if (name == "--rows") {
        options.rows = value;
    } else if (name == "--level") {
        // The cap only keeps the number within an int; whether a level with that index exists is
        // checked in levelFromOptions.
        if (!readWhole(value, 0, 1'000'000, number)) return refuse("a whole number from 0");
        options.level = static_cast<int>(number);
    } else if (name == "--orbs") {
        options.orbs = value;
    } else if (name == "--blocks") {
        options.blocks = value;
    } else if (name == "--special") {
        if (!readWhole(value, 0, Constants::SPECMODE_MAX, number))
            return refuse("a whole number from 0 to 7");
        options.special = static_cast<int>(number);
    } else if (name == "--cant-select") {
        int character = 0;
        if (!readCharacter(value, character)) return refuse("Vud, Virovave or Vuzeve");
        options.cantSelect = character;
    } else if (name == "--play") {
        options.play = value;
    } else if (name == "--max-states") {
        if (!readWhole(value, 1, INT64_MAX, number)) return refuse("a whole number of at least 1");
        options.limits.maxStates = number;
    } else if (name == "--seconds") {
        if (!readSeconds(value, options.limits.maxSeconds))
            return refuse("a number of seconds above 0");
    } else {
        // Reached only for --max-depth, since readSolverOptions passes only names from
        // WITH_VALUES.
        if (!readWhole(value, 1, LONGEST_DEPTH, number))
            return refuse("a whole number from 1 to " + std::to_string(LONGEST_DEPTH));
        options.limits.maxDepth = static_cast<int>(number);
    }
    return true;
}

// Runs after all arguments are read, so these refusals do not depend on the order the options were
// given in.
bool checkCombination(const SolverOptions& options, std::string& error) {
    // options.level is an optional, so --level 0 still counts as a source.
    const int sources =
        (options.code.empty() ? 0 : 1) + (options.rows.empty() ? 0 : 1) + (options.level ? 1 : 0);
    if (sources != 1) {
        error = "give one of --code, --rows or --level";
        return false;
    }
    const bool rows = !options.rows.empty();
    const std::pair<bool, const char*> rowsOnly[] = {
        {!options.orbs.empty(), "--orbs"},
        {!options.blocks.empty(), "--blocks"},
        {options.special.has_value(), "--special"},
    };
    for (const auto& [given, name] : rowsOnly) {
        if (!given || rows) continue;
        error = std::string(name) + " goes with --rows: a level code or a built-in level " +
                "brings its own";
        return false;
    }
    // options.play is an optional, so even an empty --play value conflicts with --print-code.
    if (options.printCode && options.play) {
        error = "--print-code does not go with --play";
        return false;
    }
    if (options.level && (options.swapHumans || options.cantSelect || options.finalLevel)) {
        error = "a built-in level brings its own --swap-humans, --cant-select and --final-level";
        return false;
    }
    return true;
}

}  // namespace

// The options are reset first, so nothing from an earlier call remains.
bool readSolverOptions(const std::vector<std::string>& args, SolverOptions& options,
                       std::string& error) {
    options = SolverOptions{};
    std::set<std::string> given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Help wins at once, even after other arguments: the rest are not read and
        // checkCombination is skipped.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return true;
        }
        // Only option names go into the set, since values are consumed by ++i, so a value that
        // repeats a name is not counted as a repeat.
        if (!given.insert(name).second) {
            error = quote(name) + " is given twice";
            return false;
        }
        if (among(name, FLAGS)) {
            options.stats = options.stats || name == "--stats";
            options.swapHumans = options.swapHumans || name == "--swap-humans";
            options.finalLevel = options.finalLevel || name == "--final-level";
            options.printCode = options.printCode || name == "--print-code";
            continue;
        }
        if (!among(name, WITH_VALUES)) {
            error = "unknown option " + quote(name);
            return false;
        }
        // An option that takes a value must not be the last argument.
        if (i + 1 >= args.size()) {
            error = name + " needs a value";
            return false;
        }
        if (!readValue(name, args[++i], options, error)) return false;
    }
    return checkCombination(options, error);
}

bool levelFromOptions(const SolverOptions& options, LevelRecord& level, std::string& error) {
    // Each call builds the level list anew; level() yields null for an index past its end, which
    // the error reports with the valid range.
    if (options.level) {
        const LevelsWF2 levels;
        const LevelRecord* record = levels.level(*options.level);
        if (!record) {
            error = "there is no level " + std::to_string(*options.level) +
                    "; the levels are 0 to " + std::to_string(levels.numberOfLevels() - 1);
            return false;
        }
        level = *record;
        if (!level.contains("board") && !level.contains("levelSerialized")) {
            error = "level " + std::to_string(*options.level) + " has no board yet";
            return false;
        }
    } else if (!options.code.empty()) {
        // A level code becomes a record holding only that code; it is checked below.
        level = LevelRecord{{"levelSerialized", options.code}};
    } else if (!levelFromRows(options.rows, options.orbs, options.blocks,
                              options.special.value_or(0), level, error)) {
        return false;
    }
    // This check covers every path that leaves a string code in the record, built-in levels and
    // rows included.
    if (level.contains("levelSerialized") && level["levelSerialized"].is_string()) {
        const std::string problem = levelCodeProblem(level["levelSerialized"].get<std::string>());
        if (!problem.empty()) {
            error = "the level code cannot be read: " + problem;
            return false;
        }
    }
    // These are written after the record is built, so they replace any value it carried.
    // checkCombination refuses them with a built-in level, so they arrive here only with a code or
    // rows.
    if (options.swapHumans) level["swapHumans"] = true;
    if (options.cantSelect) level["cantSelectChar"] = *options.cantSelect;
    if (options.finalLevel) level["finalLevel"] = true;
    return true;
}
