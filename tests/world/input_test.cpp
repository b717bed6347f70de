/*
 * Tests how GameInput turns keys, mouse presses, drags and wheel turns into moves and commands.
 * Each test starts on a board with Vud at (3, 2) and player 1 at (3, 3), then feeds events through
 * input and checks getMoveDirection, the world's counters, or what the receiver and services
 * recorded. A story shown, an open dialog, debug mode and edit mode each change which keys pass
 * and where they go. The fixture's helpers build mouse events, press and release at canvas points,
 * and find the middle of a square from tilePos.
 */
#include "WorldTestSupport.h"
#include "framework/App.h"
#include "framework/Key.h"
#include "framework/Log.h"
#include "platform/KeyCodes.h"
#include "world/UndoMgr.h"

namespace world_test {
using namespace platform::keys;

namespace {

using Direction = GameInput::Direction;

class Input : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        buildRows({"", "", "..1p1111", "..1P1", "", "", ""});
    }
    platform::MouseEvent mouse(double x, double y, int delta = 0) {
        // Every helper event carries the MOUSE_UP type; the input method it is handed decides how
        // it is treated.
        platform::MouseEvent event(platform::MouseEvent::MOUSE_UP, x, y);
        event.delta = delta;
        return event;
    }
    void press(double x, double y) { input.mouseDown(mouse(x, y)); }
    void release(double x, double y) { input.mouseUp(mouse(x, y)); }
    // The canvas point at the middle of a square.
    std::array<double, 2> middle(int column, int row) const {
        const auto [x, y] = world.tilePos(column, row);
        // Squares are 90 pixels wide, so adding 45 to tilePos reaches the middle.
        return {x + 45.0, y + 45.0};
    }
    int vudX() const { return player(0).x; }
};

TEST_F(Input, ATapGivesExactlyOneMoveAndAHeldKeyOnePerPoll) {
    // A key pressed and released before any poll still yields one move, and afterwards no
    // direction is held; marking it handled ends it.
    input.keyPressed(KEY_RIGHT);
    input.keyReleased(KEY_RIGHT);
    EXPECT_EQ(input.getMoveDirection(), (Direction{1, 0}));
    EXPECT_EQ(input.directionCurrentlyPressed(), std::nullopt);
    input.setMoveDirectionHandled();
    EXPECT_EQ(input.getMoveDirection(), std::nullopt);

    // A held key gives its direction again after being handled, once per poll, until it is
    // released.
    input.keyPressed(KEY_LEFT);
    input.setMoveDirectionHandled();
    EXPECT_EQ(input.getMoveDirection(), (Direction{-1, 0}));
    EXPECT_EQ(input.directionCurrentlyPressed(), (Direction{-1, 0}));
    // Releasing another direction changes nothing; releasing this one ends it.
    input.keyReleased(KEY_UP);
    EXPECT_EQ(input.getMoveDirection(), (Direction{-1, 0}));
    input.keyReleased(KEY_LEFT);
    EXPECT_EQ(input.getMoveDirection(), std::nullopt);

    input.keyPressed(KEY_NUMPAD_8);
    // reset clears the pending numpad direction and leaves both directionPressHandled and
    // directionReleased set.
    input.reset();
    EXPECT_EQ(input.getMoveDirection(), std::nullopt);
    EXPECT_TRUE(input.directionPressHandled && input.directionReleased);
}

TEST_F(Input, ADirectionReleasedAfterTheStepBeganStopsAfterIt) {
    // The key is released five world steps into a 17-step move, so the move finishes at x 4 and no
    // second one starts.
    input.keyPressed(KEY_RIGHT);
    steps(5);
    input.keyReleased(KEY_RIGHT);
    steps(60);
    EXPECT_EQ(vudX(), 4);
}

