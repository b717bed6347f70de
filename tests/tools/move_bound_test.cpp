/*
 * Checks MoveBound::movesToSolve, which gives the fewest moves a built board could need to earn a
 * given number of sparks. The bound counts tiles to clear, walks to exits, orb jumps, ice slides
 * and two humans stepping together. Each level is built through HeadlessDriver and the bound is
 * read from its world.
 */
#include <gtest/gtest.h>

#include "solver/MoveBound.h"
#include "world/HeadlessDriver.h"

namespace {

// Pads the rows to seven with empty rows and stores them as the board field, keeping any other
// fields given, such as powerPellets or special.
LevelRecord level(const std::vector<std::string>& rows,
                  LevelRecord fields = LevelRecord::object()) {
    std::vector<std::string> full = rows;
    full.resize(7, "..........");
    fields["board"] = full;
    return fields;
}

TEST(MoveBound, CountsTheMovesTheTilesAndTheWalksToTheExitsNeedAtTheLeast) {
    struct Case {
        const char* name;
        LevelRecord level;
        int sparks;
        int bound;
    };
    const Case cases[] = {
        {"a tile a move", level({"p11e"}), 3, 3},
        {"the exit farther than the tiles", level({"p1#e"}), 3, 3},
        {"a gray step after the last tile", level({"p11#e"}), 3, 4},
        {"one spark lets tiles stand, not the walk", level({"p11#e"}), 1, 4},
        {"no orb: a square a move", level({"p####e"}), 3, 5},
        {"an orb lets Vud jump two", level({"p####e"}, {{"powerPellets", {{1, 0}}}}), 3, 3},
        {"far jumps of three", level({"p####e"}, {{"powerPellets", {{1, 0}}}, {"special", 2}}), 3,
         2},
        {"on ice a slide goes any way", level({"p####e"}, {{"special", 7}}), 3, 1},
        {"Vuzeve breaks Vud's tiles too", level({"p11#e", "t.x"}), 3, 6},
        {"two humans stepping together", level({"p11e", "P22E"}, {{"special", 3}}), 3, 3},
        {"both humans walk their own rows", level({"p11e", "P22E"}), 3, 6},
    };
    HeadlessDriver driver;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.build(c.level);
        // For example, "p####e" with no orb needs one move per square, so 5; on ice (special 7) a
        // single slide covers it, so 1.
        EXPECT_EQ(MoveBound::movesToSolve(driver.world(), c.sparks), c.bound);
    }
}

TEST(MoveBound, ACharacterWithoutAnExitNeverGetsThere) {
    HeadlessDriver driver;
    driver.build(level({"p11", "P2E"}));
    // An unreachable exit does not give an error but a very large bound, so the test only asks
    // that it exceed 10,000.
    EXPECT_GT(MoveBound::movesToSolve(driver.world(), 3), 10'000);
}

}  // namespace
