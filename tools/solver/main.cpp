// wfsolve: plays a move list on a board, or searches the board for the solve with the most
// sparks, through the game's own board and input mapper.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "solver/LevelArgs.h"
#include "solver/MoveList.h"
#include "solver/Solver.h"
#include "world/HeadlessDriver.h"

namespace {

constexpr const char* USAGE =
    "usage: wfsolve (--code CODE | --rows ROW/ROW/...) [--orbs C,R;...] [--blocks "
    "C,R[,BOMB[,COL]];...]\n"
    "               [--special N] [--play FILE|-] [--max-states N] [--seconds S] [--stats]\n"
    "  --play replays the move list of FILE (\"-\": standard input) and reports the board;\n"
    "  without it the board is searched for the solve with the most sparks.\n";

struct Options {
    std::string code;
    std::string rows;
    std::string orbs;
    std::string blocks;
    int special = 0;
    std::string play;
    Solver::Limits limits;
    bool stats = false;
};

bool readOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--stats") {
            options.stats = true;
            continue;
        }
        if (i + 1 >= argc) {
            error = "missing value after " + name;
            return false;
        }
        const std::string value = argv[++i];
        try {
            if (name == "--code")
                options.code = value;
            else if (name == "--rows")
                options.rows = value;
            else if (name == "--orbs")
                options.orbs = value;
            else if (name == "--blocks")
                options.blocks = value;
            else if (name == "--special")
                options.special = std::stoi(value);
            else if (name == "--play")
                options.play = value;
            else if (name == "--max-states")
                options.limits.maxStates = std::stoll(value);
            else if (name == "--seconds")
                options.limits.maxSeconds = std::stod(value);
            else {
                error = "unknown option " + name;
                return false;
            }
        } catch (const std::exception&) {
            error = "bad number for " + name + ": \"" + value + "\"";
            return false;
        }
    }
    if (options.code.empty() == options.rows.empty()) {
        error = "give either --code or --rows";
        return false;
    }
    return true;
}

bool readText(const std::string& path, std::string& text) {
    std::ostringstream buffer;
    if (path == "-") {
        buffer << std::cin.rdbuf();
    } else {
        std::ifstream file(path);
        if (!file) return false;
        buffer << file.rdbuf();
    }
    text = buffer.str();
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

int replay(HeadlessDriver& board, const LevelRecord& level, const Options& options) {
    std::string text;
    if (!readText(options.play, text)) {
        std::cerr << "wfsolve: cannot read " << options.play << "\n";
        return 2;
    }
    const MoveListParse parsed = parseMoveList(text);
    if (!parsed.ok()) {
        std::cerr << "wfsolve: " << parsed.error << "\n";
        return 2;
    }
    const auto playAll = [&] {
        board.build(level);
        for (const BoardMove& move : parsed.moves) {
            std::string error;
            if (!board.play(move, &error)) {
                std::cerr << "wfsolve: " << formatMove(move) << ": " << error << "\n";
                return false;
            }
        }
        return true;
    };
    // With --stats a first, untimed run loads the pictures, so the timing is of the rules alone.
    if (options.stats && !playAll()) return 1;
    const auto start = std::chrono::steady_clock::now();
    if (!playAll()) return 1;
    const double seconds = secondsSince(start);
    report(board.outcome());
    if (options.stats && !parsed.moves.empty())
        std::cout << "moves " << parsed.moves.size() << ", " << seconds * 1000.0 << " ms, "
                  << seconds * 1000.0 / static_cast<double>(parsed.moves.size())
                  << " ms per settled move, " << board.stepsRun() << " world steps\n";
    return 0;
}

int solve(HeadlessDriver& board, const LevelRecord& level, const Options& options) {
    board.build(level);
    Solver solver(board, options.limits);
    const Solver::Result result = solver.solve();
    if (options.stats)
        std::cout << "# states " << result.states << ", moves played " << result.movesPlayed << ", "
                  << result.seconds << " s, "
                  << (result.movesPlayed
                          ? result.seconds * 1000.0 / static_cast<double>(result.movesPlayed)
                          : 0.0)
                  << " ms per move" << (result.proven ? ", proven" : ", limit reached")
                  << ", best after " << result.secondsToBest << " s\n";
    if (!result.found) {
        std::cout << (result.proven ? "# no solution\n"
                                    : "# no solution found within the limits\n");
        return 1;
    }
    std::cout << formatMoveList(result.moves) << "# sparks " << result.outcome.sparks
              << ", tiles left " << result.outcome.tilesLeft << ", " << result.moves.size()
              << " moves" << (result.proven ? ", best possible" : ", best found within the limits")
              << (result.shortest ? ", shortest" : ", maybe not the shortest: none shorter than ")
              << (result.shortest ? "" : std::to_string(result.fewestMoves)) << "\n";
    // The list is played again on a fresh board, so what is printed is what the game does.
    board.build(level);
    for (const BoardMove& move : result.moves)
        board.play(move);
    if (!(board.outcome() == result.outcome)) {
        std::cerr << "wfsolve: the solution replays differently on a fresh board\n";
        return 3;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!readOptions(argc, argv, options, error)) {
        std::cerr << "wfsolve: " << error << "\n" << USAGE;
        return 2;
    }
    LevelRecord level;
    if (!options.code.empty()) {
        level = LevelRecord{{"levelSerialized", options.code}};
    } else if (!levelFromRows(options.rows, options.orbs, options.blocks, options.special, level,
                              error)) {
        std::cerr << "wfsolve: " << error << "\n";
        return 2;
    }
    HeadlessDriver board;
    board.build(level);
    if (!board.hasCharacters()) {
        std::cerr << "wfsolve: the board has no character to play (is the level code readable?)\n";
        return 2;
    }
    try {
        return options.play.empty() ? solve(board, level, options) : replay(board, level, options);
    } catch (const HeadlessDriver::NotSettled& fault) {
        std::cerr << "wfsolve: " << fault.what() << "\n";
        return 3;
    }
}