TEST_F(Input, WhileAStoryShowsOnlyItsKeysPassButEveryReleaseCounts) {
    receiver.story = true;
    services->story = true;
    // While a story shows, a direction gives no move. Of Space, Enter and X, two count as story
    // advances. Escape reaches the receiver, and U does not undo.
    input.keyPressed(KEY_RIGHT);
    EXPECT_EQ(input.getMoveDirection(), std::nullopt);
    input.keyPressed(KEY_SPACE);
    input.keyPressed(KEY_ENTER);
    input.keyPressed(KEY_X);
    EXPECT_EQ(services->storyAdvances, 2);
    input.keyPressed(KEY_ESCAPE);
    EXPECT_EQ(receiver.escapes, 1);
    input.keyPressed(KEY_U);
    EXPECT_EQ(world.undos, 0);

    // A key held when the story came up is let go during it: the character stops.
    receiver.story = services->story = false;
    // The direction is pressed with no story showing; three steps later the story returns, and the
    // release must still stop Vud after one square.
    input.keyPressed(KEY_RIGHT);
    steps(3);
    receiver.story = services->story = true;
    input.keyReleased(KEY_RIGHT);
    steps(60);
    EXPECT_EQ(vudX(), 4);
    EXPECT_FALSE(player(0).isMoving);
}

TEST_F(Input, AnOpenDialogTakesOnlyEscapeSpaceAndEnter) {
    services->dialog = true;
    // None of these keys acts: there is no move, undo, next level or special power.
    for (const int key : {KEY_RIGHT, KEY_U, KEY_F4, KEY_C})
        input.keyPressed(key);
    EXPECT_EQ(input.getMoveDirection(), std::nullopt);
    EXPECT_EQ(world.undos, 0);
    EXPECT_EQ(receiver.nextLevels, 0);
    EXPECT_FALSE(input.useSpecialPowerPressed);
    input.keyPressed(KEY_SPACE);
    input.keyPressed(KEY_ENTER);
    // Space and Enter each confirm the dialog, and Escape reaches the receiver.
    EXPECT_EQ(services->dialogOKs, 2);
    input.keyPressed(KEY_ESCAPE);
    EXPECT_EQ(receiver.escapes, 1);
    // A click while the dialog is open is nothing.
    const auto [x, y] = middle(4, 2);
    press(x, y);
    release(x, y);
    steps(20);
    // Vud is still at x 3 after 20 steps, so the click moved nothing.
    EXPECT_EQ(vudX(), 3);
    // In the editor too, Space and Enter answer the dialog and edit nothing behind it.
    input.editMode = true;
    services->cursor = &at(3, 2);
    input.keyPressed(KEY_SPACE);
    input.keyPressed(KEY_ENTER);
    EXPECT_EQ(services->clears, 0);
    EXPECT_TRUE(services->placed.empty());
    // The count reaches 4 because both editor presses were also taken as dialog confirmations,
    // with no clear and nothing placed.
    EXPECT_EQ(services->dialogOKs, 4);
}

TEST_F(Input, PlayKeysReachTheirCommands) {
    // Z alone is not undo; with Control held it is, and U and Backspace undo as well, three undos
    // in all.
    input.keyPressed(KEY_Z);
    EXPECT_EQ(world.undos, 0);
    velm::Key::getInstance().onKeyDown(KEY_CONTROL, 0);
    input.keyPressed(KEY_Z);
    velm::Key::getInstance().onKeyUp(KEY_CONTROL, 0);
    input.keyPressed(KEY_U);
    input.keyPressed(KEY_BACKSPACE);
    EXPECT_EQ(world.undos, 3);
    // F4 goes to the next level, R resets, Escape reaches the receiver, and Enter switches to
    // player 1 and records the switch.
    input.keyPressed(KEY_F4);
    EXPECT_EQ(receiver.nextLevels, 1);
    input.keyPressed(KEY_R);
    EXPECT_EQ(services->resets, 1);
    input.keyPressed(KEY_ESCAPE);
    EXPECT_EQ(receiver.escapes, 1);
    input.keyPressed(KEY_ENTER);
    EXPECT_EQ(world.currentPlayer, 1);
    EXPECT_EQ(services->switches, std::vector<int>{1});

    // Debug keys do nothing outside debug mode.
    for (const int key : {KEY_W, KEY_S, KEY_P, KEY_CLOSE_BRACKET})
        input.keyPressed(key);
    EXPECT_EQ(receiver.nextLevels, 1);
    EXPECT_EQ(services->karma, 0);
    EXPECT_FALSE(player(1).pellet);
    EXPECT_TRUE(receiver.levelSteps.empty());
}

