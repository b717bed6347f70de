/*
 * Exercises LevelReport, which measures one level for a report and fills a LevelRow. It plays a
 * given solution on a HeadlessDriver board, runs a solver, and fills graph and playout figures.
 * format turns a row into a table line, and json turns a level record and solution into one JSON
 * line. The tests hold its findings against the game's own Solver and against the game world's
 * reading of a level code's header.
 */
#include <gtest/gtest.h>

#include "levels/LevelReport.h"
#include "world/GameWorld.h"

namespace {

// Pads the board to seven rows. Orbs and blocks, given as JSON text, are attached under
// powerPellets and crystals only when passed.
LevelRecord rows(std::vector<std::string> board, const char* orbs = nullptr,
                 const char* blocks = nullptr) {
    board.resize(7, "..........");
    LevelRecord level{{"board", board}};
    if (orbs) level["powerPellets"] = nlohmann::json::parse(orbs);
    if (blocks) level["crystals"] = nlohmann::json::parse(blocks);
    return level;
}

TEST(LevelReport, MeasuresABoardItsSolutionAndTheSolver) {
    HeadlessDriver board;
    LevelReport::Settings settings;
    settings.playouts = 20;
    LevelReport report(board, settings);
    const LevelRecord level{{"devTitle", "ring"},
                            {"board", {".ep111", ".1...1", ".11111", "", "..t+x", "", ""}}};
    // The solution is 11 Vud moves followed by 2 Vuzeve moves, 13 in all.
    const LevelRow row = report.measure(
        4, level,
        parseMoveList("Vud right\nVud right\nVud right\nVud down\nVud down\nVud left\nVud left\n"
                      "Vud left\nVud left\nVud up\nVud up\nVuzeve right\nVuzeve right\n")
            .moves);
    EXPECT_EQ(row.index, 4);
    EXPECT_EQ(row.name, "ring");
    EXPECT_EQ(row.form, "rows");
    EXPECT_EQ(row.characters, "BZ");
    EXPECT_EQ(row.tiles, 13);
    EXPECT_EQ(row.solutionMoves, 13);
    EXPECT_EQ(row.solutionSparks, 3);
    EXPECT_TRUE(row.solverFound && row.solverProven);
    EXPECT_EQ(row.solverSparks, 3);
    EXPECT_GT(row.solverStates, 1);
    EXPECT_TRUE(row.onGraph);
    EXPECT_EQ(row.shortestMoves, 13);

    const std::string line = LevelReport::format(row);
    // The line shows the solution's moves and sparks, marks it shortest, and gives the solver's
    // sparks and proof.
    EXPECT_NE(
        line.find("| 4 | ring | rows | BZ | 13 | 13 (3 sparks), shortest | 3 sparks, proven |"),
        std::string::npos)
        << line;

    // A solution that falls short shows its sparks; a level without one shows no moves.
    const LevelRow fallsShort = report.measure(4, level, parseMoveList("Vud left\n").moves);
    EXPECT_EQ(fallsShort.solutionMoves, 1);
    EXPECT_EQ(fallsShort.solutionSparks, 0);
    // With no solution at all, the move count is -1 and the table shows "missing".
    const LevelRow none = report.measure(4, level, std::nullopt);
    EXPECT_EQ(none.solutionMoves, -1);
    EXPECT_NE(LevelReport::format(none).find("| 13 | missing |"), std::string::npos)
        << LevelReport::format(none);
}

TEST(LevelReport, TheCoresProofIsWhatTheGamesOwnSearchFinds) {
    HeadlessDriver board;
    LevelReport::Settings settings;
    settings.playouts = 1;
    LevelReport report(board, settings);
    const struct {
        const char* name;
        LevelRecord level;
    } cases[] = {
        {"a ring", rows({".ep111", ".1...1", ".11111", "", "..t+x"})},
        {"an exit that leaves a tile", rows({".p1.", ".11e"})},
        {"a hole without an orb", rows({"p1.1e"})},
        {"a hole with an orb", rows({"p1.1e"}, "[[1,0]]")},
        {"two humans", rows({"p#####", "e####P", "#####E"})},
        {"a block to push into the hole", rows({"p1.e"}, nullptr, "[[1,0]]")},
    };
    for (const auto& c : cases) {
        // Measured with no solution, so only solver, graph and playout figures are compared.
        const LevelRow row = report.measure(0, c.level, {});
        board.build(c.level);
        // The game's own search runs with default limits on the same level, built into the board
        // just above.
        const Solver::Result game = Solver(board, Solver::Limits{}).solve();
        EXPECT_TRUE(row.solverOnCore) << c.name;
        EXPECT_TRUE(row.solverError.empty()) << c.name << ": " << row.solverError;
        EXPECT_EQ(row.solverFound, game.found) << c.name;
        EXPECT_EQ(row.solverProven, game.proven) << c.name;
        EXPECT_EQ(row.solverSparks, game.found ? game.outcome.sparks : 0) << c.name;
        // The graph of every settled board finds the same shortest three-spark solve.
        const bool threeSparks = game.found && game.outcome.sparks == 3;
        // shortestMoves is known only when a three-spark solve exists, and then it equals the
        // length of the game's solve; otherwise it is -1.
        EXPECT_EQ(row.shortestMoves, threeSparks ? static_cast<int>(game.moves.size()) : -1)
            << c.name;
        // Random play wins with some chance exactly when a three-spark solve exists.
        EXPECT_EQ(row.randomWin > 0.0, threeSparks) << c.name;
    }
}

TEST(LevelReport, ABoardTheCoreDoesNotTakeIsSearchedByTheGameAndSaysSo) {
    // Thirty blocks are more than the core holds.
    std::string blocks = "[";
    // Builds 30 blocks filling rows 2 to 4, at column square % 10 and row 2 + square / 10. For
    // example, square 13 becomes [3,3]. Only the first entry has no leading comma.
    for (int square = 0; square < 30; ++square)
        blocks += (square ? ",[" : "[") + std::to_string(square % 10) + "," +
                  std::to_string(2 + square / 10) + "]";
    blocks += "]";
    HeadlessDriver board;
    LevelReport::Settings settings;
    settings.playouts = 1;
    LevelReport report(board, settings);
    const LevelRow row = report.measure(
        5, rows({"p1.1e", "", "##########", "##########", "##########"}, "[[1,0]]", blocks.c_str()),
        {});
    // Too many blocks for the core, so the search falls back to the game's, and the row says so.
    EXPECT_FALSE(row.solverOnCore);
    EXPECT_TRUE(row.solverFound && row.solverProven);
    EXPECT_EQ(row.solverSparks, 3);
    EXPECT_NE(LevelReport::format(row).find("| 3 sparks, proven, game's search |"),
              std::string::npos)
        << LevelReport::format(row);
}

TEST(LevelReport, ASolveTheGamePlaysOtherwiseIsNoProof) {
    LevelRow row;
    // A row marked proven but carrying an error must not claim the proof.
    row.solverProven = true;
    row.solverError = "the game judges the found solve otherwise";
    const std::string line = LevelReport::format(row);
    EXPECT_EQ(line.find("proven"), std::string::npos) << line;
    EXPECT_NE(line.find("| the game plays the solve otherwise |"), std::string::npos) << line;
}

TEST(LevelReport, JsonLineCarriesTheRecordAndTheSolution) {
    const LevelRecord code{{"title", "Ice"},
                           {"levelSerialized", "WF2.1.1.7-68ZRpe-00000000"},
                           {"spice", true},
                           {"tooltips", nlohmann::json::array()}};
    // A code-form record: index, title and code are carried, and the mode comes from the code's
    // header. The spice flag lands under flags while the empty tooltips list does not, and the
    // solution is spoken as move text.
    const nlohmann::json line = LevelReport::json(80, code, {{0, 1, 0, false}});
    EXPECT_EQ(line["index"], 80);
    EXPECT_EQ(line["name"], "Ice");
    EXPECT_EQ(line["code"], "WF2.1.1.7-68ZRpe-00000000");
    EXPECT_FALSE(line.contains("rows"));
    EXPECT_EQ(line["special"], 7);
    EXPECT_EQ(line["flags"], (nlohmann::json{{"spice", true}}));
    EXPECT_EQ(line["solution"], nlohmann::json::array({"Vud right"}));

    const LevelRecord rows{{"devTitle", "Jump"},
                           {"board", {"p1.1e"}},
                           {"powerPellets", {{1, 0}}},
                           {"special", 2},
                           {"swapHumans", true}};
    // A rows-form record: rows and orbs are carried, blocks is an empty list when none are given,
    // and the mode is the record's own special.
    const nlohmann::json second = LevelReport::json(13, rows, {});
    EXPECT_EQ(second["rows"], nlohmann::json::array({"p1.1e"}));
    EXPECT_EQ(second["orbs"], (nlohmann::json{{1, 0}}));
    EXPECT_EQ(second["blocks"], nlohmann::json::array());
    EXPECT_EQ(second["special"], 2);
    EXPECT_EQ(second["flags"], (nlohmann::json{{"swapHumans", true}}));
}

// A code's special mode is the one the game plays it in, whatever its header holds.
TEST(LevelReport, JsonLineTakesTheSpecialModeTheGameReadsFromTheHeader) {
    const struct {
        std::string header;
        int special;
    } cases[] = {
        {"WF2.1.1.7", 7},
        {"WF2.1.0.+3", 3},
        // The third field is the tested flag, never the mode.
        {"WF2.1.12", 0},
        {"WF2.1.abc", 0},
        {"WF2.1.99999999999", 0},
        // A mode field that is not a whole number reads as 0.
        {"WF2.1.1.abc", 0},
        {"WF2.1.1.\xff", 0},
        {"WF2.1.1.5x", 0},
    };
    HeadlessDriver board;
    // Each header is read both into the JSON line and by the world the game builds from the same
    // code, so the two readings must agree. The fourth dot field is the mode, and a leading plus
    // is accepted. A field that is not wholly a number, or a header with only three fields, gives
    // 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const LevelRecord level{{"levelSerialized", c.header + "-68ZRpe-5eed0f1d"}};
        EXPECT_EQ(LevelReport::json(0, level, {})["special"], c.special);
        board.build(level);
        EXPECT_EQ(board.world().getSpecial(), c.special);
    }
}

}  // namespace
