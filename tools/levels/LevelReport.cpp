#include "levels/LevelReport.h"

#include <cstdio>

#include "levels/RandomPlay.h"
#include "solver/CoreSolver.h"
#include "world/GameEntity.h"
#include "world/GameWorld.h"

namespace {

constexpr const char* INITIALS = "BVZ";
constexpr const char* FLAGS[] = {"showBlackCloud", "blackCloudAnim",  "swapHumans",
                                 "finalLevel",     "noSolvedQuickly", "noAscend",
                                 "cantSelectChar", "firstSpiceLevel", "spice"};

std::string nameOf(const LevelRecord& level) {
    if (level.contains("title")) return level.value("title", "");
    return level.value("devTitle", "");
}

std::string formOf(const LevelRecord& level) {
    if (!level.contains("levelSerialized")) return "rows";
    const std::string code = level.value("levelSerialized", "");
    return code.substr(0, code.find('-'));
}

int specialOf(const LevelRecord& level) {
    if (!level.contains("levelSerialized")) return level.value("special", 0);
    const std::string header = formOf(level);
    const std::size_t modeDot = header.size() > 7 ? header.rfind('.') : std::string::npos;
    return modeDot == std::string::npos ? 0 : std::stoi(header.substr(modeDot + 1));
}

}  // namespace

LevelRow LevelReport::measure(int index, const LevelRecord& level,
                              const std::optional<std::string>& solution) {
    LevelRow row;
    row.index = index;
    row.name = nameOf(level);
    row.form = formOf(level);

    board_.build(level);
    for (int character = 0; character < 3; ++character) {
        if (board_.world().players[static_cast<std::size_t>(character)]->active)
            row.characters += INITIALS[character];
    }
    row.tiles = board_.world().numberOfTiles;

    if (solution) {
        const MoveListParse parsed = parseMoveList(*solution);
        if (parsed.ok()) {
            bool played = true;
            for (const BoardMove& move : parsed.moves)
                played = played && board_.play(move);
            row.solutionMoves = static_cast<int>(parsed.moves.size());
            row.solutionSparks = played && board_.outcome().solved ? board_.outcome().sparks : 0;
        }
    }

    search(level, row);

    RandomPlay random(board_);
    const RandomPlay::Result played = random.run(level, settings_.playouts, settings_.seed);
    row.playouts = played.playouts;
    row.randomWins = played.threeSparks;
    return row;
}

void LevelReport::search(const LevelRecord& level, LevelRow& row) {
    const CoreSolver::Result core = CoreSolver(board_, settings_.coreLimits).solve(level);
    if (core.fits) {
        row.solverFound = core.found;
        row.solverProven = core.proven;
        row.solverSparks = core.found ? core.outcome.sparks : 0;
        row.solverStates = core.states;
        row.solverError = core.error;
        return;
    }
    board_.build(level);
    const Solver::Result solved = Solver(board_, settings_.gameLimits).solve();
    row.solverOnCore = false;
    row.solverFound = solved.found;
    row.solverProven = solved.proven;
    row.solverSparks = solved.found ? solved.outcome.sparks : 0;
    row.solverStates = solved.states;
}

std::string LevelReport::header() {
    return "| level | name | form | chars | tiles | moves | solver | states | random 3 sparks |\n"
           "|---|---|---|---|---|---|---|---|---|\n";
}

std::string LevelReport::format(const LevelRow& row) {
    std::string solver = "none";
    if (!row.solverError.empty()) {
        solver = "the game plays the solve otherwise";
    } else if (row.solverFound) {
        const bool asGood = row.solverSparks >= row.solutionSparks;
        solver = std::to_string(row.solverSparks) + " sparks" +
                 (row.solverProven ? (asGood ? ", proven" : ", proven, worse") : ", limit");
    } else if (row.solverProven) {
        solver = "proven none";
    }
    if (!row.solverOnCore) solver += ", game's search";
    const std::string moves = row.solutionMoves < 0
                                  ? "missing"
                                  : std::to_string(row.solutionMoves) + " (" +
                                        std::to_string(row.solutionSparks) + " sparks)";
    char random[32];
    std::snprintf(random, sizeof random, "%.1f%%",
                  row.playouts ? 100.0 * row.randomWins / row.playouts : 0.0);
    return "| " + std::to_string(row.index) + " | " + row.name + " | " + row.form + " | " +
           row.characters + " | " + std::to_string(row.tiles) + " | " + moves + " | " + solver +
           " | " + std::to_string(row.solverStates) + " | " + random + " |\n";
}

nlohmann::json LevelReport::json(int index, const LevelRecord& level,
                                 const std::vector<BoardMove>& moves) {
    nlohmann::json line = nlohmann::json::object();
    line["index"] = index;
    line["name"] = nameOf(level);
    if (level.contains("levelSerialized"))
        line["code"] = level["levelSerialized"];
    else
        line["rows"] = level.value("board", nlohmann::json::array());
    line["orbs"] = level.value("powerPellets", nlohmann::json::array());
    line["blocks"] = level.value("crystals", nlohmann::json::array());
    line["special"] = specialOf(level);
    nlohmann::json flags = nlohmann::json::object();
    for (const char* flag : FLAGS) {
        if (level.contains(flag)) flags[flag] = level[flag];
    }
    line["flags"] = flags;
    nlohmann::json list = nlohmann::json::array();
    for (const BoardMove& move : moves)
        list.push_back(formatMove(move));
    line["solution"] = list;
    return line;
}
