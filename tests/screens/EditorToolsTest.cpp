/*
 * Tests of the puzzle editor, driven through the fixture's input helpers. One test places each
 * tool on a prepared square and checks the board text, the undo step count and the tested flag.
 * Others check erasing one layer per click, painting by drag and keys, and the board shift and
 * rule mode each being an undo step. The last checks that a shifted board draws pixel for pixel
 * like the same board reopened. The EditorTools class adds clearing, batch placement and character
 * lookup on top of EditorFixture, and each table case clears the board first so no case sees
 * another's squares.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "world/DisplayObjectUtil.h"
#include "world/GameEntity.h"
#include "world/GameEntityCrystal.h"
#include "world/GameWorld.h"

namespace {

class EditorTools : public EditorFixture {
  protected:
    // One use of a tool, given as the tool constant and the square's column and row that place
    // takes.
    struct Placement {
        int tool, column, row;
    };
    // "Clear puzzle?" answered with OK.
    void clearPuzzle() {
        // R asks to clear and Enter confirms; the step lets a frame apply it before the next
        // placement.
        tap(KEY_R);
        tap(KEY_ENTER);
        step(1);
    }
    void placeAll(const std::vector<Placement>& placements) {
        for (const Placement& p : placements)
            place(p.tool, p.column, p.row);
    }
    const GameEntity& character(int index) {
        // The index must be a valid position in players; the tests below expect three entries
        // there.
        return *world().players[static_cast<std::size_t>(index)];
    }
};

TEST_F(EditorTools, EachToolChangesOnlyWhatItMayAndOneUndoTakesItBack) {
    openEditor();
    struct Case {
        const char* what;
        std::vector<Placement> before;
        Placement use;
        bool changes;
    };
    // Each case builds its squares from before, then makes the single placement in use. For
    // example, in "orb on an orb" a second ORB at (2,2) leaves squares() unchanged, so no undo
    // step is added and tested stays true.
    const Case cases[] = {
        {"orb on an orb", {{BROWN, 2, 2}, {ORB, 2, 2}}, {ORB, 2, 2}, false},
        {"orb on a tile", {{BROWN, 2, 2}}, {ORB, 2, 2}, true},
        {"orb over a hole", {}, {ORB, 2, 2}, true},
        {"block on a hole", {}, {BLOCK, 2, 2}, false},
        {"block on a tile", {{GRAY, 2, 2}}, {BLOCK, 2, 2}, true},
        {"bomb on a block", {{GRAY, 2, 2}, {BLOCK, 2, 2}}, {BOMB_BLOCK, 2, 2}, true},
        {"block on its like", {{GRAY, 2, 2}, {BOMB_BLOCK, 2, 2}}, {BOMB_BLOCK, 2, 2}, false},
        {"block on a character", {{VUD, 2, 2}}, {BLOCK, 2, 2}, false},
        {"character on a block", {{GRAY, 2, 2}, {BLOCK, 2, 2}}, {VIROVAVE, 2, 2}, false},
        {"character on a character", {{VUD, 2, 2}}, {VUZEVE, 2, 2}, false},
        {"character on a hole", {}, {VIROVAVE, 2, 2}, true},
        {"character moved on", {{VUD, 2, 2}, {EXIT_BROWN, 5, 5}}, {VUD, 5, 5}, true},
        {"character on its tile", {{BLUE, 2, 2}}, {VIROVAVE, 2, 2}, true},
        {"tile on its like", {{BOTH, 2, 2}}, {BOTH, 2, 2}, false},
        {"tile on another", {{BOTH, 2, 2}}, {EXIT_GRAY, 2, 2}, true},
        {"cloud on a tile", {{BROWN, 2, 2}}, {BLACK_CLOUD, 2, 2}, true},
        {"eraser on a hole", {}, {ERASER, 2, 2}, false},
        {"eraser on a character", {{VUZEVE, 2, 2}}, {ERASER, 2, 2}, true},
        {"eraser on a bomb block", {{GRAY, 2, 2}, {BOMB_BLOCK, 2, 2}}, {ERASER, 2, 2}, true},
        {"eraser on an orb", {{WHITE_CLOUD, 2, 2}, {ORB, 2, 2}}, {ERASER, 2, 2}, true},
        {"eraser on a tile", {{LIGHT_BOMB, 2, 2}}, {ERASER, 2, 2}, true},
    };
    for (const Case& c : cases) {
        clearPuzzle();
        placeAll(c.before);
        // Set before the placement so that a change can be seen clearing it while a no-op leaves
        // it set.
        world().setTested(true);
        const std::string before = squares();
        const int steps = undoSteps();
        place(c.use.tool, c.use.column, c.use.row);
        EXPECT_EQ(squares() != before, c.changes) << c.what;
        EXPECT_EQ(undoSteps(), steps + (c.changes ? 1 : 0)) << c.what;
        EXPECT_EQ(world().tested, !c.changes) << c.what;
        // A no-op added no undo step, so undoing here would take back part of the case's own
        // setup.
        if (!c.changes) continue;
        undo();
        // One undo restores the snapshot exactly, so the placement was a single step.
        EXPECT_EQ(squares(), before) << c.what;
    }
}

TEST_F(EditorTools, ToolsPlaceWhatTheySayAndTheEraserTakesOneThingAtATime) {
    openEditor();
    place(VUD, 1, 1);
    place(EXIT_BLUE, 1, 1);
    place(ORB, 1, 1);
    // A character is moved, not copied.
    place(VUD, 3, 1);
    // The exit placed over Vud's square stays when he is moved away, and his new square gets a
    // tile of colour 0 under him.
    EXPECT_EQ(square(1, 1).type, SquareType::EXIT);
    EXPECT_EQ(square(3, 1).type, SquareType::TILE);
    EXPECT_EQ(square(3, 1).color, 0);
    EXPECT_EQ(character(0).x, 3);
    EXPECT_TRUE(character(0).active);
    EXPECT_FALSE(character(1).active);

    place(BOMB_BLOCK, 1, 1);
    ASSERT_NE(square(1, 1).containsPushable(), nullptr);
    // BOMB_BLOCK lays a pushable that carries a light bomb.
    EXPECT_TRUE(square(1, 1).containsPushable()->hasLightBomb);
    // The block, then the orb, then the exit itself.
    place(ERASER, 1, 1);
    EXPECT_EQ(square(1, 1).containsPushable(), nullptr);
    EXPECT_TRUE(square(1, 1).pellet);
    // Each click with the eraser removes one layer: first the pellet, then the exit, which leaves
    // NOTHING.
    clickSquare(1, 1);
    EXPECT_FALSE(square(1, 1).pellet);
    EXPECT_EQ(square(1, 1).type, SquareType::EXIT);
    clickSquare(1, 1);
    EXPECT_EQ(square(1, 1).type, SquareType::NOTHING);
    // Erasing takes no entry out of players; the list keeps three.
    EXPECT_EQ(world().players.size(), 3u);
}

TEST_F(EditorTools, ACharacterOnATileOfItsOwnColourIsAnUndoStepOfItsOwn) {
    openEditor();
    place(BROWN, 2, 2);
    place(VUD, 2, 2);
    // The tile and the character are separate steps, so undo can remove them one at a time.
    EXPECT_EQ(undoSteps(), 2);
    undo();
    // The character goes; the tile placed before it stays.
    EXPECT_FALSE(character(0).active);
    EXPECT_EQ(square(2, 2).type, SquareType::TILE);
    EXPECT_EQ(square(2, 2).color, 0);
    undo();
    EXPECT_EQ(square(2, 2).type, SquareType::NOTHING);
}

TEST_F(EditorTools, DraggingPaintsAndKeysPlaceAtTheCursor) {
    openEditor();
    selectTool(BLUE);
    const platform::Point from = squareMiddle(1, 3);
    // Press at column 1 and drag through columns 2 to 4; each painted square becomes its own undo
    // step, four in all.
    harness.mouseMove(from.x, from.y);
    harness.mouseDown(from.x, from.y);
    for (int column = 2; column <= 4; ++column)
        harness.mouseMove(squareMiddle(column, 3).x, squareMiddle(column, 3).y);
    harness.mouseUp(squareMiddle(4, 3).x, squareMiddle(4, 3).y);
    step(1);
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(square(column, 3).type, SquareType::TILE) << column;
    EXPECT_EQ(undoSteps(), 4);
    // Moving without a button down only moves the cursor.
    harness.mouseMove(squareMiddle(6, 3).x, squareMiddle(6, 3).y);
    EXPECT_EQ(square(6, 3).type, SquareType::NOTHING);

    // Keys 1 to 4 lay the four floor tiles, Enter the selected tool, Space clears.
    for (int key = KEY_1; key <= KEY_4; ++key) {
        tap(key);
        EXPECT_EQ(square(6, 3).color, key - KEY_1);
    }
    selectTool(VUZEVE);
    harness.mouseMove(squareMiddle(6, 5).x, squareMiddle(6, 5).y);
    // Holding Up for one frame moves the cursor from (6,5) to (6,4), so Enter places Vuzeve,
    // character 2, there. The first Space takes the character and the second takes the tile.
    harness.press(KEY_UP);
    step(1);
    harness.release(KEY_UP);
    tap(KEY_ENTER);
    EXPECT_EQ(character(2).x, 6);
    EXPECT_EQ(character(2).y, 4);
    EXPECT_TRUE(character(2).active);
    tap(KEY_SPACE);
    EXPECT_FALSE(character(2).active);
    tap(KEY_SPACE);
    EXPECT_EQ(square(6, 4).type, SquareType::NOTHING);
}

TEST_F(EditorTools, TheBoardsShiftAndItsRuleModeAreUndoStepsOfTheirOwn) {
    openEditor();
    place(VUD, 2, 2);
    // Control and a direction carry the whole board along.
    harness.press(KEY_CONTROL);
    // The shift moves Vud from column 2 to 3 and carries his colour-0 tile with him.
    tap(KEY_RIGHT);
    harness.release(KEY_CONTROL);
    EXPECT_EQ(character(0).x, 3);
    EXPECT_EQ(square(3, 2).color, 0);
    place(VUD, 6, 4);
    world().setTested(true);
    // Key 0 sets the rule mode to 1 and clears tested. The four undo steps are the placement, the
    // shift, the move and the mode.
    tap(KEY_0);
    EXPECT_EQ(world().getSpecial(), 1);
    EXPECT_FALSE(world().tested);
    EXPECT_EQ(undoSteps(), 4);

    undo();
    EXPECT_EQ(world().getSpecial(), 0);
    undo();
    // Vud goes back to where he stood after the shift, on his own tile.
    EXPECT_EQ(character(0).x, 3);
    EXPECT_EQ(character(0).y, 2);
    // Undoing the move puts Vud back at (3,2), where his shifted tile still lies.
    EXPECT_EQ(square(3, 2).type, SquareType::TILE);
    undo();
    EXPECT_EQ(character(0).x, 2);
    EXPECT_EQ(square(2, 2).color, 0);
    EXPECT_EQ(square(3, 2).type, SquareType::NOTHING);
    undo();
    EXPECT_FALSE(character(0).active);
    EXPECT_EQ(square(2, 2).type, SquareType::NOTHING);
}

// Shifted in any direction, once or more, the full board is drawn as the same board opened
// afresh: every tile picture takes its new place in the depth order, so no row's front edge
// lies over the row in front of it.
TEST_F(EditorTools, AShiftedBoardDrawsAsTheSameBoardOpenedAfresh) {
    // Rows of different colours, so that an edge drawn over the wrong row shows.
    world().setupLevelBoard({{"board",
                              {"1111111111", "2222222222", "++++++++++", "##########", "1212121212",
                               "2+2+2+2+2+", "+1+1+1+1+1"}}});
    // The unshifted board; each round reopens it so the shifts do not accumulate.
    const std::string full = world().serialize();
    const auto openOn = [this](const std::string& code) {
        app->setMode("menu");
        game().startCustomLevel(code, true);
        step(10);
    };
    // Pictures of the board layer drawn before one they should stand behind.
    const auto outOfOrder = [this] {
        const auto& pictures = world().boardDrawablesGroup->children();
        int count = 0;
        // Counts neighbouring children whose depth goes down; zero means the board layer is in
        // non-decreasing depth order.
        for (size_t i = 1; i < pictures.size(); ++i)
            if (DisplayObjectUtil::depthSortValue(*pictures[i - 1]) >
                DisplayObjectUtil::depthSortValue(*pictures[i]))
                ++count;
        return count;
    };
    const auto boardPixels = [this] {
        harness.render();
        // The area runs from the first tile's corner to the far corner of the last tile, in stage
        // coordinates, and is read row by row.
        const auto [left, top] = world().tilePos(0, 0);
        const auto [right, bottom] = world().tilePos(Constants::BOARDW - 1, Constants::BOARDH - 1);
        const platform::Point from = world().localToGlobal({double(left), double(top)});
        const platform::Point to = world().localToGlobal(
            {double(right + Constants::TILEW), double(bottom + Constants::TILEH)});
        std::vector<uint32_t> pixels;
        for (int y = int(from.y); y < int(to.y); ++y)
            for (int x = int(from.x); x < int(to.x); ++x)
                pixels.push_back(harness.pixel(x, y));
        return pixels;
    };
    const std::vector<std::vector<int>> shifts = {{KEY_RIGHT},
                                                  {KEY_DOWN},
                                                  {KEY_LEFT, KEY_UP},
                                                  {KEY_DOWN, KEY_DOWN},
                                                  {KEY_UP, KEY_RIGHT, KEY_RIGHT}};
    for (const std::vector<int>& keys : shifts) {
        openOn(full);
        harness.press(KEY_CONTROL);
        for (const int key : keys)
            tap(key);
        harness.release(KEY_CONTROL);
        step(1);
        // If the shift left the code unchanged, the comparison below would prove nothing.
        ASSERT_NE(world().serialize(), full) << keys.size() << " shifts";
        EXPECT_EQ(outOfOrder(), 0) << keys.size() << " shifts, first " << keys[0];
        const std::vector<uint32_t> shifted = boardPixels();
        // The shifted code, opened anew, is the reference the shifted screen must match.
        openOn(world().serialize());
        const std::vector<uint32_t> afresh = boardPixels();
        // Both reads cover the same board rectangle, so their sizes match and the pixels compare
        // index by index.
        ASSERT_EQ(shifted.size(), afresh.size());
        size_t differing = 0;
        for (size_t i = 0; i < shifted.size(); ++i)
            differing += shifted[i] != afresh[i];
        EXPECT_EQ(differing, 0u) << keys.size() << " shifts, first " << keys[0];
    }
}

}  // namespace
