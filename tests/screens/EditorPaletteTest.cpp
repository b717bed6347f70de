/*
 * Tests the editor's palette and cursor as a player reaches them, by clicks, wheel turns, held
 * keys and the pixels drawn. The first test opens the editor with the welcome still unseen. It
 * checks the layout of the 20 palette icons and the white selection and cursor frames, and that
 * the board survives a trip to the menu. The other tests check wheel selection with its wrap and
 * skip, and the repeat and wrap of the arrow-key cursor.
 */
#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "screens/NoTool.h"
#include "support/Pixels.h"

namespace {

class EditorPalette : public EditorFixture {
  protected:
    bool whiteAt(const platform::Point& at) {
        const uint32_t c = harness.pixel(static_cast<int>(at.x), static_cast<int>(at.y));
        // Every channel above 240 counts as the white of a frame.
        return red(c) > 240 && green(c) > 240 && blue(c) > 240;
    }
};

TEST_F(EditorPalette, TheTitleMenuOpensTheEditorWithItsWelcomePaletteAndCursor) {
    velm::Settings::getInstance().set("editorWelcomeShown", false);
    openEditor();
    ASSERT_TRUE(dialog().dialogActive);
    EXPECT_EQ(dialog().tf->text().rfind("Welcome to the Wrenfold editor", 0), 0u);
    // The dialog stands 60 pixels across while the welcome shows and goes back to 0 once it is
    // closed.
    EXPECT_EQ(dialog().xdisp, 60);
    tap(KEY_ENTER);
    EXPECT_FALSE(dialog().dialogActive);
    EXPECT_EQ(dialog().xdisp, 0);
    EXPECT_EQ(storedSettings()["editorWelcomeShown"], true);

    ASSERT_EQ(editor().editTools.size(), 20u);
    EXPECT_TRUE(editor().editToolGroup->visible());
    EXPECT_EQ(editor().editToolGroup->name(), "editToolGroup");
    for (int i = 0; i < 20; ++i) {
        const EditTool& tool = *editor().editTools[static_cast<std::size_t>(i)];
        EXPECT_EQ(tool.toolNumber, i);
        EXPECT_EQ(tool.parent(), editor().editToolGroup.get());
        if (i == EMPTY_PLACE) {
            EXPECT_TRUE(dynamic_cast<const NoTool*>(&tool));
            // The empty place has no sprite and so takes no part in the size check below.
            EXPECT_FALSE(tool.sprite);
            continue;
        }
        ASSERT_TRUE(tool.sprite) << i;
        EXPECT_NEAR(tool.sprite->bitmapData()->height() * tool.sprite->scaleY(), EditTool::SIZE,
                    1e-9)
            << i;
        // Centred in its column of the palette, rows 63.2 pixels apart.
        EXPECT_NEAR(tool.x() + tool.iconWidth() / 2, (i % 4) * 59 + 27, 1e-9) << i;
        // For example ORB, at index 16, sits in column 0 with its middle at x 27 and its top at 4
        // × 63.2 = 252.8.
        EXPECT_NEAR(tool.y(), (i / 4) * 63.2, 1e-9) << i;
    }

    // The selected icon is framed in white; the cursor frame stands on its square.
    selectTool(ORB);
    harness.mouseMove(squareMiddle(3, 2).x, squareMiddle(3, 2).y);
    run(1);
    const EditTool& orb = *editor().editTools[ORB];
    const EditTool& block = *editor().editTools[BLOCK];
    // These points lie two pixels outside the icon, where only a frame could be white.
    EXPECT_TRUE(whiteAt(orb.localToGlobal({20, -2})));
    EXPECT_TRUE(whiteAt(orb.localToGlobal({-2, 30})));
    EXPECT_FALSE(whiteAt(block.localToGlobal({20, -2})));
    EXPECT_FALSE(whiteAt(editor().editTools[BROWN]->localToGlobal({20, -2})));
    const auto [x, y] = world().tilePos(3, 2);
    EXPECT_TRUE(whiteAt({x + 45.0, y + 0.5}));
    EXPECT_TRUE(whiteAt({x + 0.5, y + 45.0}));
    // The tile's edges are white and its middle is not, which is what a frame drawn round the
    // square looks like.
    EXPECT_FALSE(whiteAt({x + 45.0, y + 45.0}));

    // The board waits in the editor while the player is away; the welcome shows once and the
    // palette only in the editor.
    clickSquare(3, 2);
    const std::string drawn = squares();
    tap(KEY_ESCAPE);
    step(1);
    EXPECT_EQ(app->mode(), "menu");
    openEditor();
    EXPECT_FALSE(dialog().dialogActive);
    EXPECT_EQ(squares(), drawn);
    // The 'O' shows the orb placed at (3, 2) is still in the code after the round trip.
    EXPECT_NE(drawn.find('O'), std::string::npos);
    app->setMode("menu");
    startLevel(0);
    EXPECT_FALSE(editor().editToolGroup->visible());
    EXPECT_FALSE(editor().editCursorSprite->visible());
}

TEST_F(EditorPalette, ThePaletteIsChosenByClickAndWheelAndTheWheelSkipsTheEmptyPlace) {
    openEditor();
    selectTool(VUZEVE);
    EXPECT_EQ(editor().editSelectedTool(), VUZEVE);
    struct Case {
        int from;
        // A wheel turned towards the player steps forward through the palette.
        int delta;
        int to;
    };
    // VUZEVE at 10 stepping forward lands on 12 because place 11 is empty. ERASER wraps round to
    // BROWN and back. A delta of -3 from ORB still moves one place to BLOCK.
    const Case cases[] = {{VUZEVE, -1, EXCLUSIVE}, {EXCLUSIVE, 1, VUZEVE}, {ERASER, -1, BROWN},
                          {BROWN, 1, ERASER},      {ORB, -3, BLOCK},       {GRAY, -1, EXIT_BROWN}};
    const platform::Point over = squareMiddle(4, 4);
    for (const Case& c : cases) {
        editor().setEditSelectedTool(c.from);
        harness.wheel(over.x, over.y, c.delta);
        EXPECT_EQ(editor().editSelectedTool(), c.to) << c.from << " by " << c.delta;
    }
    // The wheel chooses; it places nothing.
    EXPECT_EQ(board(), game().serializedLevel.value_or(board()));
    // No recorded undo step shows the wheel changed nothing on the board.
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(EditorPalette, AHeldArrowKeyMovesTheCursorEveryEighthStepAndWrapsAtTheEdges) {
    openEditor();
    harness.mouseMove(squareMiddle(9, 0).x, squareMiddle(9, 0).y);
    ASSERT_EQ(editor().editCursor, (std::array<int, 2>{9, 0}));
    struct Case {
        int key;
        std::array<int, 2> first;
        std::array<int, 2> second;
    };
    // Each case starts where the last one ended. The first move happens on the first step and the
    // next after eight more steps. Going right from column 9 wraps to 0, up from row 0 to 6, left
    // from 0 to 9 and down from 6 to 0.
    const Case cases[] = {{KEY_RIGHT, {0, 0}, {1, 0}},
                          {KEY_UP, {1, 6}, {1, 5}},
                          {KEY_LEFT, {0, 5}, {9, 5}},
                          {KEY_DOWN, {9, 6}, {9, 0}}};
    for (const Case& c : cases) {
        harness.press(c.key);
        step(1);
        EXPECT_EQ(editor().editCursor, c.first) << c.key;
        step(7);
        EXPECT_EQ(editor().editCursor, c.first) << c.key;
        step(1);
        EXPECT_EQ(editor().editCursor, c.second) << c.key;
        harness.release(c.key);
        step(10);
        EXPECT_EQ(editor().editCursor, c.second) << c.key;
    }
    const auto [x, y] = world().tilePos(9, 0);
    const platform::Point frame = editor().editCursorSprite->localToGlobal({0, 0});
    EXPECT_EQ(frame.x, x);
    // The cursor frame's corner sits on the tile's corner.
    EXPECT_EQ(frame.y, y);
}

}  // namespace
