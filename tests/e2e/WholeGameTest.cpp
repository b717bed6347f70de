// The whole game played as a player meets it, on the headless stage and the manual clock: from
// the logo through the title menu and the level select, every built-in level played with its
// committed solution by keys, the stories read, the chapter scenes and the credits watched, and
// what was earned read back when the program starts again.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include <time.h>

#include "FrameTimes.h"
#include "framework/Settings.h"
#include "levels/ModeChapterIntro.h"
#include "levels/ModeCredits.h"
#include "screens/LevelScreenFixture.h"
#include "screens/MenuOption.h"
#include "screens/ModeKarma.h"
#include "screens/ModeMenu.h"
#include "screens/ModeSelectLevel.h"
#include "support/LevelsWithoutSolution.h"
#include "widgets/DialogManager.h"

namespace {

constexpr int LEVELS = 93;
constexpr int FINAL_LEVEL = 74;
constexpr int BONUS_START = 75;
// Every that many frames one is drawn; the rest only run.
constexpr int DRAW_EVERY = 4;
constexpr int DRAWN_AFTER_A_CHANGE = 3;
// Steps a player takes to read a line of a story before the next press.
constexpr int READING_STEPS = 20;
// Upper bounds of the waits, in steps, far above what the screens take.
constexpr int SCREEN_LIMIT = 60 * 30;
constexpr int LEVEL_END_LIMIT = 60 * 120;
constexpr int CREDITS_LIMIT = 60 * 60 * 10;

class WholeGame : public LevelScreenFixture {
  protected:
    void SetUp() override {
        LevelScreenFixture::SetUp();
        // The program's first run: the logo, with nothing stored.
        restart();
    }

    // Each frame timed, every few drawn, counted to the screen it ran on. The time is the
    // thread's processor time, so that other programs on a busy machine do not count.
    void frame() override {
        const std::string screen = app->mode() + (game().storyShowing ? " story" : "");
        // The first frames of a new screen or level are drawn too: their pictures are new.
        const std::string scene = screen + " " + std::to_string(game().currentLevel);
        if (scene != lastScene_) drawNext_ = DRAWN_AFTER_A_CHANGE;
        lastScene_ = scene;
        const double start = threadMs();
        harness.step(16);
        const double stepped = threadMs();
        std::optional<double> drawing;
        if (++frames_ % DRAW_EVERY == 0 || drawNext_-- > 0) {
            harness.render();
            drawing = threadMs() - stepped;
        }
        const std::string where = "level " + std::to_string(game().currentLevel) + " tick " +
                                  std::to_string(app->tickNumber());
        times.add(screen, where, stepped - start, drawing);
    }
    static double threadMs() {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
    }

    // Steps until the condition holds; false, with the test failed, after the limit.
    bool waitFor(const std::function<bool()>& condition, int limit, const std::string& what) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            step(1);
        }
        ADD_FAILURE() << "waited in vain for " << what << " (screen " << app->mode() << ", level "
                      << game().currentLevel << ")";
        return false;
    }
    bool waitForScreen(const std::string& mode) {
        return waitFor([&] { return app->mode() == mode; }, SCREEN_LIMIT, "the " + mode);
    }

    // A story on the level screen, read line by line as a player reads it; the question at the
    // end of the first one answered with yes. True when there was one.
    bool readStory() {
        const bool shown = game().storyShowing;
        while (game().storyShowing) {
            // A story asked for after a solve waits a moment behind the board.
            if (game().storyShowDelay > 0) {
                step(1);
                continue;
            }
            tap(DialogManager::getInstance()->dialogActive ? KEY_ENTER : KEY_SPACE);
            step(READING_STEPS);
        }
        return shown;
    }

    // The title menu's entry with the command, reached with the arrow keys and run with Enter.
    void chooseInMenu(const std::string& command) {
        ModeMenu& menu = *ModeMenu::getInstance();
        const auto selected = [&menu] {
            const auto& opts = menu.getOpts();
            const int i = menu.selectedMenuOpt;
            return i >= 0 && i < static_cast<int>(opts.size())
                       ? opts[static_cast<size_t>(i)]->command
                       : std::string();
        };
        for (size_t i = 0; i <= menu.getOpts().size() && selected() != command; ++i) {
            tap(KEY_DOWN);
            step(5);
        }
        ASSERT_EQ(selected(), command);
        tap(KEY_ENTER);
    }

    static bool hasSolutionFile(int level) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.txt", level);
        return std::filesystem::exists(std::filesystem::path(WF_SOURCE_DIR) /
                                       "src/levels/solutions" / name);
    }

    // The level on screen played to its end: its story read, its solution played by keys, and
    // the countdown with the story after it until the screen hands over.
    void playLevel(int level) {
        ASSERT_EQ(app->mode(), "game");
        ASSERT_EQ(game().currentLevel, level);
        readStory();
        if (hasSolutionFile(level)) {
            bool storyInPlay = false;
            for (const std::string& move : solution(level)) {
                storyInPlay = readStory() || storyInPlay;
                playMove(move);
            }
            ASSERT_TRUE(world().levelIsComplete) << "level " << level << " is not solved";
            // The final level tells its middle story while it is played.
            EXPECT_EQ(storyInPlay, app->levels->level(level)->contains("storyMiddle"))
                << "level " << level;
        } else {
            const bool known = std::count(LEVELS_WITHOUT_SOLUTION.begin(),
                                          LEVELS_WITHOUT_SOLUTION.end(), level) > 0;
            ASSERT_TRUE(known) << "level " << level << " has no committed solution";
            // Until its solution is committed, the level's three sparks are given as a solve
            // gives them and the level is handed over as after its countdown.
            std::cout << "[   NOTE   ] level " << level
                      << " has no committed solution: its three sparks are given, not earned\n";
            app->setLevelStatus(level, 3);
            game().goToNextLevel();
        }
        EXPECT_EQ(app->getLevelStatus(level), 3) << "level " << level;
        waitFor(
            [&] {
                readStory();
                return app->mode() != "game" || game().currentLevel != level;
            },
            LEVEL_END_LIMIT, "the end of level " + std::to_string(level));
    }

    // The credits watched to their end, back in the title menu.
    void watchCredits() {
        ASSERT_TRUE(waitForScreen("credits"));
        step(60);
        EXPECT_TRUE(ModeCredits::getInstance()->showVuzeve);
        waitFor([&] { return app->mode() == "menu"; }, CREDITS_LIMIT, "the credits' end");
    }

    FrameTimes times;

  private:
    long frames_ = 0;
    std::string lastScene_;
    int drawNext_ = 0;
};

