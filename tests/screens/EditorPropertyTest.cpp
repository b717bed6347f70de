/*
 * Checks with a fixed seed that 400 random edits always leave a level code LevelCode::read
 * accepts. The mix is 30 in 40 tool placements, 4 clears, 3 undos, 2 special-mode changes and 1
 * tested flag. After every eighth edit the code is read back into the board, which must write the
 * same code and hold the same squares and entities. Editing then carries on from that board.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "EditorFixture.h"
#include "world/LevelCode.h"

namespace {

using EditorProperty = EditorFixture;

TEST_F(EditorProperty, EveryCodeTheEditorWritesReadsBackIntoTheBoardItWasWrittenFrom) {
    openEditor();
    std::mt19937 random(20261214);
    const auto below = [&random](int n) {
        return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    constexpr int EDITS = 400;
    int readBack = 0;
    for (int edit = 0; edit < EDITS; ++edit) {
        const int roll = below(40);
        if (roll < 30) {
            editor().editCursor = {below(10), below(7)};
            editor().placeEditTool(below(20), *editor().editCursorSquare());
        } else if (roll < 34) {
            editor().editCursor = {below(10), below(7)};
            editor().editClearSquare();
        } else if (roll < 37) {
            world().undo();
            step(1);
        } else if (roll < 39) {
            world().changeSpecialMode(below(2) == 0 ? -1 : 1);
        } else {
            world().setTested(below(2) == 0);
        }
        const std::string code = board();
        ASSERT_TRUE(LevelCode::read(code).ok()) << "edit " << edit << ": " << code;
        // Read back into the board now and then, and go on editing the board that was read.
        if (edit % 8 != 7) continue;
        const Drawn before = drawn();
        world().deserialize(code, false);
        ASSERT_EQ(board(), code) << "edit " << edit;
        ASSERT_EQ(drawn(), before) << "edit " << edit << ": " << code;
        ++readBack;
    }
    // Edits 7, 15 and so on up to 399 are read back, 50 in all.
    EXPECT_EQ(readBack, EDITS / 8);
}

}  // namespace