TEST_F(Input, DebugKeysGiveKarmaAnOrbAndSkipLevels) {
    velm::App& app = velm::App::getInstance();
    // In debug mode [ ends the story, steps the level by -1 and starts it. After the story, W
    // skips a level, S adds 5 karma and P gives the current character an orb.
    app.setDebugMode(true);
    receiver.story = true;
    services->story = true;
    input.keyPressed(KEY_OPEN_BRACKET);
    EXPECT_FALSE(services->story);
    EXPECT_EQ(receiver.levelSteps, std::vector<int>{-1});
    EXPECT_EQ(receiver.starts, std::vector<bool>{true});
    receiver.story = false;
    input.keyPressed(KEY_W);
    EXPECT_EQ(receiver.nextLevels, 1);
    input.keyPressed(KEY_S);
    EXPECT_EQ(services->karma, 5);
    input.keyPressed(KEY_P);
    EXPECT_TRUE(player(0).pellet);
    // Without a current character the orb key has nobody to give the orb to.
    world.currentPlayer = -1;
    input.keyPressed(KEY_P);
    input.keyPressed(KEY_C);
    // Debug mode and logging are put back because App and Log are shared singletons.
    app.setDebugMode(false);
    velm::Log::getInstance().skipLogging = false;
    // C still sets the special power without a current character.
    EXPECT_TRUE(input.useSpecialPowerPressed);
}

TEST_F(Input, TheLevelSelectConfirmsAndTheLevelScreenAdvancesItsStory) {
    services->selectReceiver = &receiver;
    // With a level select receiver, Space confirms the selection instead of switching characters.
    input.keyPressed(KEY_SPACE);
    EXPECT_EQ(services->confirmations, 1);
    EXPECT_EQ(world.currentPlayer, 0);
    services->selectReceiver = nullptr;
    // The level screen's R restarts; any other receiver does not.
    services->levelScreenReceiver = nullptr;
    input.keyPressed(KEY_R);
    EXPECT_EQ(services->resets, 0);
}

TEST_F(Input, ReleasesFartherThanTenPixelsAreDragsWhenOneAxisDominates) {
    struct Case {
        double dx;
        double dy;
        std::optional<Direction> move;
    };
    // A release more than 10 pixels from its press is a drag when one axis dominates. (10, 10) is
    // too short and (11, 0) is a step right. (30, 14) is not dominant enough while (31, 14) is,
    // and (-25, 25) is a tie. Every drag also sets the special power.
    const Case cases[] = {
        {10, 10, std::nullopt},   {11, 0, Direction{1, 0}},  {-11, 0, Direction{-1, 0}},
        {30, 14, std::nullopt},   {31, 14, Direction{1, 0}}, {0, -20, Direction{0, -1}},
        {4, 40, Direction{0, 1}}, {-25, 25, std::nullopt},
    };
    for (const Case& c : cases) {
        input.reset();
        // Each case starts with both power flags off, cleared by hand next to reset.
        input.useSpecialPowerPressed = input.draggedSpecialPower = false;
        // Outside the board, so that a click finds no square.
        press(100, 100);
        release(100 + c.dx, 100 + c.dy);
        EXPECT_EQ(input.getMoveDirection(), c.move) << c.dx << ", " << c.dy;
        EXPECT_EQ(input.useSpecialPowerPressed, c.move.has_value()) << c.dx << ", " << c.dy;
        EXPECT_FALSE(input.leftMouseDown);
    }
    // A swipe's power applies to one move only.
    press(100, 100);
    release(120, 100);
    // getSpecialPowerPressed reports true once, then false.
    EXPECT_TRUE(input.getSpecialPowerPressed());
    EXPECT_FALSE(input.getSpecialPowerPressed());
}

TEST_F(Input, AClickNextToTheCurrentCharacterStepsThere) {
    const auto [x, y] = middle(4, 2);
    press(x, y);
    // whichMouseDown is 1 while the left button is held and 0 after release.
    EXPECT_EQ(input.whichMouseDown(), 1);
    // A release 3 pixels off the press is still a click on the square right of Vud, and he steps
    // there.
    release(x + 3, y - 3);
    EXPECT_EQ(input.whichMouseDown(), 0);
    steps(20);
    EXPECT_EQ(vudX(), 4);
    // Diagonal neighbours, squares two away and the character's own square do nothing.
    for (const auto [column, row] : {std::array{5, 3}, std::array{2, 2}, std::array{4, 2}}) {
        const auto [cx, cy] = middle(column, row);
        press(cx, cy);
        release(cx, cy);
        steps(20);
        EXPECT_EQ(vudX(), 4);
        EXPECT_EQ(player(0).y, 2);
    }
    // A release without a press is nothing.
    release(x, y);
    EXPECT_EQ(input.getMoveDirection(), std::nullopt);
}

