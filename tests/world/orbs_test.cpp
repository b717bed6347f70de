/*
 * Tests how orbs move between the three characters and the square they arrive on, how the exit
 * takes a carried orb, and how the editor removes one. The OrbPassing fixture lines all three
 * characters up on row 3 and walks the chosen mover from column 2 onto (3, 3). It then compares an
 * Orbs record of who holds an orb before the walk, after it, and after undoing everything.
 * GOOD_BOY events count how many orbs were handed from one character to another.
 */
#include "WorldTestSupport.h"
#include "effects/OrbEffect.h"
#include "world/UndoMgr.h"

namespace world_test {
namespace {

// Who carries an orb, and whether the target square holds one.
struct Orbs {
    bool vud = false;
    bool virovave = false;
    bool vuzeve = false;
    bool square = false;
    // The defaulted comparison lets EXPECT_EQ compare whole records and print a mismatch.
    bool operator==(const Orbs&) const = default;
};

class OrbPassing : public WorldTest {
  protected:
    void place(int color, int column) {
        player(color).x = column;
        player(color).y = 3;
        player(color).activate(true);
    }
    Orbs orbs() const {
        // The target square is always (3, 3), the square the mover reaches from column 2.
        return {player(0).pellet, player(1).pellet, player(2).pellet, at(3, 3).pellet};
    }
    void undoAll() {
        for (int guard = 0; guard < 50 && !UndoMgr::getInstance().actions.empty(); ++guard) {
            world.undo();
            steps(1);
        }
    }
};

TEST_F(OrbPassing, ArrivalsTakeAndHandOverOrbsAndUndoPutsThemBack) {
    struct Case {
        const char* label;
        int mover;
        std::vector<int> onTarget;
        Orbs before;
        Orbs after;
        int transfers;
    };
    // Worked example: Vuzeve walks onto the square where only Vud stands, so her orb passes to him
    // and one transfer is counted. With two humans there she keeps it.
    const Case cases[] = {
        {"human takes the square's orb", 0, {}, {.square = true}, {.vud = true}, 0},
        {"human with an orb leaves the square's",
         0,
         {},
         {.vud = true, .square = true},
         {.vud = true, .square = true},
         0},
        {"Vuzeve hands hers to the one human", 2, {0}, {.vuzeve = true}, {.vud = true}, 1},
        {"Vuzeve keeps hers between two humans", 2, {0, 1}, {.vuzeve = true}, {.vuzeve = true}, 0},
        {"Vuzeve skips a human who has one",
         2,
         {1},
         {.virovave = true, .vuzeve = true},
         {.virovave = true, .vuzeve = true},
         0},
        {"Vuzeve takes the square's and hands it on", 2, {0}, {.square = true}, {.vud = true}, 1},
        {"human takes Vuzeve's", 1, {2}, {.vuzeve = true}, {.virovave = true}, 1},
        {"the square's orb comes before Vuzeve's",
         0,
         {2},
         {.vuzeve = true, .square = true},
         {.vud = true, .vuzeve = true},
         0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = emptyRows();
        rows[3] = "++++++++++";
        buildRows(rows);
        for (int color = 0; color < 3; ++color)
            place(color, 7 + color);
        place(c.mover, 2);
        for (int color : c.onTarget)
            place(color, 3);
        const std::array<bool, 3> carried{c.before.vud, c.before.virovave, c.before.vuzeve};
        for (int color = 0; color < 3; ++color)
            if (carried[static_cast<std::size_t>(color)]) player(color).acquirePellet();
        if (c.before.square) at(3, 3).addPellet();
        UndoMgr::getInstance().init();
        world.currentPlayer = c.mover;
        world.updateForCurrentPlayer();
        // Cleared so that the GOOD_BOY count reflects only this walk.
        services->trophies.clear();

        walk(1, 0);
        ASSERT_EQ(player(c.mover).x, 3) << c.label;
        EXPECT_EQ(orbs(), c.after) << c.label;
        EXPECT_EQ(services->count("GOOD_BOY"), c.transfers) << c.label;

        undoAll();
        EXPECT_EQ(orbs(), c.before) << c.label;
        // Undoing must also leave the world untilted and Vud's orb picture showing only if he had
        // an orb before.
        EXPECT_FALSE(world.isTilted()) << c.label;
        if (player(0).pelletEffect) {
            EXPECT_EQ(player(0).pelletEffect->alpha(), c.before.vud ? 1 : 0) << c.label;
        }
    }
}

TEST_F(OrbPassing, AnOrbCarriedIntoTheExitIsGivenUpAtTheAscent) {
    buildRows({"pe", "", "", "", "", "", ""});
    player(0).acquirePellet();
    walk(1, 0);
    ASSERT_TRUE(world.levelIsComplete);
    // Reaching the exit completes the level. Vud has started his ascent with the orb gone and its
    // picture hidden.
    EXPECT_FALSE(player(0).pellet);
    EXPECT_GE(player(0).ascendProgress, 0);
    EXPECT_EQ(player(0).pelletEffect->alpha(), 0);
}

TEST_F(OrbPassing, TheEditorRemovesAnOrbWithoutAnUndoRecord) {
    buildRows({"p1", "", "", "", "", "", ""}, {{"powerPellets", {{1, 0}}}});
    Square& square = at(1, 0);
    ASSERT_TRUE(square.pellet);
    UndoMgr::getInstance().init();
    square.removePelletEditor();
    EXPECT_FALSE(square.pellet);
    EXPECT_EQ(square.pelletSprite->alpha(), 0);
    // An editor removal adds no undo record, and repeating it on an empty square changes nothing.
    EXPECT_TRUE(UndoMgr::getInstance().actions.empty());
    square.removePelletEditor();
    EXPECT_FALSE(square.pellet);
    square.removePellet();
    EXPECT_TRUE(UndoMgr::getInstance().actions.empty()) << "no orb, nothing to undo";
}

}  // namespace
}  // namespace world_test
