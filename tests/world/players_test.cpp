/*
 * Tests how the world picks, switches and moves the current character, and how it reacts to mouse
 * and keyboard input, on boards that the WorldTest fixture builds from row strings.
 * CurrentCharacter drives the world either directly, through calls such as switchPlayer,
 * squareClicked, shift and removeBlock, or through GameInput key events. It then checks the
 * world's fields, the owner's counters and the trophies recorded by the services. TheMouse
 * registers "game" and "menu" modes with the app before each test, because its test switches
 * between those screens.
 */
#include <numbers>

#include "WorldTestSupport.h"
#include "effects/ExitParticleEffect.h"
#include "framework/App.h"
#include "framework/Mode.h"
#include "platform/KeyCodes.h"
#include "world/UndoMgr.h"

namespace world_test {
using namespace platform::keys;

namespace {

class CurrentCharacter : public WorldTest {
  protected:
    // An undo is only requested here. One step is run so that it is carried out before the caller
    // inspects the board.
    void undoOnce() {
        world.undo();
        steps(1);
    }
};

// Row "p.t" holds characters 0 and 2 only, so switching from 0 skips the absent 1 and lands on 2,
// and the next switch returns to 0.
TEST_F(CurrentCharacter, SwitchingSkipsAbsentAndUnselectableCharacters) {
    buildRows({"p.t", "", "", "", "", "", ""});
    world.switchPlayer();
    EXPECT_EQ(world.currentPlayer, 2);
    EXPECT_EQ(owner.environmentUpdates, 1);
    EXPECT_TRUE(player(2).hasFocus);
    EXPECT_FALSE(player(0).hasFocus);
    // The character that loses focus is drawn at alpha 0.99, not fully opaque.
    EXPECT_DOUBLE_EQ(player(0).spriteGroup->alpha(), 0.99);
    world.switchPlayer();
    EXPECT_EQ(world.currentPlayer, 0);

    // Once 2 is unselectable, 0 is the only candidate, so the switch leaves 0 current.
    player(2).selectable = false;
    world.switchPlayer();
    EXPECT_EQ(world.currentPlayer, 0);
    EXPECT_EQ(owner.environmentUpdates, 2);
}

TEST_F(CurrentCharacter, SwitchingWithoutACurrentCharacterChangesNothing) {
    buildRows({"..t", "", "", "", "", "", ""}, {{"crystals", {{0, 0}, {1, 0}}}});
    // An index of -1 means no current character. A switch then changes nothing, records no undo
    // action and makes no environment update.
    world.currentPlayer = -1;
    world.switchPlayer();
    EXPECT_EQ(world.currentPlayer, -1);
    EXPECT_EQ(owner.environmentUpdates, 0);
    EXPECT_TRUE(UndoMgr::getInstance().actions.empty());
    // A board of blocks only has no candidate at all.
    buildRows(emptyRows(), {{"crystals", {{0, 0}}}});
    EXPECT_EQ(world.currentPlayer, -1);
    world.switchPlayer();
    EXPECT_EQ(world.currentPlayer, -1);
    // With the index at -1, getCurrentPlayer gives a null pointer rather than an entity.
    EXPECT_EQ(world.getCurrentPlayer(), nullptr);
}

TEST_F(CurrentCharacter, SwitchingOftenFiresTheTrophyOnTheFifthWithoutAMove) {
    // Only a run of switches with no move in between counts. Four switches fire nothing, and the
    // walk resets numSwitched to 0. The fifth switch after the walk fires SWITCH_PLAYERS_OFTEN,
    // and the sixth fires it again. The services keep all ten switch calls.
    buildRows({"p1P1", "", "", "", "", "", ""});
    for (int i = 1; i <= 4; ++i)
        world.switchPlayer();
    EXPECT_EQ(services->count("SWITCH_PLAYERS_OFTEN"), 0);
    walk(1, 0);
    EXPECT_EQ(world.numSwitched, 0);
    for (int i = 1; i <= 5; ++i)
        world.switchPlayer();
    EXPECT_EQ(services->count("SWITCH_PLAYERS_OFTEN"), 1);
    world.switchPlayer();
    EXPECT_EQ(services->count("SWITCH_PLAYERS_OFTEN"), 2);
    EXPECT_EQ(services->switches.size(), 10u);
}

TEST_F(CurrentCharacter, ASwitchIsUndoneWithTheMoveThatFollowsIt) {
    buildRows({"p1P1", "", "", "", "", "", ""});
    // The switch is bundled with the walk that follows it. A single undo moves character 1 back
    // from x 3 to 2 and also makes 0 current again.
    world.switchPlayer();
    walk(1, 0);
    EXPECT_EQ(player(1).x, 3);
    undoOnce();
    EXPECT_EQ(player(1).x, 2);
    EXPECT_EQ(world.currentPlayer, 0);
}

TEST_F(CurrentCharacter, ASwitchAfterAFinishedMoveIsUndoneAlone) {
    buildRows({"p1P1", "", "", "", "", "", ""});
    walk(1, 0);
    // Eighty steps let the walk finish, so the later switch becomes an undo entry of its own. The
    // first undo only restores character 0 as current, and the second moves it back from x 1 to 0.
    steps(80);
    world.switchPlayer();
    EXPECT_EQ(world.currentPlayer, 1);
    undoOnce();
    EXPECT_EQ(world.currentPlayer, 0);
    EXPECT_EQ(player(0).x, 1);
    undoOnce();
    EXPECT_EQ(player(0).x, 0);
}

TEST_F(CurrentCharacter, TheEditorStepsThroughTheModesSkippingHiddenOnes) {
    buildRows(emptyRows());
    struct Case {
        int from;
        int delta;
        int to;
        std::string notice;
    };
    // Modes wrap over 0..7 and skip 4: 3+1 gives 5, 5-1 gives 3, 7+1 wraps to 0 and 0-1 wraps to
    // 7. The warning field names the mode reached.
    const Case cases[] = {
        {3, 1, 5, "Special: One way"},   {5, -1, 3, "Special: Mirror moves"},
        {7, 1, 0, "Regular game rules"}, {0, -1, 7, "Special: Ice"},
        {1, 1, 2, "Special: Far jump"},
    };
    for (const Case& c : cases) {
        world.setSpecialMode(c.from);
        world.changeSpecialMode(c.delta);
        EXPECT_EQ(world.getSpecial(), c.to) << c.from << " by " << c.delta;
        EXPECT_EQ(world.warningField->text(), c.notice);
    }
}

TEST_F(CurrentCharacter, ClickingASquareOnTheSelectBoardWalksOrJumpsThere) {
    // Setting selectOwner makes this the select board. A click on the character's own square asks
    // the owner for a confirmation, and a click on the neighbouring numbered tile queues a walk
    // through the input. Farther numbered tiles are jumped to directly, which sets the facing and
    // reports the tile's number to the owner.
    services->selectOwner = &owner;
    buildRows({"p", "", "", "", "", "", ""});
    world.placeNumberTile(1, 0, 1, 0, 0, false);
    world.placeNumberTile(3, 0, 3, 0, 0, false);
    world.placeNumberTile(3, 2, 4, 3, 0, false);
    world.setupLevelResources();
    world.squareClicked(0, 0);
    EXPECT_EQ(owner.confirmations, 1);
    world.squareClicked(1, 0);
    EXPECT_EQ(services->startOnArrive, 1);
    EXPECT_EQ(input.getMoveDirection(), (GameInput::Direction{1, 0}));
    input.reset();
    world.squareClicked(3, 0);
    EXPECT_EQ(player(0).x, 3);
    EXPECT_EQ(player(0).dx, 1);
    EXPECT_EQ(owner.numbers.back(), 3);
    // A click on the square the character came from does nothing once it stands at column 3.
    world.squareClicked(0, 0);
    EXPECT_EQ(player(0).x, 3);
    world.squareClicked(3, 2);
    EXPECT_EQ(player(0).y, 2);
    EXPECT_EQ(player(0).dx, -1);
    EXPECT_EQ(services->startOnArrive, 3);
}

TEST_F(CurrentCharacter, ClicksInPlayOnlyReachTheFourNeighbours) {
    buildRows({"", ".1p1", "", "", "", "", ""});
    // The character is at (2,1). The five clicks hit diagonals, squares two columns away and the
    // character's own square, and none of them queues a move. Only the orthogonal neighbour (2,0)
    // gives direction (0,-1).
    for (const auto [column, row] :
         {std::array{1, 0}, std::array{0, 1}, std::array{2, 1}, std::array{4, 1}, std::array{3, 2}})
        world.squareClicked(column, row);
    EXPECT_EQ(input.getMoveDirection(), std::nullopt);
    world.squareClicked(2, 0);
    EXPECT_EQ(input.getMoveDirection(), (GameInput::Direction{0, -1}));
}

TEST_F(CurrentCharacter, VirovaveWithAnOrbTiltsTheBoardAboutHerself) {
    buildRows({"", ".1P1", "", "", "", "", ""});
    // Without an orb, C does not start a turn.
    input.keyPressed(KEY_C);
    EXPECT_EQ(world.rotateDir, 0);
    input.keyReleased(KEY_C);
    player(1).acquirePellet();
    // With an orb, holding shift turns the board about a pivot 45 units above Virovave's base. Ten
    // steps bring the phase to pi/2, and twenty-one steps bring it to pi, where the turn stops.
    input.keyPressed(KEY_SHIFT);
    EXPECT_EQ(world.rotateDir, 1);
    ASSERT_TRUE(world.rotatePivotPoint.has_value());
    EXPECT_DOUBLE_EQ((*world.rotatePivotPoint)[1], player(1).baseY() - 45);
    steps(10);
    EXPECT_TRUE(world.isTilted());
    EXPECT_NEAR(world.rotatePhase, std::numbers::pi / 2, 1e-9);
    // The turn stops at its end within one more step of rounding.
    steps(11);
    EXPECT_DOUBLE_EQ(world.rotatePhase, std::numbers::pi);
    EXPECT_EQ(world.rotateDir, 0);
    EXPECT_NEAR(world.boardDrawablesGroup->rotation(), 45, 1e-9);
    // The board is turned 45 degrees while her sprite is turned -45 degrees, which cancels the
    // board's turn for her.
    EXPECT_NEAR(player(1).spriteGroup->rotation(), -45, 1e-9);
    // Releasing shift turns back. The board is no longer tilted after five steps, and the phase is
    // back at 0 after twenty-one.
    input.keyReleased(KEY_SHIFT);
    EXPECT_EQ(world.rotateDir, -1);
    steps(5);
    EXPECT_FALSE(world.isTilted());
    steps(16);
    EXPECT_DOUBLE_EQ(world.rotatePhase, 0);
    EXPECT_EQ(world.rotateDir, 0);
    EXPECT_NEAR(world.boardDrawablesGroup->rotation(), 0, 1e-9);
    // Undoing the orb's arrival untilts the board.
    input.keyPressed(KEY_SHIFT);
    steps(4);
    world.undo();
    steps(1);
    EXPECT_FALSE(player(1).pellet);
    EXPECT_EQ(world.rotateDir, -1);
}

// The orb at (1,0) and the row-6 start are placed so that each shift visibly wraps something round
// the edge.
TEST_F(CurrentCharacter, ShiftingMovesEverythingAndWrapsAround) {
    buildRows({"p1.......2", "O", "", "", "", "", "t"}, {{"powerPellets", {{1, 0}}}});
    // A shift left moves every square and entity one column left. Column 0 wraps to 9, so
    // character 0 ends at x 9, and the orb travels with its square to column 0.
    world.shift(-1, 0);
    EXPECT_EQ(player(0).x, 9);
    EXPECT_EQ(at(9, 0).color, 0);
    EXPECT_EQ(at(0, 0).color, 0);
    EXPECT_TRUE(at(0, 0).pellet);
    EXPECT_EQ(at(8, 0).color, 1);
    // A shift down wraps row 6 to row 0, which moves character 2 to y 0. The moved square's own x
    // and y are updated to its new place.
    world.shift(0, 1);
    EXPECT_EQ(player(2).y, 0);
    EXPECT_EQ(player(0).y, 1);
    EXPECT_EQ(at(0, 1).type, SquareType::TILE);
    EXPECT_EQ(at(0, 1).x, 0);
    EXPECT_EQ(at(0, 1).y, 1);
}

TEST_F(CurrentCharacter, RemovingABlockTakesItOffTheBoard) {
    buildRows(emptyRows(), {{"crystals", {{0, 0}, {1, 0}}}});
    // Held here so the removed block can still be looked at, and removed again.
    const std::shared_ptr<GameEntity> kept = world.players[3];
    GameEntity* first = kept.get();
    GameEntity* second = &block(1);
    // Blocks follow the characters in world.players, starting at index 3.
    ASSERT_EQ(first, &block(0));
    // The removal closes the gap, so the second block moves to index 3, and the sprite of the
    // removed block leaves the entity drawables.
    world.removeBlock(first);
    ASSERT_EQ(world.players.size(), 4u);
    EXPECT_EQ(world.players[3].get(), second);
    EXPECT_EQ(world.entityDrawablesGroup->contains(first->spriteGroup.get()), false);
    // A second removal of a block that is already gone leaves the list size unchanged.
    world.removeBlock(first);
    EXPECT_EQ(world.players.size(), 4u);
}

TEST_F(CurrentCharacter, OnlyTheCurrentCharactersExitsShine) {
    // Only character 0 is present and current, so its exit particles are fully opaque and the
    // other exits' particles are hidden.
    buildRows({"pe.E.x", "", "", "", "", "", ""});
    EXPECT_DOUBLE_EQ(world.playerExitParticleSystems[0][0]->alpha(), 1);
    EXPECT_DOUBLE_EQ(world.playerExitParticleSystems[1][0]->alpha(), 0);
    EXPECT_DOUBLE_EQ(world.playerExitParticleSystems[2][0]->alpha(), 0);
}

class TheMouse : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        velm::App& app = velm::App::getInstance();
        app.addMode("game", std::make_shared<velm::Mode>());
        app.addMode("menu", std::make_shared<velm::Mode>());
        buildRows({"", ".1p1", "", "", "", "", ""});
    }
};

