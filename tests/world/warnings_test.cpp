/*
 * Checks the world's warning field: which text checkWarning picks from the characters on the
 * exits, the count of tiles and the final-level flag, and how setWarning times the wait, fade-in,
 * shake and fade-out. The fixture builds a board of exits over a row of tiles, places characters
 * with stand, and reads the text after moving the clock on with seconds.
 */
#include "WorldTestSupport.h"
#include "platform/Clock.h"
#include "platform/Tween.h"

namespace world_test {
namespace {

const std::string WRONG_SUFFIX = " standing on the wrong exit!";
const std::string TILES_WARNING = "You can only exit with fewer than three tiles left!";

class Warnings : public ClockedWorldTest {
  protected:
    // Row 0 holds the exits: Vud's, Virovave's, Vuzeve's, gray; row 1 is Vud's tiles.
    void board(int tiles, bool finalLevel) {
        std::vector<std::string> rows = emptyRows();
        rows[0] = "eExX";
        // tiles == 0 leaves row 1 empty; each '1' adds one tile.
        rows[1] = std::string(static_cast<std::size_t>(tiles), '1');
        LevelRecord fields = LevelRecord::object();
        if (finalLevel) fields["finalLevel"] = true;
        buildRows(rows, fields);
        // The set-up hides what an earlier board showed.
        seconds(1);
    }
    // Puts a character on the exit of column 0..3, or takes it off the board for -1.
    void stand(int color, int column) {
        GameEntityPlayer& character = player(color);
        character.activate(column >= 0);
        // An inactive character is still parked at column 0, so no negative x reaches the board.
        character.x = std::max(column, 0);
        character.y = 0;
    }
    const std::string& text() const { return world.warningField->text(); }
};

TEST_F(Warnings, TextsAndPrecedence) {
    struct Case {
        const char* label;
        std::array<int, 3> exits;  // column per character, -1 inactive
        int tiles;
        bool finalLevel;
        std::string expected;
    };
    // The wrong-exit text outranks the tile text: with Vud on his own exit and Virovave on Vud's,
    // five tiles still give only Virovave's name. Gray takes anyone, an inactive character is
    // ignored, and two tiles give no warning at all.
    const Case cases[] = {
        {"both humans swapped", {1, 0, -1}, 0, false, "Vud and Virovave are" + WRONG_SUFFIX},
        {"Vuzeve alone", {-1, -1, 0}, 0, false, "Vuzeve is" + WRONG_SUFFIX},
        {"all three wrong", {2, 2, 1}, 0, false, "Vud and Virovave and Vuzeve are" + WRONG_SUFFIX},
        {"wrong exit before tiles", {0, 0, -1}, 5, false, "Virovave is" + WRONG_SUFFIX},
        {"home with three tiles", {0, 1, 2}, 3, false, TILES_WARNING},
        {"gray is home", {3, 3, 3}, 3, false, TILES_WARNING},
        {"home with two tiles", {0, 1, -1}, 2, false, ""},
        {"one not on an exit", {0, -1, 2}, 3, false, TILES_WARNING},
        {"final level keeps the shown text", {0, 1, 2}, 3, true, "earlier"},
    };
    for (const Case& c : cases) {
        board(c.tiles, c.finalLevel);
        for (int color = 0; color < 3; ++color)
            stand(color, c.exits[static_cast<std::size_t>(color)]);
        // Starting from a shown text proves that checkWarning replaces it, clears it or, on the
        // final level, leaves it as it was.
        world.setWarning("earlier");
        world.checkWarning();
        // Long enough for any fade to end before the text is read.
        seconds(3);
        EXPECT_EQ(text(), c.expected) << c.label;
    }
    board(3, false);
    stand(0, 0);
    // Column 5 holds no exit, and an active character there clears the warning although the others
    // are home, unlike the inactive one of the cases above.
    stand(1, 5);
    stand(2, -1);
    world.setWarning("earlier");
    world.checkWarning();
    seconds(1);
    EXPECT_EQ(text(), "") << "a character off every exit";
}

TEST_F(Warnings, AWarningWaitsFadesInShakesAndEndsAtRest) {
    board(0, false);
    world.setWarning("Look out!");
    EXPECT_EQ(text(), "Look out!");
    // The text is set at once but stays invisible past 1.4 s, is fully shown by 2.1 s, then shakes
    // and comes back to rest at WARNING_FIELD_X.
    EXPECT_EQ(world.warningField->alpha(), 0);
    seconds(1.4);
    EXPECT_EQ(world.warningField->alpha(), 0);
    seconds(0.7);
    EXPECT_DOUBLE_EQ(world.warningField->alpha(), 1);
    seconds(0.5);
    EXPECT_GT(world.warningFieldShake, 0);
    seconds(1);
    EXPECT_EQ(world.warningFieldShake, 0);
    EXPECT_DOUBLE_EQ(world.warningField->x(), world.WARNING_FIELD_X);
}

TEST_F(Warnings, TheSameTextChangesNothingAndTheEmptyTextFadesOut) {
    board(0, false);
    // With false as the second argument the field is fully shown within 0.6 s instead of waiting.
    world.setWarning("Look out!", false);
    seconds(0.6);
    ASSERT_DOUBLE_EQ(world.warningField->alpha(), 1);
    world.setWarning("Look out!");
    seconds(0.1);
    EXPECT_DOUBLE_EQ(world.warningField->alpha(), 1) << "no new fade";

    // The empty text fades out within 0.6 s, and only then does the field's text become empty.
    world.setWarning("");
    seconds(0.2);
    EXPECT_EQ(text(), "Look out!") << "the old text stays while fading";
    world.setWarning("Look out!");
    seconds(0.4);
    EXPECT_EQ(text(), "") << "asked again while fading, it still goes";
    EXPECT_EQ(world.warningField->alpha(), 0);

    world.setWarning("");
    EXPECT_EQ(text(), "");
}

TEST_F(Warnings, CharacterNames) {
    EXPECT_EQ(GameWorld::charName(0), "Vud");
    EXPECT_EQ(GameWorld::charName(1), "Virovave");
    EXPECT_EQ(GameWorld::charName(2), "Vuzeve");
    EXPECT_EQ(GameWorld::charName(3), "???");
    EXPECT_EQ(GameWorld::charName(-1), "???");
}

}  // namespace
}  // namespace world_test
