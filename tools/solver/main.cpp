// wfsolve: plays a move list on a board, or searches the board for the solve with the most
// sparks and the shortest move list that earns them, through the game's own board and input
// mapper.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/BoundedRead.h"
#include "platform/RegularFile.h"
#include "platform/StandardOutput.h"
#include "solver/CoreSolver.h"
#include "solver/MoveList.h"
#include "solver/Quote.h"
#include "solver/Solver.h"
#include "solver/SolverOptions.h"
#include "world/BoardState.h"
#include "world/GameWorld.h"
#include "world/HeadlessDriver.h"

namespace {

enum Status { DONE = 0, NO_SOLVE = 1, BAD_INPUT = 2, MISBEHAVED = 3, NOT_WRITTEN = 4 };

bool readText(const std::string& path, std::string& text, std::string& error) {
    std::string why;
    if (path == "-") {
        // A terminal or a pipe is waited on; only a failed read (standard input closed, or a
        // folder) is an error, and an empty input is an empty list.
        std::optional<std::string> read =
            platform::BoundedRead::upTo(STDIN_FILENO, MOST_MOVE_LIST_BYTES + 1, why);
        if (read && read->size() > MOST_MOVE_LIST_BYTES) {
            read.reset();
            why = "more than the " + std::to_string(MOST_MOVE_LIST_BYTES) +
                  " bytes a move list may hold";
        }
        if (!read) {
            error = "cannot read standard input: " + why;
            return false;
        }
        text = std::move(*read);
        return true;
    }
    platform::RegularFile::Outcome outcome = platform::RegularFile::Outcome::MISSING;
    std::optional<std::string> read =
        platform::RegularFile::read(path, MOST_MOVE_LIST_BYTES, outcome, why);
    if (!read) {
        error = "cannot read " + quote(path) + ": " +
                (outcome == platform::RegularFile::Outcome::MISSING ? "no such file" : why);
        return false;
    }
    text = std::move(*read);
    return true;
}

void report(const BoardOutcome& outcome) {
    std::cout << "tiles left " << outcome.tilesLeft << "\n"
              << "sparks " << outcome.sparks << "\n"
              << "solved " << (outcome.solved ? "yes" : "no") << "\n";
}

double secondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Reads and parses the move list of --play; false (with the reason printed) when it cannot.
bool readMoveList(const std::string& path, MoveListParse& parsed) {
    std::string text;
    std::string error;
    if (!readText(path, text, error)) {
        std::cerr << "wfsolve: " << error << "\n";
        return false;
    }
    parsed = parseMoveList(text);
    if (parsed.ok()) return true;
    std::cerr << "wfsolve: " << parsed.error << "\n";
    return false;
}

int replay(HeadlessDriver& driver, const LevelRecord& level, const MoveListParse& parsed,
           bool stats) {
    std::string error;
    const auto playAll = [&] {
        driver.build(level);
        for (std::size_t i = 0; i < parsed.moves.size(); ++i) {
            if (driver.play(parsed.moves[i], &error)) continue;
            std::cerr << "wfsolve: line " << parsed.lines[i] << ": " << formatMove(parsed.moves[i])
                      << ": " << error << "\n";
            return false;
        }
        return true;
    };
    // With --stats a first, untimed run loads the pictures, so the timing is of the rules alone.
    if (stats && !playAll()) return BAD_INPUT;
    const auto start = std::chrono::steady_clock::now();
    if (!playAll()) return BAD_INPUT;
    const double seconds = secondsSince(start);
    report(driver.outcome());
    if (stats && !parsed.moves.empty())
        std::cout << "moves " << parsed.moves.size() << ", " << seconds * 1000.0 << " ms, "
                  << seconds * 1000.0 / static_cast<double>(parsed.moves.size())
                  << " ms per settled move, " << driver.stepsRun() << " world steps\n";
    return DONE;
}

void reportSearch(const Solver::Result& result) {
    const double perMove =
        result.movesPlayed ? result.seconds * 1000.0 / static_cast<double>(result.movesPlayed) : 0;
    std::cout << "# states " << result.states << ", moves played " << result.movesPlayed << ", "
              << result.seconds << " s, " << perMove << " ms per move; the most sparks "
              << (result.proven ? "proven" : "not proven") << " after " << result.secondsToBest
              << " s\n";
}

// The search on the rule core, its solve replayed through the game; false when the board does
// not fit the core (the game's own board is searched then).
bool solveOnCore(HeadlessDriver& driver, const LevelRecord& level, const SolverOptions& options,
                 int& status) {
    CoreSearch::Limits limits;
    // The core plays far more states a second than the game's board: a limit left as it is
    // keeps the core's own.
    if (options.limits.maxStates != Solver::Limits{}.maxStates)
        limits.maxStates = options.limits.maxStates;
    limits.maxSeconds = options.limits.maxSeconds;
    limits.maxDepth = options.limits.maxDepth;
    const CoreSolver::Result result = CoreSolver(driver, limits).solve(level);
    if (!result.fits) return false;
    if (options.stats)
        std::cout << "# states " << result.states << ", moves played " << result.movesPlayed << ", "
                  << result.seconds << " s on the rule core; the most sparks "
                  << (result.proven ? "proven" : "not proven (limit: " + result.limit + ")")
                  << "\n";
    if (!result.error.empty()) {
        std::cerr << "wfsolve: " << result.error << "\n";
        status = MISBEHAVED;
        return true;
    }
    if (!result.found) {
        std::cout << (result.proven ? "# no solution\n"
                                    : "# no solution found within the limits\n");
        status = NO_SOLVE;
        return true;
    }
    // Breadth first, the list is a shortest one for its sparks.
    std::cout << formatMoveList(result.moves) << "# sparks " << result.outcome.sparks
              << ", tiles left " << result.outcome.tilesLeft << ", " << result.moves.size()
              << (result.moves.size() == 1 ? " move" : " moves")
              << (result.proven ? ", the most sparks there are"
                                : ", the most sparks found within the limits")
              << ", the shortest list\n";
    status = DONE;
    return true;
}

int solve(HeadlessDriver& driver, const LevelRecord& level, const SolverOptions& options) {
    if (int status = DONE; solveOnCore(driver, level, options, status)) return status;
    Solver solver(driver, options.limits);
    const Solver::Result result = solver.solve();
    if (options.stats) reportSearch(result);
    if (!result.found) {
        std::cout << (result.proven ? "# no solution\n"
                                    : "# no solution found within the limits\n");
        return NO_SOLVE;
    }
    std::cout << formatMoveList(result.moves) << "# sparks " << result.outcome.sparks
              << ", tiles left " << result.outcome.tilesLeft << ", " << result.moves.size()
              << (result.moves.size() == 1 ? " move" : " moves")
              << (result.proven ? ", the most sparks there are"
                                : ", the most sparks found within the limits");
    if (result.shortest)
        std::cout << ", the shortest list\n";
    else
        std::cout << ", maybe not the shortest list: none has fewer than " << result.fewestMoves
                  << " moves\n";
    // The list is played again on a fresh board, so what is printed is what the game does.
    driver.build(level);
    for (const BoardMove& move : result.moves)
        driver.play(move);
    if (!(driver.outcome() == result.outcome)) {
        std::cerr << "wfsolve: the solution replays differently on a fresh board\n";
        return MISBEHAVED;
    }
    return DONE;
}

// A board designed as rows becomes a built-in level code; the code is read back before it is
// printed, so a board the code cannot carry is refused rather than printed wrong.
int printCode(HeadlessDriver& driver, LevelRecord level) {
    // The code lists blocks square by square; built in that order, the read-back compares alike.
    if (level.contains("crystals") && level["crystals"].is_array()) {
        auto& blocks = level["crystals"];
        std::stable_sort(blocks.begin(), blocks.end(), [](const auto& a, const auto& b) {
            return std::make_pair(a[1], a[0]) < std::make_pair(b[1], b[0]);
        });
        driver.build(level);
    }
    driver.world().setTested(true);
    const std::string code = driver.world().serialize();
    const BoardState designed = BoardState::capture(driver.world());
    LevelRecord fromCode = level;
    fromCode.erase("board");
    fromCode.erase("powerPellets");
    fromCode.erase("crystals");
    fromCode.erase("special");
    // The code holds the board as played, the humans already in their swapped places.
    fromCode.erase("swapHumans");
    fromCode["levelSerialized"] = code;
    driver.build(fromCode);
    if (!(BoardState::capture(driver.world()) == designed)) {
        std::cerr << "wfsolve: the board does not read back from its code\n";
        return MISBEHAVED;
    }
    std::cout << code << "\n";
    return DONE;
}

int run(int argc, char** argv) {
    SolverOptions options;
    std::string error;
    if (!readSolverOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::cerr << "wfsolve: " << error << "\n(wfsolve --help shows the options)\n";
        return BAD_INPUT;
    }
    if (options.help) {
        std::cout << SOLVER_USAGE;
        return DONE;
    }
    LevelRecord level;
    if (!levelFromOptions(options, level, error)) {
        std::cerr << "wfsolve: " << error << "\n";
        return BAD_INPUT;
    }
    MoveListParse moves;
    if (options.play && !readMoveList(*options.play, moves)) return BAD_INPUT;
    try {
        HeadlessDriver driver;
        driver.build(level);
        if (!driver.hasCharacters()) {
            std::cerr << "wfsolve: the board has no character that can be played\n";
            return BAD_INPUT;
        }
        if (options.printCode) return printCode(driver, level);
        return options.play ? replay(driver, level, moves, options.stats)
                            : solve(driver, level, options);
    } catch (const HeadlessDriver::NotSettled& fault) {
        std::cerr << "wfsolve: " << fault.what() << "\n";
        return MISBEHAVED;
    }
}

}  // namespace

int main(int argc, char** argv) {
    platform::guardStandardOutput();
    const int status = run(argc, argv);
    return platform::standardOutputWritten("wfsolve") ? status : NOT_WRITTEN;
}
