#include <gtest/gtest.h>

#include "levels/LevelReport.h"

namespace {

TEST(LevelReport, MeasuresABoardItsSolutionAndTheSolver) {
    HeadlessDriver board;
    LevelReport::Settings settings;
    settings.playouts = 20;
    LevelReport report(board, settings);
    const LevelRecord level{{"devTitle", "ring"},
                            {"board", {".ep111", ".1...1", ".11111", "", "..t+x", "", ""}}};
    const LevelRow row = report.measure(
        4, level,
        std::string("Vud right\nVud right\nVud right\nVud down\nVud down\nVud left\nVud left\n"
                    "Vud left\nVud left\nVud up\nVud up\nVuzeve right\nVuzeve right\n"));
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
    EXPECT_EQ(row.playouts, 20);

    const std::string line = LevelReport::format(row);
    EXPECT_NE(line.find("| 4 | ring | rows | BZ | 13 | 13 (3 sparks) | 3 sparks, proven |"),
              std::string::npos)
        << line;

    // A solution that falls short shows its sparks; one that does not parse counts as missing.
    EXPECT_EQ(report.measure(4, level, std::string("Vud left\n")).solutionSparks, 0);
    EXPECT_EQ(report.measure(4, level, std::string("Vud sideways\n")).solutionMoves, -1);
}

TEST(LevelReport, JsonLineCarriesTheRecordAndTheSolution) {
    const LevelRecord code{{"title", "Ice"},
                           {"levelSerialized", "WF2.1.1.7-68ZRpe-00000000"},
                           {"spice", true},
                           {"tooltips", nlohmann::json::array()}};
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
    const nlohmann::json second = LevelReport::json(13, rows, {});
    EXPECT_EQ(second["rows"], nlohmann::json::array({"p1.1e"}));
    EXPECT_EQ(second["orbs"], (nlohmann::json{{1, 0}}));
    EXPECT_EQ(second["blocks"], nlohmann::json::array());
    EXPECT_EQ(second["special"], 2);
    EXPECT_EQ(second["flags"], (nlohmann::json{{"swapHumans", true}}));
}

}  // namespace
