#include <gtest/gtest.h>

#include <functional>

#include "LevelScreenFixture.h"
#include "framework/Audio.h"
#include "levels/ModeChapterIntro.h"
#include "levels/StoryManager.h"
#include "screens/ModeKarma.h"
#include "support/Pixels.h"
#include "widgets/ButtonInGame.h"
#include "widgets/DialogManager.h"
#include "widgets/TrophyPopupManager.h"
#include "world/LevelScreenServices.h"

namespace {

// Steps in which a trophy panel comes, rests and goes, and a few more.
constexpr int PANEL_STEPS = 460;
// Steps in which a playing track fades out before the next one starts.
constexpr int MUSIC_FADE_STEPS = 140;

class LevelStory : public LevelScreenFixture {
  protected:
    StoryManager& story() { return *StoryManager::getInstance(); }
    bool overlayOn() { return story().parent() == &game(); }
    bool boardShown() { return world().visible() && game().guiGroup->visible(); }
    std::string music() { return velm::Audio::getInstance().currentMusicTrack; }
    // Next (Space) until the scene is over; the presses it took.
    int readToTheEnd() {
        int presses = 0;
        while (!story().storyDone && presses < 20) {
            tap(KEY_SPACE);
            ++presses;
        }
        return presses;
    }
    // The story before the level, skipped, and its overlay's fade let run out.
    void skipStoryBefore() {
        tap(KEY_ESCAPE);
        step(40);
    }
    // A middle part of the canvas is the overlay's black, not the board's sky.
    bool overlayBlack() {
        harness.render();
        const uint32_t p = harness.pixel(1200, 700);
        return red(p) < 8 && green(p) < 8 && blue(p) < 8;
    }
};

TEST_F(LevelStory, TheStoryBeforeLevelZeroCoversTheBoardAStepLaterAndSpaceReadsIt) {
    setStories(true);
    game().startGameAtLevel(0);
    ASSERT_TRUE(overlayOn());
    EXPECT_TRUE(game().storyShowing);
    EXPECT_TRUE(boardShown());
    step(1);
    EXPECT_FALSE(boardShown());
    EXPECT_TRUE(overlayBlack());
    // The balloon speaks above the cards.
    EXPECT_GT(blue(harness.pixel(640, 60)), 40);
    // The level's music came with the story, once the menu's had faded out.
    step(MUSIC_FADE_STEPS);
    EXPECT_EQ(music(), "catnmouse.mp3");

    // Three spoken lines, the last press ends the scene.
    EXPECT_EQ(readToTheEnd(), 3);
    step(1);
    EXPECT_FALSE(game().storyShowing);
    EXPECT_TRUE(boardShown());
    EXPECT_GT(game().startedLevelAt, 0);
    EXPECT_EQ(usageLines("Read story"), 1);
    EXPECT_TRUE(overlayOn());
    step(40);
    EXPECT_FALSE(overlayOn());
    EXPECT_EQ(story().alpha(), 1.0);
    EXPECT_FALSE(overlayBlack());
    // The board plays again.
    playMove(solution(0)[0]);
    EXPECT_EQ(usageLines("Started 1 (0 st)"), 1);
}

TEST_F(LevelStory, TheFirstStoryEverEndsWithTheQuestionWhetherStoriesAreWanted) {
    struct Case {
        int answerKey;
        bool wanted;
        const char* line;
    };
    for (const Case& c :
         {Case{KEY_ENTER, true, "Show story: yes"}, Case{KEY_ESCAPE, false, "Show story: no"}}) {
        velm::Settings::getInstance().set("askedShowStory", false);
        velm::Settings::getInstance().set("showStory", true);
        startLevel(0);
        for (int i = 0; i < 3; ++i)
            tap(KEY_SPACE);
        ASSERT_TRUE(DialogManager::getInstance()->dialogActive) << c.line;
        EXPECT_TRUE(game().storyShowing) << c.line;
        // The answer key answers the dialog; the screen stays.
        tap(c.answerKey);
        step(1);
        EXPECT_FALSE(game().storyShowing) << c.line;
        EXPECT_EQ(app->mode(), "game") << c.line;
        EXPECT_EQ(velm::Settings::getInstance().getBool("showStory", !c.wanted), c.wanted);
        EXPECT_TRUE(velm::Settings::getInstance().getBool("askedShowStory", false));
        EXPECT_EQ(usageLines(c.line), 1);
        app->setMode("menu");
    }
}

TEST_F(LevelStory, WithoutAStoryToShowALevelStartsOnItsBoard) {
    // Stories off: the level's own music, no overlay.
    setStories(false);
    startLevel(0);
    EXPECT_FALSE(overlayOn());
    EXPECT_FALSE(game().storyShowing);
    EXPECT_TRUE(boardShown());
    step(MUSIC_FADE_STEPS);
    EXPECT_EQ(music(), "catnmouse.mp3");
    // A bonus level has no story: whatever plays goes on.
    setStories(true);
    startLevel(80);
    step(MUSIC_FADE_STEPS);
    EXPECT_FALSE(overlayOn());
    EXPECT_TRUE(boardShown());
    EXPECT_EQ(music(), "catnmouse.mp3");
}

TEST_F(LevelStory, EscapeSkipsTheStory) {
    setStories(true);
    startLevel(3);
    tap(KEY_SPACE);
    tap(KEY_ESCAPE);
    step(1);
    EXPECT_FALSE(game().storyShowing);
    EXPECT_EQ(app->mode(), "game");
    EXPECT_EQ(usageLines("Skipped story"), 1);
    // Escape again leaves the level.
    tap(KEY_ESCAPE);
    EXPECT_EQ(app->mode(), "menu");
}

TEST_F(LevelStory, AfterLevelTwentyNineTheStoryWaitsThreeSecondsAndHoldsTheCountdown) {
    setStories(true);
    startLevel(29);
    skipStoryBefore();
    const std::vector<std::string> moves = solution(29);
    for (size_t i = 0; i + 1 < moves.size(); ++i)
        playMove(moves[i]);
    startMove(moves.back());
    for (int i = 0; i < 200 && !game().storyShowing; ++i)
        step(1);
    ASSERT_TRUE(world().levelIsComplete);
    // Asked for at the countdown's first step, 179 steps still to wait after it.
    EXPECT_EQ(game().storyShowDelay, 179);
    EXPECT_TRUE(overlayOn());
    const int held = world().levelCompleteDelay;
    EXPECT_EQ(held, GameWorld::COMPLETE_DELAY - 1);
    step(178);
    EXPECT_TRUE(boardShown());
    EXPECT_EQ(story().alpha(), 0.0);
    EXPECT_EQ(world().levelCompleteDelay, held);
    step(1);
    EXPECT_FALSE(boardShown());
    EXPECT_EQ(story().alpha(), 1.0);
    EXPECT_EQ(readToTheEnd(), 4);
    step(1);
    EXPECT_TRUE(boardShown());
    // The countdown runs its remaining steps and the second chapter's scene follows.
    step(held - 2);
    EXPECT_EQ(app->mode(), "game");
    step(2);
    EXPECT_EQ(app->mode(), "chapterintro");
    EXPECT_EQ(ModeChapterIntro::getInstance()->chapterNum, 2);
    EXPECT_EQ(game().currentLevel, 29);
}

TEST_F(LevelStory, ASkippedLevelTellsItsAfterStoryAndMovesOnAfterIt) {
    setStories(true);
    app->setLevelStatus(53, 1);
    startLevel(54);
    skipStoryBefore();
    game().askSkip();
    tap(KEY_ENTER);
    EXPECT_TRUE(game().storyShowing);
    step(59);
    EXPECT_TRUE(boardShown());
    step(1);
    EXPECT_FALSE(boardShown());
    readToTheEnd();
    step(14);
    EXPECT_EQ(app->mode(), "game");
    step(2);
    EXPECT_EQ(app->mode(), "chapterintro");
    EXPECT_EQ(ModeChapterIntro::getInstance()->chapterNum, 3);
    EXPECT_EQ(app->getLevelStatus(54), 0);
}

TEST_F(LevelStory, LeavingTheLevelDuringTheOverlaysFadeTakesItAwayAtOnce) {
    setStories(true);
    startLevel(5);
    readToTheEnd();
    step(3);
    ASSERT_TRUE(overlayOn());
    ASSERT_LT(story().alpha(), 1.0);
    tap(KEY_F4);
    EXPECT_EQ(game().currentLevel, 6);
    // The next level's own story is on again, at full strength.
    EXPECT_TRUE(overlayOn());
    EXPECT_EQ(story().alpha(), 1.0);
    step(60);
    EXPECT_TRUE(overlayOn());
    EXPECT_TRUE(game().storyShowing);
}

TEST_F(LevelStory, TheFinalLevelsMiddleStoryCoversTheBoardAtOnce) {
    setStories(true);
    startLevel(74);
    skipStoryBefore();
    step(30);
    LevelScreenServices::get().showStoryMiddle();
    EXPECT_TRUE(game().storyShowing);
    EXPECT_FALSE(boardShown());
    EXPECT_TRUE(overlayOn());
    EXPECT_EQ(story().alpha(), 1.0);
    EXPECT_EQ(readToTheEnd(), 4);
}

// A trophy or bonus-puzzle panel shown with a story, come before the story or during it, rests
// where it came to at the bottom of the canvas, while the story shows and as it goes.
TEST_F(LevelStory, TrophyPanelsKeepTheirPlaceWhileAStoryComesAndGoes) {
    TrophyPopupManager& popups = *TrophyPopupManager::getInstance();
    struct Case {
        const char* name;
        bool beforeTheStory;
        std::function<void()> earn;
    };
    const auto trophy = [] { ModeKarma::getInstance()->gainTrophy("CREATE_YOUR_OWN"); };
    // Ten more karma points always open one more bonus puzzle.
    const auto bonusPuzzle = [] { ModeKarma::getInstance()->gainKarmaPoints(10); };
    const Case cases[] = {
        {"trophy before", true, trophy},
        {"bonus puzzle before", true, bonusPuzzle},
        {"trophy during", false, trophy},
        {"bonus puzzle during", false, bonusPuzzle},
    };
    for (const Case& c : cases) {
        setStories(true);
        if (c.beforeTheStory) c.earn();
        game().startGameAtLevel(0);
        step(5);
        ASSERT_TRUE(overlayOn()) << c.name;
        if (!c.beforeTheStory) c.earn();
        // Slid in.
        step(40);
        ASSERT_FALSE(popups.trophyPopups.empty()) << c.name;
        const std::vector<std::shared_ptr<TrophyPopup>> panels = popups.trophyPopups;
        std::vector<double> places;
        for (const auto& panel : panels)
            places.push_back(panel->getBounds(nullptr).y);
        EXPECT_DOUBLE_EQ(places[0], TrophyPopupManager::restingY(0)) << c.name;
        const auto restsInPlace = [&](const std::string& when) {
            for (size_t i = 0; i < panels.size(); ++i)
                EXPECT_DOUBLE_EQ(panels[i]->getBounds(nullptr).y, places[i])
                    << c.name << ", panel " << i << ", " << when;
        };
        restsInPlace("with the story");
        step(60);
        restsInPlace("a second later");
        tap(KEY_ESCAPE);
        for (int i = 0; i < 40; ++i) {
            step(1);
            restsInPlace("as the story goes, step " + std::to_string(i));
        }
        ASSERT_FALSE(overlayOn()) << c.name;
        step(PANEL_STEPS);
        EXPECT_TRUE(popups.trophyPopups.empty()) << c.name;
        app->setMode("menu");
    }
}

}  // namespace
