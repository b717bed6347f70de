#include <gtest/gtest.h>

#include <cmath>

#include "levels/GraphFigures.h"
#include "levels/LevelReport.h"
#include "levels/RandomPlay.h"
#include "levels/StateGraph.h"
#include "solver/CoreSolver.h"

namespace {

LevelRecord rows(std::vector<std::string> board) {
    board.resize(7, "..........");
    return LevelRecord{{"board", board}};
}

LevelRow measured(const LevelRecord& level, const std::string& solution,
                  StateGraph::Limits limits = {}) {
    HeadlessDriver board;
    LevelReport::Settings settings;
    settings.graphLimits = limits;
    settings.playouts = 200;
    return LevelReport(board, settings).measure(0, level, parseMoveList(solution).moves);
}

// Boards small enough to count every settled board and every random player's chance by hand.
TEST(DesignerFigures, SmallBoardsMeasureWhatTheyCountByHand) {
    const struct {
        const char* name;
        std::vector<std::string> board;
        const char* solution;
        int64_t states;
        double randomWin;
        double deadShare;
        int lostAfter;
        int hardSteps;
        int forcedSteps;
        int shortest;
    } cases[] = {
        // One way on: three boards, nobody lost, every step the walker's only move.
        {"a corridor", {"p1e"}, "Vud right\nVud right\n", 3, 1.0, 0.0, -1, 0, 2, 2},
        // From the start: up or left ends on an exit with two tiles left (a one-spark solve),
        // right wins; then a corridor. The first step passes one player in three: hard.
        {"three ways out",
         {".e...", "ep11e"},
         "Vud right\nVud right\nVud right\n",
         6,
         1.0 / 3,
         2.0 / 6,
         1,
         1,
         2,
         3},
        // Vud starts on his exit, the tile at the far end of two gray tiles. Going back onto the
        // exit with the tile whole ends with two sparks. Between the grays he walks in circles:
        // with a and b the chances on the first and second gray, a = b / 2 and b = a / 2 + 1 / 2,
        // so a = 1 / 3. Eight boards: four with the tile (exit, gray, gray, tile), the two grays
        // and the exit without it, and the lesser solve; players are lost only at move 2.
        {"a walk in circles",
         {"q##1"},
         "Vud right\nVud right\nVud right\nVud left\nVud left\nVud left\n",
         8,
         1.0 / 3,
         1.0 / 8,
         2,
         0,
         3,
         6},
        // Between two grays a player may walk in circles for ever, yet every board is live:
        // nobody is lost, and following the players must end all the same.
        {"circles with nobody lost",
         {"p##e"},
         "Vud right\nVud right\nVud right\n",
         4,
         1.0,
         0.0,
         -1,
         0,
         2,
         3},
        // The tile beyond the gap cannot be reached: dead from the start, and lost before any
        // move; a solution that does not win has no steps to measure.
        {"no way out", {"p1.1e"}, "Vud right\n", 2, 0.0, 1.0, 0, -1, -1, -1},
        // Each walker has one move at a time, so every step is forced, though which of the two
        // walks next is the player's choice; all nine boards are live.
        {"two walkers",
         {"p1e", "", "t+x"},
         "Vud right\nVuzeve right\nVud right\nVuzeve right\n",
         9,
         1.0,
         0.0,
         -1,
         0,
         4,
         4},
    };
    for (const auto& c : cases) {
        const LevelRow row = measured(rows(c.board), c.solution);
        EXPECT_TRUE(row.onGraph) << c.name;
        EXPECT_EQ(row.graphStates, c.states) << c.name;
        EXPECT_NEAR(row.randomWin, c.randomWin, 1e-12) << c.name;
        EXPECT_NEAR(row.deadShare, c.deadShare, 1e-12) << c.name;
        EXPECT_EQ(row.lostAfter, c.lostAfter) << c.name;
        EXPECT_EQ(row.hardSteps, c.hardSteps) << c.name;
        EXPECT_EQ(row.forcedSteps, c.forcedSteps) << c.name;
        EXPECT_EQ(row.shortestMoves, c.shortest) << c.name;
        EXPECT_EQ(row.playouts, 0) << c.name;
    }
}

TEST(DesignerFigures, TheRowSaysWhetherTheCommittedSolutionIsShortest) {
    const LevelRecord loop = rows({"q##1"});
    const LevelRow straight =
        measured(loop, "Vud right\nVud right\nVud right\nVud left\nVud left\nVud left\n");
    EXPECT_NE(LevelReport::format(straight).find("| 6 (3 sparks), shortest |"), std::string::npos)
        << LevelReport::format(straight);

    // A step back and forth between the grays: still three sparks, two moves longer.
    const LevelRow detour =
        measured(loop,
                 "Vud right\nVud right\nVud left\nVud right\nVud right\nVud left\nVud left\nVud "
                 "left\n");
    EXPECT_EQ(detour.solutionSparks, 3);
    EXPECT_EQ(detour.shortestMoves, 6);
    EXPECT_NE(LevelReport::format(detour).find("| 8 (3 sparks), shortest 6 |"), std::string::npos)
        << LevelReport::format(detour);
    // The detour's extra steps are choices: the forced steps stay three.
    EXPECT_EQ(detour.forcedSteps, 3);
}

TEST(DesignerFigures, StepsOfASolutionThatDoesNotWinAreUnknown) {
    const LevelRow row = measured(rows({".e...", "ep11e"}), "Vud up\n");
    EXPECT_EQ(row.solutionSparks, 1);
    EXPECT_EQ(row.hardSteps, -1);
    EXPECT_EQ(row.forcedSteps, -1);
    EXPECT_NEAR(row.randomWin, 1.0 / 3, 1e-12);
    const std::string line = LevelReport::format(row);
    EXPECT_NE(line.find("| 3.3e-01 | 0.333 | 1 | - | - |"), std::string::npos) << line;
}

// The exact chance is what random play on the game itself converges to.
TEST(DesignerFigures, TheExactChanceAgreesWithRandomPlayOnTheGame) {
    const LevelRecord level =
        rows({"..........", "....e.....", ".1111.....", ".1....x1..", ".1p....11.", "....t1111."});
    HeadlessDriver board;
    CoreBoard start;
    std::string error;
    ASSERT_TRUE(CoreSolver::startOf(board, level, start, error)) << error;
    StateGraph graph;
    ASSERT_TRUE(graph.build(start, {}));
    const double exact = GraphFigures(graph).randomWin();
    const int playouts = 1000;
    const RandomPlay::Result played = RandomPlay(board).run(level, playouts, 5);
    // Four standard deviations of the sampled share.
    const double spread = 4.0 * std::sqrt(exact * (1.0 - exact) / playouts);
    EXPECT_GT(exact, 0.1);
    EXPECT_LT(exact, 0.9);
    EXPECT_NEAR(played.rate(), exact, spread);
}

TEST(DesignerFigures, ABoardOverTheGraphsLimitIsSampledAndSaysSo) {
    StateGraph::Limits small;
    small.maxStates = 5;
    const LevelRow row = measured(rows({"p1e", "", "t+x"}),
                                  "Vud right\nVud right\n"
                                  "Vuzeve right\nVuzeve right\n",
                                  small);
    EXPECT_FALSE(row.onGraph);
    EXPECT_EQ(row.playouts, 200);
    // Any order of the two walks wins.
    EXPECT_EQ(row.randomWin, 1.0);
    EXPECT_EQ(row.deadShare, -1.0);
    EXPECT_EQ(row.hardSteps, -1);
    // Forced steps need no graph, and the search still proves the shortest solve.
    EXPECT_EQ(row.forcedSteps, 4);
    EXPECT_EQ(row.shortestMoves, 4);
    const std::string line = LevelReport::format(row);
    EXPECT_NE(line.find("| sampled, 200 playouts | 1.0e+00 | - | - | - | 4 |"), std::string::npos)
        << line;

    nlohmann::json json = nlohmann::json::object();
    LevelReport::addFigures(json, row);
    EXPECT_EQ(json["measuredOn"], "sampled");
    EXPECT_EQ(json["randomWin"], 1.0);
    EXPECT_TRUE(json["deadShare"].is_null());
    EXPECT_TRUE(json["hardSteps"].is_null());
}

TEST(DesignerFigures, JsonCarriesTheFiguresUnderTheirNames) {
    const LevelRow row = measured(rows({"q##1"}),
                                  "Vud right\nVud right\nVud right\n"
                                  "Vud left\nVud left\nVud left\n");
    nlohmann::json json = nlohmann::json::object();
    LevelReport::addFigures(json, row);
    EXPECT_EQ(json["measuredOn"], "graph");
    EXPECT_EQ(json["graphStates"], 8);
    EXPECT_NEAR(json["randomWin"].get<double>(), 1.0 / 3, 1e-12);
    EXPECT_EQ(json["deadShare"], 0.125);
    EXPECT_EQ(json["lostAfter"], 2);
    EXPECT_EQ(json["hardSteps"], 0);
    EXPECT_EQ(json["forcedSteps"], 3);
    EXPECT_EQ(json["solutionMoves"], 6);
    EXPECT_EQ(json["shortestMoves"], 6);
}

}  // namespace
