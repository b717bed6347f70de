#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "LevelScreenFixture.h"
#include "screens/ModeKarma.h"
#include "screens/ModeSelectLevel.h"
#include "widgets/StarsMeter.h"

namespace {

// Two bonus levels in a row: the first solved for three stars, the second ("Soko Belle") never
// solved and starting a single breakable tile away from its best result.
constexpr int SOLVED = 79;
constexpr int NEXT = 80;
constexpr int FIRST_BONUS = 75;
constexpr int SECONDS = 60;

class LevelStars : public LevelScreenFixture {
  protected:
    // Both levels open, neither solved.
    void freshProgress() {
        app->resetLevelProgress();
        ModeKarma::getInstance()->karma["kp"] =
            (NEXT - FIRST_BONUS + 1) * ModeSelectLevel::KARMA_PER_BONUS_LEVEL;
    }
    // The drawn meter, star by star: a grid of points over each star's slot.
    using Picture = std::array<std::vector<uint32_t>, StarsMeter::STAR_COUNT>;
    Picture meterPixels() {
        harness.render();
        Picture picture;
        for (std::size_t star = 0; star < picture.size(); ++star) {
            const platform::Point centre =
                game().guiGroup->localToGlobal({40.0 + 50.0 * static_cast<double>(star), 420});
            for (int dy = -15; dy <= 15; dy += 5)
                for (int dx = -15; dx <= 15; dx += 5)
                    picture[star].push_back(harness.pixel(static_cast<int>(centre.x) + dx,
                                                          static_cast<int>(centre.y) + dy));
        }
        return picture;
    }
    // How many points of one star's slot differ between two pictures.
    static int differing(const Picture& shown, const Picture& wanted, std::size_t star) {
        int count = 0;
        for (std::size_t i = 0; i < shown[star].size(); ++i)
            count += shown[star][i] != wanted[star].at(i);
        return count;
    }
    static int differing(const Picture& shown, const Picture& wanted) {
        int count = 0;
        for (std::size_t star = 0; star < shown.size(); ++star)
            count += differing(shown, wanted, star);
        return count;
    }
    // Plays the first level to its three stars; the countdown to the next has begun.
    void solveFirst() {
        startLevel(SOLVED);
        playSolution(SOLVED);
        ASSERT_TRUE(world().levelIsComplete);
        ASSERT_EQ(app->getLevelStatus(SOLVED), 3);
    }
    // Steps until the countdown of the solved level has handed over.
    void runOutCountdown() {
        step(world().levelCompleteDelay);
        ASSERT_EQ(app->mode(), "game");
        ASSERT_EQ(game().currentLevel, NEXT);
    }
};

// However the next level is reached after a solve, its meter shows its own stars: none earned,
// the ones its board has reached faint, and so it stays long after the solved level's stars
// have flown.
TEST_F(LevelStars, ALevelReachedAfterASolveShowsItsOwnStars) {
    setStories(false);
    freshProgress();
    // The level as it starts from the menu.
    startLevel(NEXT);
    step(5 * SECONDS);
    const Picture at5 = meterPixels();
    step(3 * SECONDS);
    const Picture at8 = meterPixels();
    ASSERT_EQ(game().starsMeter->status, 0);
    // Its board has reached two stars, drawn faint; the third slot shows the frame beneath.
    game().starsMeter->setVisible(false);
    const Picture bare = meterPixels();
    game().starsMeter->setVisible(true);
    EXPECT_GT(differing(at8, bare, 0), 10);
    EXPECT_GT(differing(at8, bare, 1), 10);
    EXPECT_EQ(differing(at8, bare, 2), 0);
    app->setMode("menu");

    struct Way {
        const char* name;
        std::function<void()> reach;
    };
    const Way ways[] = {
        {"the countdown after the solve", [this] { runOutCountdown(); }},
        {"the level select, left while the stars fly",
         [this] {
             step(world().levelCompleteDelay - ModeGame::STARS_END_COUNT + 10);
             tap(KEY_ESCAPE);
             ASSERT_EQ(app->mode(), "menu");
             ModeSelectLevel::start(ModeSelectLevel::BONUS_CHAPTER);
             step(10);
             ASSERT_EQ(ModeSelectLevel::getInstance()->selectedLevel(), SOLVED);
             tap(KEY_RIGHT);
             step(30);
             tap(KEY_ENTER);
             step(2);
             ASSERT_EQ(app->mode(), "game");
             ASSERT_EQ(game().currentLevel, NEXT);
         }},
        {"restart",
         [this] {
             runOutCountdown();
             step(SECONDS);
             tap(KEY_R);
             tap(KEY_ENTER);
         }},
        {"undo past the start",
         [this] {
             runOutCountdown();
             step(SECONDS);
             tap(KEY_U);
         }},
    };
    for (const Way& way : ways) {
        freshProgress();
        solveFirst();
        way.reach();
        step(5 * SECONDS);
        EXPECT_EQ(differing(meterPixels(), at5), 0) << way.name << ", 5 s in";
        step(3 * SECONDS);
        EXPECT_EQ(differing(meterPixels(), at8), 0) << way.name << ", 8 s in";
        EXPECT_EQ(game().starsMeter->status, 0) << way.name;
        EXPECT_EQ(app->getLevelStatus(NEXT), 0) << way.name;
        app->setMode("menu");
    }
}

}  // namespace