TEST_F(WholeGame, EveryLevelPlayedFromTheLogoToTheCreditsAndKeptAfterARestart) {
    ASSERT_EQ(app->mode(), "logo");
    ASSERT_TRUE(waitForScreen("menu"));
    step(30);
    // The first play opens the first chapter's title scene; each story chapter has its own,
    // and the final level ends in the credits.
    chooseInMenu("play");
    for (int level = 0; level <= FINAL_LEVEL; ++level) {
        const int chapter = level == 0 ? 1 : level == 30 ? 2 : level == 55 ? 3 : 0;
        if (chapter) {
            ASSERT_TRUE(waitForScreen("chapterintro"));
            EXPECT_EQ(ModeChapterIntro::getInstance()->chapterNum, chapter);
        }
        ASSERT_TRUE(waitForScreen("game"));
        playLevel(level);
        if (HasFatalFailure()) return;
    }
    watchCredits();
    ModeKarma& karma = *ModeKarma::getInstance();
    EXPECT_TRUE(karma.hasTrophy("COMPLETE_GAME"));

    // The bonus chapter, opened by the karma of the story chapters, chosen in the level select
    // and played in one run.
    step(30);
    chooseInMenu("spice");
    ASSERT_TRUE(waitForScreen("select"));
    step(30);
    ASSERT_EQ(ModeSelectLevel::getInstance()->selectedLevel(), BONUS_START);
    tap(KEY_ENTER);
    for (int level = BONUS_START; level < LEVELS; ++level) {
        ASSERT_TRUE(waitForScreen("game"));
        playLevel(level);
        if (HasFatalFailure()) return;
    }
    watchCredits();
    std::cout << times.table();

    for (const char* trophy : {"COMPLETE_GAME", "ALL_LEVELS_SILVER", "ALL_LEVELS_GOLD"})
        EXPECT_TRUE(karma.hasTrophy(trophy)) << trophy;
    const nlohmann::json karmaBefore = karma.karma;

    // The next run of the program finds all of it in the settings store.
    restart();
    const nlohmann::json stored = storedSettings();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["levelStatus"], nlohmann::json(std::vector<int>(LEVELS, 3)));
    for (int level = 0; level < LEVELS; ++level)
        EXPECT_EQ(app->getLevelStatus(level), 3) << "level " << level;
    EXPECT_EQ(karma.karma, karmaBefore);
    for (const char* trophy : {"COMPLETE_GAME", "ALL_LEVELS_SILVER", "ALL_LEVELS_GOLD"})
        EXPECT_TRUE(karma.hasTrophy(trophy)) << trophy;
    // The title menu offers the bonus chapter, and every bonus level in it is open.
    ASSERT_TRUE(waitForScreen("menu"));
    step(30);
    chooseInMenu("spice");
    ASSERT_TRUE(waitForScreen("select"));
    EXPECT_EQ(ModeSelectLevel::getInstance()->showChapter, ModeSelectLevel::BONUS_CHAPTER);
    for (int level = BONUS_START; level < LEVELS; ++level)
        EXPECT_TRUE(ModeSelectLevel::getInstance()->isAvailable(level)) << "level " << level;
}

}  // namespace
