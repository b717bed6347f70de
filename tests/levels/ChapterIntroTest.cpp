/*
 * Tests the chapter intro screen through the shared story-screen fixture. Each case sets a chapter
 * number on the singleton and starts the mode. It then advances simulated time with run and checks
 * the mode name, the two text fields, sampled screen pixels and the levels the fake services were
 * asked to start. The cases pin the timing of the fade and the level start, the skip by Escape,
 * timers left over from an earlier showing, the story setting turned off, and a chapter number
 * with no entry.
 */
#include <gtest/gtest.h>

#include "StoryScreensFixture.h"
#include "effects/ThreeDeeScene.h"
#include "platform/KeyCodes.h"

using namespace platform::keys;

namespace {

class ChapterIntroTest : public StoryScreensFixture {
  protected:
    ModeChapterIntro& intro() { return *ModeChapterIntro::getInstance(); }
    // The chapter number is written before start is called, so the showing that start builds reads
    // the new chapter rather than the one left from an earlier test.
    void show(int chapter) {
        intro().chapterNum = chapter;
        ModeChapterIntro::start();
    }
    // "Chapter N" is drawn blue, the title brown, each in its own band of the screen.
    bool chapterLineShows() {
        // Any single pixel in the band whose blue channel beats its red by more than 30 is enough,
        // so a partly drawn or still-scaling line already counts.
        return anyPixel(440, 300, 840, 390, [](uint32_t p) { return blue(p) > red(p) + 30; });
    }
    bool titleShows() {
        return anyPixel(440, 430, 840, 500, [](uint32_t p) { return red(p) > blue(p) + 30; });
    }
};

TEST_F(ChapterIntroTest, RunsOutIntoTheChaptersFirstLevelOnce) {
    show(2);
    EXPECT_EQ(app->mode(), "chapterintro");
    EXPECT_EQ(intro().tfChapter->text(), "Chapter 2");
    EXPECT_EQ(intro().tfChapterTitle->text(), "Before the Storm");
    // By 1.5 s both lines must be on screen. At 2.8 s no level has started yet, and by 3.3 s
    // exactly one has. Level 30 is where chapter 2 begins in the built-in list.
    run(1.5);
    EXPECT_TRUE(chapterLineShows());
    EXPECT_TRUE(titleShows());
    run(1.3);
    EXPECT_TRUE(services->startedLevels.empty());
    run(0.5);
    EXPECT_EQ(services->startedLevels, std::vector<int>{30});
    EXPECT_EQ(app->mode(), "game");
    // The container is expected to sit at 0.01 once the game mode takes over. The extra 3 s then
    // checks that nothing starts the level a second time or logs a skip.
    EXPECT_NEAR(intro().container->alpha(), 0.01, 1e-9);
    run(3);
    EXPECT_EQ(services->startedLevels.size(), 1u);
    EXPECT_EQ(usageLines("Skipped intro"), 0);
}

TEST_F(ChapterIntroTest, TheCameraMovesTowardsTheTitleFasterThanTheFarLine) {
    show(1);
    const auto& layers = intro().container->layers;
    ASSERT_EQ(layers.size(), 2u);
    const auto width = [](const ThreeDeeScene::Layer& layer) {
        return layer.obj->getBounds(nullptr).width;
    };
    // Widths are taken from each layer's bounds before any time passes, so the ratios after 2.9 s
    // measure only the camera's approach: about 1.27 for the chapter line and 1.5 for the title.
    const double chapterAtStart = width(layers[0]);
    const double titleAtStart = width(layers[1]);
    run(2.9);
    const double chapterGrowth = width(layers[0]) / chapterAtStart;
    const double titleGrowth = width(layers[1]) / titleAtStart;
    EXPECT_NEAR(chapterGrowth, 7000.0 / 5500.0, 0.02);
    EXPECT_NEAR(titleGrowth, 4500.0 / 3000.0, 0.03);
}

// Escape at 0.5 s starts chapter 3's first level, 55, at once and logs one skip. A second Escape
// and the original timer expiring within the next 4 s must both leave one start and one log line.
TEST_F(ChapterIntroTest, EscapeSkipsOnceAndTheLateTimerDoesNothing) {
    show(3);
    run(0.5);
    harness.press(KEY_ESCAPE);
    harness.release(KEY_ESCAPE);
    EXPECT_EQ(services->startedLevels, std::vector<int>{55});
    EXPECT_EQ(usageLines("Skipped intro"), 1);
    intro().keyPressed(KEY_ESCAPE);
    run(4);
    EXPECT_EQ(services->startedLevels.size(), 1u);
    EXPECT_EQ(usageLines("Skipped intro"), 1);
}

// The second showing begins at 1.5 s. After 1.2 s more, at 2.7 s in all, an inherited fade would
// already have lowered the alpha. Only chapter 4's own timer may start level 75, about 3.2 s after
// its showing began.
TEST_F(ChapterIntroTest, ASecondShowingSoonAfterOwnsItsTimers) {
    show(1);
    run(1.5);
    app->setMode("menu");
    show(4);
    EXPECT_EQ(intro().tfChapter->text(), "Chapter 4");
    // The first showing's fade would have begun at 2 s and ended at 3 s.
    run(1.2);
    EXPECT_NEAR(intro().container->alpha(), 1.0, 1e-9);
    EXPECT_TRUE(services->startedLevels.empty());
    run(2.0);
    EXPECT_EQ(services->startedLevels, std::vector<int>{75});
}

TEST_F(ChapterIntroTest, WithStoriesOffTheLevelStartsAtOnce) {
    // With stories off, start hands over to the level synchronously: no simulated time passes
    // before the level and the mode are checked.
    velm::Settings::getInstance().set("showStory", false);
    show(2);
    EXPECT_EQ(services->startedLevels, std::vector<int>{30});
    EXPECT_EQ(app->mode(), "game");
}

TEST_F(ChapterIntroTest, AChapterOutsideTheListShowsNothingAndLogs) {
    // Chapter 9 lies past the four chapters. The mode still switches but builds no layers and
    // logs. When its timer runs out it logs again instead of starting a level.
    show(9);
    EXPECT_EQ(app->mode(), "chapterintro");
    EXPECT_TRUE(intro().container->layers.empty());
    EXPECT_TRUE(logHas("No chapter 9 to introduce"));
    run(3.5);
    EXPECT_TRUE(services->startedLevels.empty());
    EXPECT_TRUE(logHas("No chapter 9 to start"));
}

}  // namespace
