/*
 * Measures one level into a LevelRow and renders rows as a Markdown table or as JSON. measure
 * builds the shared board_ and replays the committed solution on it; search then runs a solver,
 * and figures takes exact figures from the state graph, falling back to sampled random play when
 * no start or graph can be had. The order matters: figures runs after search, so the graph's
 * shortest win overwrites the solver's, and search rebuilds board_ before the game's solver
 * because the replay left it at the solution's end. header and format must keep the same fourteen
 * columns in the same order.
 */
#include "levels/LevelReport.h"

#include <cstdio>

#include "levels/GraphFigures.h"
#include "levels/RandomPlay.h"
#include "levels/SolutionSteps.h"
#include "solver/CoreSolver.h"
#include "solver/Quote.h"
#include "world/GameEntity.h"
#include "world/GameWorld.h"
#include "world/LevelCode.h"

namespace {

// One letter per character index 0 to 2, added in index order: with only the first and third
// active, the row reads "BZ".
constexpr const char* INITIALS = "BVZ";
// Only the flags in this list that a level actually has are copied into the JSON line; any other
// key is left out.
constexpr const char* FLAGS[] = {"showBlackCloud", "blackCloudAnim",  "swapHumans",
                                 "finalLevel",     "noSolvedQuickly", "noAscend",
                                 "cantSelectChar", "firstSpiceLevel", "spice"};

// A title wins over devTitle; with neither, the name is empty.
std::string nameOf(const LevelRecord& level) {
    if (level.contains("title")) return level.value("title", "");
    return level.value("devTitle", "");
}

// "rows" for a level given as rows; for a code, the part before its first '-', or the whole code
// when it has no '-'.
std::string formOf(const LevelRecord& level) {
    if (!level.contains("levelSerialized")) return "rows";
    const std::string code = level.value("levelSerialized", "");
    return code.substr(0, code.find('-'));
}

// The mode the game plays the level in: a code's is the one its reader takes from the header.
int specialOf(const LevelRecord& level) {
    if (!level.contains("levelSerialized")) return level.value("special", 0);
    return LevelCode::read(level.value("levelSerialized", "")).specialMode;
}

void countSteps(const SolutionSteps& steps, LevelRow& row) {
    // Step counts are kept only when the committed solution wins; otherwise the row's fields are
    // left as they were.
    if (!steps.wins) return;
    row.forcedSteps = steps.forced;
    row.hardSteps = steps.hard;
}

}  // namespace

LevelRow LevelReport::measure(int index, const LevelRecord& level,
                              const std::optional<std::vector<BoardMove>>& solution) {
    LevelRow row;
    row.index = index;
    row.name = nameOf(level);
    // A code from outside may hold any byte in its header.
    row.form = shown(formOf(level));

    board_.build(level);
    for (int character = 0; character < 3; ++character) {
        if (board_.world().players[static_cast<std::size_t>(character)]->active)
            row.characters += INITIALS[character];
    }
    row.tiles = board_.world().numberOfTiles;

    // Once play rejects a move, the && stops any later move being played, and the sparks stay 0
    // unless every move played and the board ended solved; solutionMoves counts the file's moves
    // either way.
    if (solution) {
        bool played = true;
        for (const BoardMove& move : *solution)
            played = played && board_.play(move);
        row.solutionMoves = static_cast<int>(solution->size());
        row.solutionSparks = played && board_.outcome().solved ? board_.outcome().sparks : 0;
    }

    search(level, row);
    // A missing solution is measured as an empty one.
    figures(level, solution.value_or(std::vector<BoardMove>{}), row);
    return row;
}

void LevelReport::figures(const LevelRecord& level, const std::vector<BoardMove>& solution,
                          LevelRow& row) {
    CoreBoard start;
    std::string error;
    // Without a start board there is neither a graph nor step counts, so only the sampled
    // randomWin and playouts are filled.
    if (!CoreSolver::startOf(board_, level, start, error)) {
        sample(level, row);
        return;
    }
    StateGraph graph;
    // A graph beyond settings_.graphLimits falls back to sampling, yet the steps are still
    // measured from the start, without graph or figures.
    if (!graph.build(start, settings_.graphLimits)) {
        sample(level, row);
        countSteps(SolutionSteps::measure(start, solution, nullptr, nullptr), row);
        return;
    }
    row.onGraph = true;
    row.graphStates = graph.size();
    const GraphFigures figures(graph);
    row.randomWin = figures.randomWin();
    row.deadShare = figures.deadShare();
    row.lostAfter = figures.lostAfter();
    row.shortestMoves = graph.shortestWin();
    countSteps(SolutionSteps::measure(start, solution, &graph, &figures), row);
}

void LevelReport::sample(const LevelRecord& level, LevelRow& row) {
    const RandomPlay::Result played =
        RandomPlay(board_).run(level, settings_.playouts, settings_.seed);
    row.playouts = played.playouts;
    row.randomWin = played.rate();
}

