#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "solver/MoveList.h"
#include "solver/Solver.h"
#include "solver/core/CoreSearch.h"
#include "world/HeadlessDriver.h"
#include "world/LevelRecord.h"

// One row of the level report: what a level's board holds, how its committed solution plays,
// what the solver proves about it (on the rule core, its solve replayed through the game) and how
// often random play wins it.
struct LevelRow {
    int index = 0;
    std::string name;
    // The code's header, or "rows".
    std::string form;
    // Initials of the characters on the board, in colour order: "B" Vud, "V" Virovave, "Z" Vuzeve.
    std::string characters;
    int tiles = 0;
    // Moves of the committed solution and the sparks it earns; -1 moves without a solution.
    int solutionMoves = -1;
    int solutionSparks = 0;
    bool solverFound = false;
    bool solverProven = false;
    int solverSparks = 0;
    // Boards the search went through: the rule core's, or the game's where the board does not
    // fit the core.
    int64_t solverStates = 0;
    bool solverOnCore = true;
    // Why the core's solve is not trusted (the game plays it otherwise), or empty.
    std::string solverError;
    int playouts = 0;
    int randomWins = 0;
};

class LevelReport {
  public:
    struct Settings {
        CoreSearch::Limits coreLimits;
        // For a board the rule core does not take.
        Solver::Limits gameLimits;
        int playouts = 1000;
        uint32_t seed = 1;
    };

    LevelReport(HeadlessDriver& board, Settings settings) : board_(board), settings_(settings) {}

    // Measures one level; `solution` is its committed move list, when it has one.
    LevelRow measure(int index, const LevelRecord& level,
                     const std::optional<std::string>& solution);

    static std::string header();
    static std::string format(const LevelRow& row);
    // The line of --json: the level's record as other tools read it, with its solution's moves.
    static nlohmann::json json(int index, const LevelRecord& level,
                               const std::vector<BoardMove>& moves);

  private:
    // The search on the rule core, or the game's own where the board does not fit the core.
    void search(const LevelRecord& level, LevelRow& row);

    HeadlessDriver& board_;
    Settings settings_;
};
