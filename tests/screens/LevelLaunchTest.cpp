/*
 * Feeds command-line arguments through LevelLaunch::request, runs the logo screen, and checks
 * where the game goes next. A level code is either played, opened in the editor with --edit, or
 * refused with a dialog over the menu. startWith makes the request and then lets the logo end by
 * itself or cuts it short with Escape. withoutCharacters rewrites a real code with every player
 * entity dropped, which reaches the no-character refusal. The second test restarts a launched code
 * by key and by button. It compares the board's code and a set of sampled pixels with those at the
 * start.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "LevelScreenFixture.h"
#include "app/CommandLine.h"
#include "rules/SquareType.h"
#include "screens/LevelLaunch.h"
#include "widgets/ButtonInGame.h"
#include "widgets/DialogManager.h"
#include "world/LevelCode.h"
#include "world/Square.h"

namespace {

class LevelLaunchTest : public LevelScreenFixture {
  protected:
    void TearDown() override {
        // Closes any dialog a case left open so it does not carry into the next test.
        DialogManager::getInstance()->dismissDialog();
        LevelScreenFixture::TearDown();
    }
    // The game as started with these arguments, through the logo to where it goes on.
    void startWith(const std::vector<std::string>& args, bool skipLogo) {
        // The request is made before the logo starts and taken up when the logo ends; the last
        // lines of the first test show it is used only once.
        LevelLaunch::request(CommandLine::parse(args));
        app->setMode("logo");
        // Escape after five steps cuts the logo short; otherwise 140 frames let it end by itself.
        if (skipLogo) {
            step(5);
            tap(KEY_ESCAPE);
        } else {
            run(140);
        }
        step(2);
    }
};

// The same board with every character taken off it.
std::string withoutCharacters(const std::string& code) {
    // Writes each square back as its type code, its orb mark and every non-player entity letter.
    // The tested flag and special mode are kept, so the new code differs only by the characters.
    const LevelCodeResult board = LevelCode::read(code);
    std::string squares;
    for (const LevelCodeSquare& square : board.squares) {
        squares += LevelCode::getCharCodeFromColAndType(square.col, square.type);
        if (square.orb) squares += 'O';
        for (const char letter : square.entities)
            if (!LevelCode::entityFromLetter(letter).player) squares += letter;
    }
    return LevelCode::write(board.tested, board.specialMode, squares);
}

TEST_F(LevelLaunchTest, ALevelCodeIsPlayedOrEditedAndAnUnreadableOneIsToldOnTheMenu) {
    // Level 3's record gives a real code, and the cleared world gives the code of an empty board,
    // which refused cases must leave.
    world().setupLevelBoard(*app->levels->level(3));
    const std::string real = world().serialize();
    world().clear();
    const std::string empty = world().serialize();
    const std::string noCharacter = withoutCharacters(real);
    // The stripped code must still read as valid, so its refusal comes from having no character,
    // not from being unreadable.
    ASSERT_TRUE(LevelCode::read(noCharacter).ok());
    const char* unreadable = "This level code cannot be read.";
    const char* nothingToPlay =
        "This level code has no character on its board, so nothing in it "
        "can move.\nAdd --edit to open it in the puzzle editor";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* mode;
        bool editing;
        std::string board;
        // The start of what the player is told over the menu, when the code does not open.
        const char* told = nullptr;
    };
    // Refused cases expect the menu, no editing and the empty board, with dialog text starting
    // with the given message. A code without characters opens only when --edit is given. The
    // wrong-check case replaces just the last character with 0.
    const Case cases[] = {
        {"a code played", {"--level", real}, "game", false, real},
        {"a code edited", {"--level", real, "--edit"}, "game", true, real},
        {"a wrong check",
         {"--level", real.substr(0, real.size() - 1) + "0"},
         "menu",
         false,
         empty,
         unreadable},
        {"another game's code",
         {"--level", "XY2.1.1-70Z-5eed0f1d", "--edit"},
         "menu",
         false,
         empty,
         unreadable},
        {"an endless run",
         {"--level", "WF2.1.1-99999999999Z-5eed0f1d"},
         "menu",
         false,
         empty,
         unreadable},
        {"a flood of squares",
         {"--level", "WF2.1.1-" + std::string(200000, 'G') + "-5eed0f1d"},
         "menu",
         false,
         empty,
         unreadable},
        {"control characters",
         {"--level", "WF2.1.1-\x1b[2J\n70Z-00000000"},
         "menu",
         false,
         empty,
         unreadable},
        {"nothing", {"--level", ""}, "menu", false, empty, unreadable},
        {"no character to play", {"--level", noCharacter}, "menu", false, empty, nothingToPlay},
        {"no character, edited", {"--level", noCharacter, "--edit"}, "game", true, noCharacter},
    };
    // Cases alternate between cutting the logo short and letting it run, so both paths take up the
    // request.
    bool skipLogo = false;
    for (const Case& c : cases) {
        app->setMode("menu");
        // Edit mode and the board are reset so one case's result cannot pass for the next case's.
        game().editMode = false;
        world().clear();
        skipLogo = !skipLogo;
        startWith(c.args, skipLogo);
        EXPECT_EQ(app->mode(), c.mode) << c.what;
        EXPECT_EQ(game().editMode, c.editing) << c.what;
        EXPECT_EQ(world().serialize(), c.board) << c.what;
        const bool refused = c.told != nullptr;
        EXPECT_EQ(DialogManager::getInstance()->dialogActive, refused) << c.what;
        if (refused) {
            // rfind at position 0 checks that the text starts with the message; the text may go on
            // after it.
            EXPECT_EQ(DialogManager::getInstance()->tf->text().rfind(c.told, 0), 0u)
                << c.what << ": " << DialogManager::getInstance()->tf->text();
            // The player answers and the menu goes on.
            tap(KEY_ENTER);
            EXPECT_FALSE(DialogManager::getInstance()->dialogActive) << c.what;
        }
    }
    // The code opens once: the next time the logo ends, the menu follows.
    startWith({}, false);
    EXPECT_EQ(app->mode(), "menu");
}

// Restarted by key or by button, a level code played from the command line starts again from
// the code: the same board, drawn the same at its tiles and characters, and nothing to undo.
TEST_F(LevelLaunchTest, RestartingAPlayedCodeStartsItAgainFromTheCode) {
    world().setupLevelBoard(*app->levels->level(3));
    const std::string code = world().serialize();
    world().clear();
    startWith({"--level", code}, true);
    ASSERT_EQ(app->mode(), "game");
    ASSERT_FALSE(game().editMode);
    // The board must be at rest before its code and picture are taken as the starting ones.
    settle();
    const std::string atStart = world().serialize();
    // The middle of every square with something on it.
    std::vector<std::array<int, 2>> spots;
    // Seven rows of ten columns; squares of type NOTHING are left out, and 45 is added to each
    // tile position.
    for (int row = 0; row < 7; ++row) {
        for (int column = 0; column < 10; ++column) {
            if (world().squareAt(column, row)->type == SquareType::NOTHING) continue;
            const auto [x, y] = world().tilePos(column, row);
            spots.push_back({x + 45, y + 45});
        }
    }
    ASSERT_GT(spots.size(), 4u);
    const auto picture = [this, &spots] {
        harness.render();
        std::vector<uint32_t> pixels;
        for (const auto [x, y] : spots)
            pixels.push_back(harness.pixel(x, y));
        return pixels;
    };
    const std::vector<uint32_t> shownAtStart = picture();
    const std::vector<std::string> moves = solution(3);
    const struct {
        const char* way;
        std::function<void()> restart;
    } ways[] = {
        {"R", [this] { tap(KEY_R); }},
        {"the restart button",
         [this] {
             const platform::Point at = game().restartButton->localToGlobal({30, 60});
             harness.mouseMove(at.x, at.y);
             harness.click(at.x, at.y);
             step(30);
         }},
    };
    for (const auto& w : ways) {
        // Four moves of level 3's committed solution must change both the code and the picture
        // before each restart.
        for (int i = 0; i < 4; ++i)
            playMove(moves[static_cast<size_t>(i)]);
        ASSERT_NE(world().serialize(), atStart) << w.way;
        ASSERT_NE(picture(), shownAtStart) << w.way;
        w.restart();
        ASSERT_TRUE(DialogManager::getInstance()->dialogActive) << w.way;
        EXPECT_EQ(DialogManager::getInstance()->tf->text(), "Restart the puzzle?") << w.way;
        tap(KEY_ENTER);
        settle();
        EXPECT_EQ(world().serialize(), atStart) << w.way;
        EXPECT_EQ(picture(), shownAtStart) << w.way;
        // Undo right after the restart must change nothing.
        tap(KEY_U);
        settle();
        EXPECT_EQ(world().serialize(), atStart) << w.way;
        // The plate still reads C and the title is shown, as for a custom level.
        EXPECT_EQ(game().bgLevelNumber->text(), "C") << w.way;
        EXPECT_TRUE(game().gameTitle && game().gameTitle->visible()) << w.way;
    }
}

}  // namespace