void LevelReport::search(const LevelRecord& level, LevelRow& row) {
    // The core solver is used when its result fits, and sets shortestMoves only from a proven
    // three-spark find. Otherwise the game's own solver runs on the rebuilt board_ and
    // solverOnCore is cleared; on that path solverError is left untouched, and shortestMoves
    // follows the solver's shortest flag instead of a proof.
    const CoreSolver::Result core = CoreSolver(board_, settings_.coreLimits).solve(level);
    if (core.fits) {
        row.solverFound = core.found;
        row.solverProven = core.proven;
        row.solverSparks = core.found ? core.outcome.sparks : 0;
        row.solverStates = core.states;
        row.solverError = core.error;
        if (core.found && core.proven && core.outcome.sparks == 3)
            row.shortestMoves = static_cast<int>(core.moves.size());
        return;
    }
    board_.build(level);
    const Solver::Result solved = Solver(board_, settings_.gameLimits).solve();
    row.solverOnCore = false;
    row.solverFound = solved.found;
    row.solverProven = solved.proven;
    row.solverSparks = solved.found ? solved.outcome.sparks : 0;
    row.solverStates = solved.states;
    if (solved.found && solved.shortest && solved.outcome.sparks == 3)
        row.shortestMoves = static_cast<int>(solved.moves.size());
}

std::string LevelReport::header() {
    return "| level | name | form | chars | tiles | moves | solver | states | graph | randomWin | "
           "deadShare | lostAfter | hardSteps | forcedSteps |\n"
           "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
}

namespace {

// Worked: 12 moves with 3 sparks and a shortest of 10 give "12 (3 sparks), shortest 10"; with 1
// spark, or no shortest known, only "12 (1 sparks)". A negative count means no solution file.
std::string movesOf(const LevelRow& row) {
    if (row.solutionMoves < 0) return "missing";
    std::string moves =
        std::to_string(row.solutionMoves) + " (" + std::to_string(row.solutionSparks) + " sparks)";
    if (row.shortestMoves < 0 || row.solutionSparks < 3) return moves;
    if (row.shortestMoves == row.solutionMoves) return moves + ", shortest";
    return moves + ", shortest " + std::to_string(row.shortestMoves);
}

std::string number(const char* format, double value) {
    char text[32];
    // The 32-byte buffer bounds the output; snprintf cuts anything longer.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string countOrUnknown(int count) {
    return count < 0 ? "-" : std::to_string(count);
}

}  // namespace

// The solver cell checks, in order, for an error, then a find (its sparks, then ", proven", or ",
// proven, worse" when fewer than the solution's, or ", limit" when unproven), then a proof of
// none, and otherwise reads "none".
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
    std::string graph = std::to_string(row.graphStates);
    std::string randomWin = number("%.1e", row.randomWin);
    if (!row.onGraph) {
        graph = "sampled, " + std::to_string(row.playouts) + " playouts";
        // With no sampled win, the rate is given as a bound instead of zero: 1000 playouts show "<
        // 1.0e-03".
        if (row.randomWin == 0.0 && row.playouts > 0)
            randomWin = "< " + number("%.1e", 1.0 / row.playouts);
    }
    // A negative deadShare prints "-", as countOrUnknown does for negative counts.
    const std::string dead = row.deadShare < 0 ? "-" : number("%.3f", row.deadShare);
    return "| " + std::to_string(row.index) + " | " + row.name + " | " + row.form + " | " +
           row.characters + " | " + std::to_string(row.tiles) + " | " + movesOf(row) + " | " +
           solver + " | " + std::to_string(row.solverStates) + " | " + graph + " | " + randomWin +
           " | " + dead + " | " + countOrUnknown(row.lostAfter) + " | " +
           countOrUnknown(row.hardSteps) + " | " + countOrUnknown(row.forcedSteps) + " |\n";
}

// The same figures as format's last columns, with null wherever format prints "-" for a negative
// value; measuredOn tells graph rows from sampled ones.
void LevelReport::addFigures(nlohmann::json& line, const LevelRow& row) {
    const auto countOrNull = [](int count) {
        return count < 0 ? nlohmann::json(nullptr) : nlohmann::json(count);
    };
    line["measuredOn"] = row.onGraph ? "graph" : "sampled";
    line["graphStates"] = row.graphStates;
    line["randomWin"] = row.randomWin;
    line["deadShare"] = row.deadShare < 0 ? nlohmann::json(nullptr) : nlohmann::json(row.deadShare);
    line["lostAfter"] = countOrNull(row.lostAfter);
    line["hardSteps"] = countOrNull(row.hardSteps);
    line["forcedSteps"] = countOrNull(row.forcedSteps);
    line["solutionMoves"] = countOrNull(row.solutionMoves);
    line["shortestMoves"] = countOrNull(row.shortestMoves);
}

// The level's input as a JSON object: its code when it has one, else its rows; its orbs and
// blocks, as empty arrays when absent; its mode; the flags present; and the solution moves as
// formatMove writes them.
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