// The press lands 40 units inside square (3,1), which is the right neighbour of character 0.
TEST_F(TheMouse, ReachesTheInputOnlyOnTheBoardScreensAndNotRightAfterASwitch) {
    velm::App& app = velm::App::getInstance();
    const auto [x, y] = world.tilePos(3, 1);
    const platform::MouseEvent event(platform::MouseEvent::MOUSE_DOWN, x + 40, y + 40);
    // On the menu screen the press never reaches the input.
    app.setMode("menu");
    steps(20);
    world.mouseDown(event);
    EXPECT_FALSE(input.leftMouseDown);

    app.setMode("game");
    // Seven steps after the return to the game screen the press is still ignored.
    steps(7);
    world.mouseDown(event);
    EXPECT_FALSE(input.leftMouseDown);
    // Only one character is on the board, so the wheel's switch keeps 0 current.
    platform::MouseEvent wheel(platform::MouseEvent::MOUSE_WHEEL, 0, 0);
    wheel.delta = 1;
    world.mouseWheel(wheel);
    EXPECT_EQ(world.currentPlayer, 0);
    // Two more steps later a press and release walk character 0 onto the clicked square.
    steps(2);
    world.mouseDown(event);
    world.mouseUp(event);
    steps(20);
    EXPECT_EQ(player(0).x, 3);
}

}  // namespace
}  // namespace world_test
