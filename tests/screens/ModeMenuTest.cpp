/*
 * Sets the music and sound volume steps through the menu, then checks what the settings store and
 * what the audio singleton applies, including out-of-range steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ScreensFixture.h"
#include "framework/Audio.h"
#include "screens/ModeMenu.h"

namespace {

class ModeMenuTest : public ScreensFixture {
  protected:
    ModeMenu& menu() { return *ModeMenu::getInstance(); }
    static velm::Audio& audio() { return velm::Audio::getInstance(); }
};

TEST_F(ModeMenuTest, VolumeStepsAreStoredAndApplied) {
    const struct {
        int step;
        int stored;
        bool on;
        double music;
        double sfx;
    } cases[] = {
        {3, 3, true, 1.0, 1.0},
        {2, 2, true, 1 / 2.2, 1 / 2.5},
        {1, 1, true, 1 / (2.2 * 2.2), 1 / (2.5 * 2.5)},
        {0, 0, false, -1, -1},
        {7, 3, true, 1.0, 1.0},
        {-2, 0, false, -1, -1},
    };
    for (const auto& c : cases) {
        menu().setMusicVolume(c.step);
        menu().setSfxVolume(c.step);
        EXPECT_EQ(settings().getInt("musicVolume", -1), c.stored) << c.step;
        EXPECT_EQ(settings().getInt("sfxVolume", -1), c.stored) << c.step;
        EXPECT_EQ(audio().musicOn(), c.on) << c.step;
        EXPECT_EQ(audio().sfxOn(), c.on) << c.step;
        EXPECT_EQ(settings().getBool("music", !c.on), c.on) << c.step;
        // The volume levels are checked only while sound is on.
        if (c.on) {
            EXPECT_NEAR(audio().musicVolume(), c.music, 1e-12) << c.step;
            EXPECT_NEAR(audio().sfxVolume(), c.sfx, 1e-12) << c.step;
        }
    }
    EXPECT_TRUE(logHas("Menu: music volume step 7 is not 0 to 3; using 3"));
    EXPECT_TRUE(logHas("Menu: sound volume step -2 is not 0 to 3; using 0"));
}

}  // namespace