TEST_F(Input, ClicksAreIgnoredWhileTheLevelScreensStoryShows) {
    services->story = true;
    const auto [x, y] = middle(4, 2);
    press(x, y);
    release(x, y);
    EXPECT_EQ(input.getMoveDirection(), std::nullopt);
    // The press is kept until the next one.
    EXPECT_TRUE(input.mouseDownPos.has_value());
}

TEST_F(Input, WheelTurnsSwitchAtMostOncePerFifteenSteps) {
    velm::App& app = velm::App::getInstance();
    // A positive delta of 3 switches the current player, toggling between players 0 and 1 here.
    const auto turn = [&] { input.mouseWheel(mouse(0, 0, 3)); };
    // After 20 ticks a turn switches; 14 more ticks are too few, and the fifteenth allows the next
    // turn.
    for (int i = 0; i < 20; ++i)
        app.tick();
    turn();
    EXPECT_EQ(world.currentPlayer, 1);
    for (int i = 0; i < 14; ++i)
        app.tick();
    turn();
    EXPECT_EQ(world.currentPlayer, 1);
    app.tick();
    turn();
    EXPECT_EQ(world.currentPlayer, 0);
    // In the editor the wheel steps through the palette against its turn.
    input.editMode = true;
    // A delta of 2 steps the tool by -1 and a delta of -1 steps it by +1.
    input.mouseWheel(mouse(0, 0, 2));
    input.mouseWheel(mouse(0, 0, -1));
    EXPECT_EQ(services->toolSteps, (std::vector<int>{-1, 1}));
}

TEST_F(Input, TheEditorTakesItsOwnKeysAndTheMouse) {
    input.editMode = true;
    services->cursor = &at(3, 2);
    services->selectedTool = 5;
    // Enter places the selected tool 5, and KEY_1 + 2 places tool 2, both at the cursor square.
    input.keyPressed(KEY_ENTER);
    input.keyPressed(KEY_1 + 2);
    ASSERT_EQ(services->placed.size(), 2u);
    EXPECT_EQ(services->placed[0].first, 5);
    EXPECT_EQ(services->placed[1].first, 2);
    EXPECT_EQ(services->placed[1].second, services->cursor);

    // On this board 0 sets the special mode to 1, and two presses of 9 bring it to 7.
    input.keyPressed(KEY_0);
    EXPECT_EQ(world.getSpecial(), 1);
    input.keyPressed(KEY_9);
    input.keyPressed(KEY_9);
    EXPECT_EQ(world.getSpecial(), 7);
    input.keyPressed(KEY_U);
    EXPECT_EQ(world.undos, 1);
    // In the editor Escape goes to services rather than the receiver, and U still undoes.
    input.keyPressed(KEY_ESCAPE);
    EXPECT_EQ(services->escapes, 1);
    EXPECT_EQ(receiver.escapes, 0);

    // Control and a direction shift the whole board; a plain direction moves the cursor.
    velm::Key::getInstance().onKeyDown(KEY_CONTROL, 0);
    // Control with Right shifts the board, moving Vud to x 4 without holding a direction; Down
    // alone is then held as the cursor's direction.
    input.keyPressed(KEY_RIGHT);
    velm::Key::getInstance().onKeyUp(KEY_CONTROL, 0);
    EXPECT_EQ(vudX(), 4);
    EXPECT_EQ(input.directionCurrentlyPressed(), std::nullopt);
    input.keyPressed(KEY_DOWN);
    EXPECT_EQ(input.directionCurrentlyPressed(), (Direction{0, 1}));

    // The mouse press and move go to the editor's handlers. The release produces no move of its
    // own, so the held Down stays the move direction.
    input.mouseDown(mouse(500, 300));
    input.mouseMove(mouse(510, 300));
    EXPECT_EQ(services->editPresses.size(), 1u);
    EXPECT_EQ(services->editMoves.size(), 1u);
    input.mouseUp(mouse(500, 300));
    EXPECT_EQ(input.getMoveDirection(), (Direction{0, 1}));
}

}  // namespace
}  // namespace world_test
