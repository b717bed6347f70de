#pragma once

#include <optional>
#include <string>
#include <vector>

#include "solver/Solver.h"
#include "world/LevelRecord.h"

// What wfsolve is asked to do, read from its command line (see SOLVER_USAGE).
struct SolverOptions {
    std::string code;
    std::string rows;
    // A built-in level by its index in the level list.
    std::optional<int> level;
    std::string orbs;
    std::string blocks;
    std::optional<int> special;
    bool swapHumans = false;
    std::optional<int> cantSelect;
    bool finalLevel = false;
    // The move list of --play: a path, or "-" for standard input. Told apart from no --play, so
    // that an empty path is refused as one that names no file.
    std::optional<std::string> play;
    Solver::Limits limits;
    bool stats = false;
    bool printCode = false;
    bool help = false;
};

extern const char* const SOLVER_USAGE;

// Reads the arguments after the program's name; false with the reason for the first one that
// cannot be used.
bool readSolverOptions(const std::vector<std::string>& args, SolverOptions& options,
                       std::string& error);
// The level record the options describe; false with the reason when there is none (a level
// code the reader refuses gives the reader's own reason).
bool levelFromOptions(const SolverOptions& options, LevelRecord& level, std::string& error);
