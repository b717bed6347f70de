#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EditorFixture.h"
#include "widgets/StarsMeter.h"

namespace {

using EditorRoundTrip = EditorFixture;

// Vud, Virovave and Vuzeve each two steps from their exits over tiles that all break, a block
// and an orb on gray tiles and a black cloud out of the way; the other tools are used and then
// erased again. Level codes the solver prints for the same board hold these squares.
const char* const PUZZLE = "11ZRpoe11ZTtcx3ZLPBE4ZGaGO18ZC11Z";
const std::vector<std::string> SOLUTION = {"Vud right",      "Vud right",    "Virovave right",
                                           "Virovave right", "Vuzeve right", "Vuzeve right"};

TEST_F(EditorRoundTrip, ABoardBuiltWithEveryToolUndoesToEmptyReadsBackAndPlaysToThreeSparks) {
    openEditor();
    const std::string empty = squares();
    std::vector<std::string> history{empty};
    const auto record = [&] {
        ASSERT_NE(squares(), history.back());
        history.push_back(squares());
    };
    const std::vector<std::array<int, 3>> placements = {
        {VUD, 1, 1},         {EXCLUSIVE, 2, 1}, {EXIT_BROWN, 3, 1},  {VUZEVE, 5, 2},
        {WHITE_CLOUD, 6, 2}, {EXIT_BOTH, 7, 2}, {VIROVAVE, 1, 3},    {LIGHT_BOMB, 2, 3},
        {EXIT_BLUE, 3, 3},   {GRAY, 8, 3},      {BLACK_CLOUD, 8, 5}, {BROWN, 0, 6},
        {BLUE, 1, 6},        {BOTH, 2, 6},      {EXIT_GRAY, 3, 6},   {BOMB_BLOCK, 3, 6},
        {ERASER, 3, 6},      {ERASER, 3, 6},    {ERASER, 2, 6},      {ERASER, 1, 6},
        {ERASER, 0, 6},      {ORB, 9, 3},
    };
    for (const auto& [tool, column, row] : placements) {
        place(tool, column, row);
        record();
    }
    // The fourth floor tile by its key under the cursor; the plain block by the wheel and Enter.
    harness.mouseMove(squareMiddle(9, 3).x, squareMiddle(9, 3).y);
    tap(KEY_4);
    record();
    harness.mouseMove(squareMiddle(8, 3).x, squareMiddle(8, 3).y);
    harness.wheel(squareMiddle(8, 3).x, squareMiddle(8, 3).y, -1);
    ASSERT_EQ(editor().editSelectedTool(), BLOCK);
    tap(KEY_ENTER);
    record();
    ASSERT_EQ(squares(), PUZZLE);
    EXPECT_FALSE(world().tested);
    const std::string code = board();
    const Drawn built = drawn();

    // Every edit is one step back, to the empty board.
    for (size_t i = history.size() - 1; i > 0; --i) {
        undo();
        EXPECT_EQ(squares(), history[i - 1]) << "undo to step " << i - 1;
    }
    EXPECT_EQ(squares(), empty);

    // The code reads back into the board that was drawn; an unreadable code is refused.
    game().startCustomLevel(code, true);
    step(1);
    EXPECT_TRUE(game().editMode);
    EXPECT_EQ(board(), code);
    EXPECT_EQ(drawn(), built);
    for (const std::string& bad : {code.substr(0, code.size() - 2), std::string("WF2.1.1-70Z"),
                                   std::string("WF2.2.1-70Z-5eed0f1d")}) {
        game().startCustomLevel(bad, true);
        step(1);
        ASSERT_TRUE(dialog().dialogActive) << bad;
        EXPECT_EQ(dialog().tf->text().rfind("This level code cannot be read.", 0), 0u);
        tap(KEY_ENTER);
        EXPECT_TRUE(game().editMode) << bad;
        EXPECT_EQ(board(), code) << bad;
    }

    // Test-played to three sparks, the editor comes back with the board as drawn, now tested.
    const std::vector<int> statuses = app->levelStatus;
    const platform::Point test = game().testButton->localToGlobal({60, 60});
    harness.click(test.x, test.y);
    step(30);
    ASSERT_TRUE(game().isTestingLevel());
    for (const std::string& move : SOLUTION)
        playMove(move);
    ASSERT_TRUE(world().levelIsComplete);
    EXPECT_EQ(world().numberOfTiles, 0);
    step(ModeGame::STARS_END_COUNT + 10);
    EXPECT_EQ(game().starsMeter->status, 3);
    step(GameWorld::COMPLETE_DELAY);
    EXPECT_FALSE(game().isTestingLevel());
    EXPECT_TRUE(game().editMode);
    EXPECT_EQ(app->mode(), "game");
    EXPECT_EQ(squares(), PUZZLE);
    EXPECT_EQ(drawn(), built);
    EXPECT_TRUE(world().tested);
    EXPECT_EQ(app->levelStatus, statuses);
    EXPECT_EQ(undoSteps(), 0);
}

}  // namespace
