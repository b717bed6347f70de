#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/StateGraph.h"
#include "solver/MoveList.h"
#include "solver/Solver.h"
#include "solver/core/CoreSearch.h"
#include "world/HeadlessDriver.h"
#include "world/LevelRecord.h"

// One row of the level report: what a level's board holds, how its committed solution plays,
// what the solver proves about it (on the rule core, its solve replayed through the game) and how
// a random player fares on it.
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
    // The designer's figures (wflevels --help defines them), measured on the graph of every
    // settled state where it fits, or by random playouts where it does not; -1 where unknown.
    bool onGraph = false;
    int64_t graphStates = 0;
    int playouts = 0;
    double randomWin = 0.0;
    double deadShare = -1.0;
    int lostAfter = -1;
    int hardSteps = -1;
    int forcedSteps = -1;
    // Moves of the shortest three-spark solve, or -1 where unknown or there is none.
    int shortestMoves = -1;
};

class LevelReport {
  public:
    struct Settings {
        CoreSearch::Limits coreLimits;
        // For a board the rule core does not take.
        Solver::Limits gameLimits;
        StateGraph::Limits graphLimits;
        // For a board whose graph does not fit.
        int playouts = 1000;
        uint32_t seed = 1;
    };

    LevelReport(HeadlessDriver& board, Settings settings) : board_(board), settings_(settings) {}

    // Measures one level; `solution` is its committed moves, when it has them.
    LevelRow measure(int index, const LevelRecord& level,
                     const std::optional<std::vector<BoardMove>>& solution);

    static std::string header();
    static std::string format(const LevelRow& row);
    // The line of --json: the level's record as other tools read it, with its solution's moves.
    static nlohmann::json json(int index, const LevelRecord& level,
                               const std::vector<BoardMove>& moves);
    // Adds a measured row's figures to its line of --json.
    static void addFigures(nlohmann::json& line, const LevelRow& row);

  private:
    // The search on the rule core, or the game's own where the board does not fit the core.
    void search(const LevelRecord& level, LevelRow& row);
    // The designer's figures, on the graph or by random play.
    void figures(const LevelRecord& level, const std::vector<BoardMove>& solution, LevelRow& row);
    // The chance of three sparks by random playouts, where the graph does not fit.
    void sample(const LevelRecord& level, LevelRow& row);

    HeadlessDriver& board_;
    Settings settings_;
};
