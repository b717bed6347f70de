/*
 * Drives the level screen through the shared fixture's mouse, keys and frame steps. It checks what
 * the screen shows and does in four situations: a built-in level, a custom level, the editor, and
 * a test play started from the editor. The LevelInterface fixture adds three helpers: a mouse
 * press that lets the press's 30 steps run, a way to turn a board given as rows into a level code
 * through the live world, and a string of eleven 0/1 marks for which controls are shown. Dialogs
 * are read through the dialog singleton; Enter confirms them and Escape dismisses them. TearDown
 * puts the web host back after the help-link test changes it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "LevelScreenFixture.h"
#include "app/WebHost.h"
#include "platform/PackagedPage.h"
#include "platform/Stage.h"
#include "screens/MakerPages.h"
#include "support/Pixels.h"
#include "widgets/ButtonInGame.h"
#include "widgets/ButtonText.h"
#include "widgets/DialogManager.h"
#include "widgets/StarsMeter.h"
#include "widgets/SwitchButton.h"
#include "world/GameEntity.h"

namespace {

// Virovave and Vuzeve without Vud, each a step from an exit.
const nlohmann::json NO_VUD = {{"board",
                                {"..........", ".P2E......", "..........", ".t+x......",
                                 "..........", "..........", ".........."}}};

class LevelInterface : public LevelScreenFixture {
  protected:
    // Restores MakerPages::webHost to the build's WF_WEB_HOST before the base tear-down, since the
    // help-link test sets it to other hosts and later tests must see the build's value.
    void TearDown() override {
        MakerPages::webHost = WF_WEB_HOST;
        LevelScreenFixture::TearDown();
    }
    DialogManager& dialog() { return *DialogManager::getInstance(); }
    // A control of the screen's column, pressed by the mouse at a point of its picture, and
    // its press let run out.
    void press(const platform::DisplayObject& control, double dx = 40, double dy = 40) {
        // The offset is in the control's own coordinates, and localToGlobal turns it into a stage
        // point. So the default 40,40 lands at the same spot of the control's picture wherever the
        // control is placed or scaled.
        const platform::Point at = control.localToGlobal({dx, dy});
        // The pointer is moved there before the click so the control has the pointer over it when
        // the button goes down.
        harness.mouseMove(at.x, at.y);
        harness.click(at.x, at.y);
        // Thirty steps give the press's result, such as a dialog opening or a mode change, time to
        // happen before the caller checks.
        step(30);
    }
    // The level code of a board given as rows.
    std::string codeOf(const nlohmann::json& record) {
        // This goes through the live world, so whatever board was on it is replaced by this one.
        world().setupLevelBoard(record);
        return world().serialize();
    }
    // Returns eleven characters, one per control, in the order given in the cases' comment below.
    std::string visibleControls() {
        const ModeGame& g = game();
        std::string s;
        const auto mark = [&s](const auto& control) {
            // A control gets '1' only if it exists, is visible and still has a parent. A null
            // control, a hidden one, or one removed from the display list all give '0'.
            s += control && control->visible() && control->parent() ? '1' : '0';
        };
        mark(g.bgLevel);
        mark(g.skipButton);
        mark(g.testButton);
        mark(g.menuButton);
        mark(g.buttExport);
        mark(g.buttHelp);
        mark(g.gameTitle);
        mark(g.switchButton);
        mark(g.starsMeter);
        mark(g.undoButton);
        mark(g.restartButton);
        return s;
    }
};

// Each situation is reached its own way. The case then checks the shown controls, the plate's
// label, the restart hover text, the test button's horizontal scale, and whether a test play is
// running.
TEST_F(LevelInterface, EachSituationShowsItsControls) {
    setStories(false);
    startLevel(0);
    // Level 0's code is reused as the board for the custom, editor and test play cases.
    const std::string code = world().serialize();
    struct Case {
        const char* situation;
        // plate, skip, test, menu, share, help, title, switch, stars, undo, restart
        const char* controls;
        const char* label;
        const char* restart;
        double testScale;
    };
    // Marks are read position by position. Built-in 11010001111 shows plate, skip, menu, switch,
    // stars, undo and restart. Editor 00111100011 shows test, menu, share, help, undo and restart.
    // The plate reads 1 for level 0 and C for any custom board.
    const Case cases[] = {
        {"built-in", "11010001111", "1", "Restart", -1},
        {"custom", "10010111111", "C", "Restart", -1},
        {"editor", "00111100011", "C", "Clear", 1},
        {"test play", "00100001111", "C", "Restart", -1},
    };
    for (const Case& c : cases) {
        const std::string situation = c.situation;
        // Each case goes to the menu first, so every case enters the screen from outside rather
        // than from the previous situation.
        app->setMode("menu");
        if (situation == "built-in") {
            startLevel(0);
        } else if (situation == "custom") {
            game().startCustomLevel(code, false);
        } else {
            // True opens the code in the editor. The test play case then presses the test button
            // to start playing it.
            game().startCustomLevel(code, true);
            if (situation == "test play") press(*game().testButton);
        }
        // One step lets the screen lay out its controls for the situation before they are read.
        step(1);
        EXPECT_EQ(visibleControls(), c.controls) << c.situation;
        EXPECT_EQ(game().bgLevelNumber->text(), c.label) << c.situation;
        EXPECT_EQ(game().restartButton->tooltip->tf->text(), c.restart) << c.situation;
        // The editor shows the test button at scale 1 and the other situations at -1, a horizontal
        // flip of its picture.
        EXPECT_EQ(game().testButton->sprite->scaleX(), c.testScale) << c.situation;
        EXPECT_EQ(game().isTestingLevel(), situation == "test play") << c.situation;
        // The hover labels stand at the same places in every situation; the skip button's at a
        // button's own place, right of its picture.
        const struct {
            const char* button;
            const Button& made;
            double x, y;
        } labels[] = {{"menu", *game().menuButton, 0, -50},
                      {"skip", *game().skipButton, 110, 37},
                      {"undo", *game().undoButton, 110, 20},
                      {"restart", *game().restartButton, 80, 60},
                      {"test", *game().testButton, 130, -30}};
        for (const auto& label : labels) {
            EXPECT_EQ(label.made.tooltip->x(), label.x) << c.situation << ", " << label.button;
            EXPECT_EQ(label.made.tooltip->y(), label.y) << c.situation << ", " << label.button;
        }
        // Only checked where the help link is shown, which by the marks above is the custom and
        // editor situations.
        if (game().buttHelp->visible()) {
            // Nothing covers the help link.
            const platform::Point middle = game().buttHelp->localToGlobal({20, 15});
            // The topmost object under the link's middle is followed up through its parents.
            // Reaching the link means nothing above it takes that point; running off the top of
            // the chain leaves null and fails the check.
            const platform::DisplayObject* hit = harness.stage().hitTestTop(middle.x, middle.y);
            while (hit && hit != game().buttHelp.get())
                hit = hit->parent();
            EXPECT_TRUE(hit) << c.situation;
        }
    }
}

// Each case makes one character current. It then checks that the background frame, the undo
// button's mode, the plate's frame, the switch button's selection and the border colour follow
// that character's look.
TEST_F(LevelInterface, TheFrameAndButtonsWearTheCurrentCharactersLook) {
    setStories(false);
    struct Case {
        const char* board;
        int character;
        int look;
    };
    // Character 2 gets look 0 on level 3 but look 1 on the board without Vud, so the look depends
    // on the board as well as the character.
    const Case cases[] = {{"level 3", 0, 0}, {"level 3", 2, 0}, {"no Vud", 1, 1}, {"no Vud", 2, 1}};
    const std::string noVud = codeOf(NO_VUD);
    for (const Case& c : cases) {
        app->setMode("menu");
        if (std::string(c.board) == "no Vud")
            game().startCustomLevel(noVud, false);
        else
            startLevel(2);
        step(1);
        // Space moves to another character. After three presses the assertion below stops the case
        // if the wanted character was never reached.
        for (int i = 0; i < 3 && world().currentPlayer != c.character; ++i)
            tap(KEY_SPACE);
        ASSERT_EQ(world().currentPlayer, c.character) << c.board;
        // The background sheet has two frames per background, one per look. For example,
        // background 1 with look 1 shows frame 3.
        EXPECT_EQ(game().background->getFrame(), 2 * game().whichBackground + c.look) << c.board;
        EXPECT_EQ(game().undoButton->mode, c.look) << c.board;
        EXPECT_EQ(game().bgLevel->getFrame(), c.look) << c.board;
        EXPECT_EQ(game().switchButton->characters[game().switchButton->selectedChar], c.character);
        // The frame's border left of the board is blue in Vud's look, brown in Virovave's.
        harness.render();
        // Only the balance of this pixel's red and blue channels is compared, not an exact colour.
        const uint32_t border = harness.pixel(20, 760);
        if (c.look == 0)
            EXPECT_GT(blue(border), red(border)) << c.board;
        else
            EXPECT_GT(red(border), blue(border)) << c.board;
    }
}

// Each case resets progress, marks some levels solved and presses skip. It checks the question and
// whether it offers a cancel button, then dismisses it with Escape.
TEST_F(LevelInterface, SkippingIsAskedRefusedAfterThreeSkipsAndRefusedOnTheFinalLevel) {
    struct Case {
        int level;
        // Levels solved beforehand.
        std::vector<int> solved;
        const char* question;
        bool hasCancel;
    };
    // With nothing solved, level 5 gets the refusal about three skipped puzzles. Marking level 3
    // solved brings back the plain question. Level 74 is refused with no cancel button.
    const Case cases[] = {
        {2, {}, "Skip this puzzle?", true},
        {5,
         {},
         "You've skipped the last three puzzles; cannot skip this puzzle. Want to ask for "
         "a hint?",
         true},
        {5, {3}, "Skip this puzzle?", true},
        {74, {}, "You cannot skip the final level.", false},
    };
    setStories(false);
    for (const Case& c : cases) {
        // Progress is reset each case so statuses left by an earlier case do not count toward the
        // run of skips.
        app->resetLevelProgress();
        for (const int level : c.solved)
            app->setLevelStatus(level, 1);
        startLevel(c.level);
        press(*game().skipButton, 50, 50);
        ASSERT_TRUE(dialog().dialogActive) << c.level;
        EXPECT_EQ(dialog().tf->text(), c.question) << c.level;
        EXPECT_EQ(dialog().buttCancel->parent() != nullptr, c.hasCancel) << c.level;
        // Escape answers the dialog, not the screen.
        tap(KEY_ESCAPE);
        EXPECT_FALSE(dialog().dialogActive) << c.level;
        // Mode and level are unchanged, so Escape neither left the screen nor skipped.
        EXPECT_EQ(app->mode(), "game") << c.level;
        EXPECT_EQ(game().currentLevel, c.level) << c.level;
    }
    // No case confirmed a skip, so the usage log holds no skip line at all.
    EXPECT_EQ(usageLines("Skipped "), 0);
}

// The pages of a web host open there; a build left on the placeholder host opens the same pages
// packaged with the game.
TEST_F(LevelInterface, TheHelpLinkAndTheHintOfferOpenTheirPages) {
    setStories(false);
    startLevel(0);
    const std::string code = world().serialize();
    // WebHost::isPlaceholder decides which expected list applies. The same presses therefore check
    // both the web pages and the packaged pages.
    for (const std::string host : {"https://games.wrenfold.test", "https://wrenfold.example"}) {
        MakerPages::webHost = host;
        pagesOpened.clear();
        app->setMode("menu");
        game().startCustomLevel(code, false);
        step(1);
        press(*game().buttHelp, 20, 15);
        game().startCustomLevel(code, true);
        step(1);
        press(*game().buttHelp, 20, 15);
        app->setMode("menu");
        startLevel(5);
        press(*game().skipButton, 50, 50);
        tap(KEY_ENTER);
        const auto packaged = [](const std::string& page) {
            // A packaged page that cannot be found gives a marked text instead of an empty
            // optional, so a failed comparison still shows which page it was.
            return platform::PackagedPage::address(platform::PackagedPage::siteFolder(), page)
                .value_or("(missing) " + page);
        };
        const std::vector<std::string> pages =
            WebHost::isPlaceholder(host)
                ? std::vector<std::string>{packaged("wrenfold/how-to-play/index.html"),
                                           packaged("wrenfold/puzzle-editor/index.html"),
                                           packaged("games/wrenfold/hints/index.html")}
                : std::vector<std::string>{host + "/wrenfold/how-to-play/",
                                           host + "/wrenfold/puzzle-editor/",
                                           host + "/games/wrenfold/hints/"};
        EXPECT_EQ(pagesOpened, pages) << host;
        EXPECT_EQ(game().currentLevel, 5);
    }
}

// Confirming the skip dialog on level 2 starts level 3, writes one skip line, and leaves level 2's
// status at 0.
TEST_F(LevelInterface, ASkipConfirmedMovesOnWithoutStoringTheLevel) {
    setStories(false);
    startLevel(2);
    press(*game().skipButton, 50, 50);
    tap(KEY_ENTER);
    EXPECT_EQ(game().currentLevel, 3);
    EXPECT_EQ(usageLines("Skipped 3 (0 st)"), 1);
    EXPECT_EQ(app->getLevelStatus(2), 0);
}

TEST_F(LevelInterface, RestartIsAskedAndRebuildsTheBoard) {
    setStories(false);
    startLevel(0);
    const std::vector<std::string> moves = solution(0);
    // Two moves of the committed solution make the board differ from its start.
    playMove(moves[0]);
    playMove(moves[1]);
    const std::string moved = world().serialize();
    tap(KEY_R);
    ASSERT_TRUE(dialog().dialogActive);
    EXPECT_EQ(dialog().tf->text(), "Restart the puzzle?");
    // Escape dismisses the question, and the moved board must be kept.
    tap(KEY_ESCAPE);
    EXPECT_EQ(world().serialize(), moved);

    press(*game().restartButton, 30, 60);
    ASSERT_TRUE(dialog().dialogActive);
    tap(KEY_ENTER);
    EXPECT_EQ(usageLines("Restarted 1 (0 st)"), 1);
    // After Enter the board differs from the moved one. The last lines compare a fresh start of
    // level 0 with the level's own record.
    EXPECT_NE(world().serialize(), moved);
    app->setMode("menu");
    startLevel(0);
    EXPECT_EQ(world().serialize(), codeOf(*app->levels->level(0)));
}

// A test play restarted by R and Enter stays a test play on the drawn board. The test button then
// ends it, returning to the editor with the drawn board whatever moves were played.
TEST_F(LevelInterface, ATestPlayRestartsFromTheEditorsBoardAndReturnsToIt) {
    setStories(false);
    startLevel(0);
    const std::string drawn = world().serialize();
    app->setMode("menu");
    game().startCustomLevel(drawn, true);
    step(1);
    press(*game().testButton);
    ASSERT_TRUE(game().isTestingLevel());
    const std::vector<std::string> moves = solution(0);
    playMove(moves[0]);
    EXPECT_NE(world().serialize(), drawn);

    tap(KEY_R);
    tap(KEY_ENTER);
    EXPECT_TRUE(game().isTestingLevel());
    EXPECT_FALSE(game().editMode);
    EXPECT_EQ(world().serialize(), drawn);
    // A restart inside a test play is logged once as an aborted test.
    EXPECT_EQ(usageLines("Abort testing"), 1);

    playMove(moves[0]);
    press(*game().testButton);
    EXPECT_FALSE(game().isTestingLevel());
    EXPECT_TRUE(game().editMode);
    EXPECT_EQ(world().serialize(), drawn);
    EXPECT_EQ(app->mode(), "game");
}

// Back in the editor by any way out of a test play, the restart button clears the board, and
// both its hover label and its question say so.
TEST_F(LevelInterface, EveryWayBackFromATestPlayLabelsTheRestartButtonClear) {
    setStories(false);
    startLevel(0);
    const std::string drawn = world().serialize();
    const std::vector<std::string> moves = solution(0);
    // The pointer moves away, then over the button for 30 steps, then away again, so each read
    // starts and ends with the label hidden. A label that is not fully opaque counts as not shown.
    const auto hoverLabel = [this] {
        const ButtonInGame& button = *game().restartButton;
        const platform::Point at = button.localToGlobal({30, 60});
        harness.mouseMove(0, 0);
        step(1);
        harness.mouseMove(at.x, at.y);
        step(30);
        const std::string text = button.tooltip->tf->text();
        const double alpha = button.tooltip->alpha();
        harness.mouseMove(0, 0);
        step(30);
        return alpha == 1.0 ? text : "(not shown)";
    };
    struct Way {
        const char* name;
        std::function<void()> leave;
    };
    // Three ways out: the test button, Escape, and solving level 0. After solving, up to 400 steps
    // are allowed for the test play to end.
    const Way ways[] = {
        {"test button", [this] { press(*game().testButton); }},
        {"Escape", [this] { tap(KEY_ESCAPE); }},
        {"solved",
         [this, &moves] {
             for (const std::string& move : moves)
                 playMove(move);
             // Stops as soon as the test play has ended; the assertions below fail if it never
             // does.
             for (int i = 0; i < 400 && game().isTestingLevel(); ++i)
                 step(1);
         }},
    };
    for (const Way& way : ways) {
        app->setMode("menu");
        game().startCustomLevel(drawn, true);
        step(10);
        EXPECT_EQ(hoverLabel(), "Clear") << way.name;
        press(*game().testButton);
        ASSERT_TRUE(game().isTestingLevel()) << way.name;
        EXPECT_EQ(hoverLabel(), "Restart") << way.name;
        way.leave();
        ASSERT_TRUE(game().editMode) << way.name;
        ASSERT_FALSE(game().isTestingLevel()) << way.name;
        EXPECT_EQ(hoverLabel(), "Clear") << way.name;
        press(*game().restartButton, 30, 60);
        ASSERT_TRUE(dialog().dialogActive) << way.name;
        EXPECT_EQ(dialog().tf->text(), "Clear puzzle?") << way.name;
        // Escape dismisses the clear question so the drawn board stays for the next way out.
        tap(KEY_ESCAPE);
    }
}

// A stored status shows at once, with tentative stars at 0. While level 0 is played, tentative
// stars follow the tiles left, and once the level is solved the stored status becomes 3.
TEST_F(LevelInterface, TheStarMeterFollowsTheTilesAndKeepsWhatWasEarned) {
    setStories(false);
    app->setLevelStatus(1, 2);
    startLevel(1);
    EXPECT_EQ(game().starsMeter->status, 2);
    EXPECT_EQ(game().starsMeter->tentativeStatus, 0);

    startLevel(0);
    EXPECT_EQ(game().starsMeter->status, 0);
    const std::vector<std::string> moves = solution(0);
    int tentative = 0;
    for (const std::string& move : moves) {
        playMove(move);
        const int tiles = world().numberOfTiles;
        if (!world().levelIsComplete) {
            // Three or more tiles give no tentative star, two give one, one gives two.
            EXPECT_EQ(game().starsMeter->tentativeStatus, tiles < 3 ? 3 - tiles : 0) << move;
        }
        // The highest value is kept because the check above is skipped once the level is complete.
        tentative = std::max(tentative, game().starsMeter->tentativeStatus);
    }
    EXPECT_EQ(tentative, 3);
    ASSERT_TRUE(world().levelIsComplete);
    // Two steps let the completed level store its stars in the meter.
    step(2);
    EXPECT_EQ(game().starsMeter->status, 3);
}

}  // namespace
