/*
 * Starts the game through GameFixture and checks what holds right after startup: the logo screen,
 * every mode reachable by name, the level list, the language switch, the default volumes, karma
 * and trophies earned from level statuses, and a successful exit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GameFixture.h"
#include "app/AssetManifest.h"
#include "app/GameScreens.h"
#include "app/WrenfoldApp.h"
#include "framework/Audio.h"
#include "framework/Log.h"
#include "framework/Settings.h"
#include "framework/Text.h"
#include "platform/Headless.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"
#include "platform/System.h"
#include "screens/InstallGameScreens.h"
#include "screens/ModeKarma.h"

namespace {

using GameStart = GameFixture;

TEST_F(GameStart, ReachesTheLogoWithEveryScreenLevelAndLanguage) {
    EXPECT_EQ(app->mode(), "logo");
    harness.frames(10);
    EXPECT_EQ(app->mode(), "logo");
    EXPECT_GT(app->tickNumber(), 0);
    for (const char* name :
         {"game", "menu", "select", "karma", "credits", "chapterintro", "loading", "logo"}) {
        // setMode returns the name of the mode it switched to, and each listed name comes back
        // unchanged.
        EXPECT_EQ(app->setMode(name), name);
    }
    ASSERT_TRUE(app->levels);
    EXPECT_EQ(app->levels->numberOfLevels(), 93);
    EXPECT_EQ(app->levels->chapterLength(3), 18);
    velm::Text& text = velm::Text::getInstance();
    EXPECT_EQ(*text.language, "English");
    app->switchLanguage();
    EXPECT_EQ(*text.language, "Nederlands");
    EXPECT_EQ(velm::Text::T("Play game"), "Spelen");
    // Text is a single shared instance, so English is set back for later tests.
    text.setLanguage("English");
}

TEST_F(GameStart, DefaultVolumesAreApplied) {
    velm::Settings& settings = velm::Settings::getInstance();
    EXPECT_EQ(settings.getInt("musicVolume", -1), 2);
    EXPECT_EQ(settings.getInt("sfxVolume", -1), 3);
    velm::Audio& audio = velm::Audio::getInstance();
    EXPECT_TRUE(audio.musicOn());
    EXPECT_TRUE(audio.sfxOn());
    // Music at level 2 of 3 gives 2.2²/2.2³ = 1/2.2, about 0.4545, while sfx at level 3 gives 1.0.
    EXPECT_NEAR(audio.musicVolume(), std::pow(2.2, 2) / std::pow(2.2, 3), 1e-12);
    EXPECT_NEAR(audio.sfxVolume(), 1.0, 1e-12);
}

TEST_F(GameStart, SolvingLevelsEarnsKarmaAndTheCompletionTrophies) {
    ModeKarma& karma = *ModeKarma::getInstance();
    app->setLevelStatus(0, 2);
    EXPECT_EQ(karma.karma["kp"], 2);
    for (int level = 0; level < 93; ++level)
        app->setLevelStatus(level, 3);
    EXPECT_TRUE(karma.hasTrophy("COMPLETE_GAME"));
    EXPECT_TRUE(karma.hasTrophy("ALL_LEVELS_SILVER"));
    EXPECT_TRUE(karma.hasTrophy("ALL_LEVELS_GOLD"));
    // All 93 levels at 3 stars make 279 points, plus three insight awards. Level 0's earlier 2
    // stars are replaced by its 3, not added to them. The stored "karma" setting equals the
    // in-memory value.
    EXPECT_EQ(karma.karma["kp"], 93 * 3 + 3 * ModeKarma::KP_PER_INSIGHT);
    EXPECT_EQ(velm::Settings::getInstance().get("karma", nullptr), karma.karma);
}

TEST_F(GameStart, ExitingEndsTheProgramWithSuccess) {
    app->exitGame();
    EXPECT_TRUE(platform::exitRequested());
    EXPECT_EQ(platform::exitStatus(), 0);
}

}  // namespace
