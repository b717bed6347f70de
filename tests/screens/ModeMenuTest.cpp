#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ScreensFixture.h"
#include "app/GameScreens.h"
#include "app/WrenfoldApp.h"
#include "framework/Audio.h"
#include "platform/TextField.h"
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
        if (c.on) {
            EXPECT_NEAR(audio().musicVolume(), c.music, 1e-12) << c.step;
            EXPECT_NEAR(audio().sfxVolume(), c.sfx, 1e-12) << c.step;
        }
    }
    EXPECT_TRUE(logHas("Menu: music volume step 7 is not 0 to 3; using 3"));
    EXPECT_TRUE(logHas("Menu: sound volume step -2 is not 0 to 3; using 0"));
}

TEST_F(ModeMenuTest, TheUpdateNoticeShowsTheVersionChecksText) {
    GameScreens::install(nullptr);
    auto app = std::make_shared<WrenfoldApp>();
    menu().updateCheckTooltipChanged();
    EXPECT_FALSE(menu().updateNotice());

    app->updateCheckText = "A new Wrenfold is out";
    app->updateCheckUrl = "https://wrenfold.example/get";
    menu().updateCheckTooltipChanged();
    const auto first = menu().updateNotice();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->parent(), &menu());
    EXPECT_EQ(first->text(), "A new Wrenfold is out");
    EXPECT_EQ(first->x(), ModeMenu::UPDATE_NOTICE_X);
    EXPECT_EQ(first->y(), ModeMenu::UPDATE_NOTICE_Y);
    EXPECT_EQ(first->defaultTextFormat().color, 0xffff00u);

    app->updateCheckText = "Another one";
    menu().updateCheckTooltipChanged();
    ASSERT_TRUE(menu().updateNotice());
    EXPECT_EQ(menu().updateNotice()->text(), "Another one");
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(menu().numChildren(), 1);

    // An empty answer leaves the notice shown.
    app->updateCheckText.clear();
    menu().updateCheckTooltipChanged();
    EXPECT_EQ(menu().updateNotice()->text(), "Another one");
    menu().removeChildren();
}

}  // namespace
