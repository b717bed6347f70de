/*
 * Checks that each screen service role is installed on its own. A recorder installed only for
 * tooltip events receives the player switches, while trophies still reach the default log. The
 * board reads its GUI width and its level-select flag from whichever screen role is installed and
 * names the same owner.
 */
#include <algorithm>
#include <memory>

#include "WorldTestSupport.h"

namespace world_test {
namespace {

// Each role of the screens is installed on its own; the others keep answering with their defaults.
class ServicesByRole : public WorldTest {
  protected:
    void SetUp() override {
        WorldTest::SetUp();
        // This runs after the base setup, so whatever the base setup installed is undone before
        // the test body runs.
        RecordingServices::uninstall();
    }
};

TEST_F(ServicesByRole, TooltipEventsAloneGetTheSwitchesWhileTrophiesGoToTheDefault) {
    const auto tooltips = std::make_shared<RecordingServices>();
    TooltipEvents::install(tooltips);
    buildRows({"p1P1", "", "", "", "", "", ""});
    const int mark = logMark();
    // Five switches put five entries in the recorder, and the log shows the trophy exactly once.
    for (int i = 0; i < 5; ++i)
        world.switchPlayer();
    EXPECT_EQ(tooltips->switches.size(), 5u);
    EXPECT_TRUE(tooltips->trophies.empty());
    const auto lines = logSince(mark);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Trophy Event: SWITCH_PLAYERS_OFTEN"), 1);

    // Installing nullptr removes the recorder, so a sixth switch leaves its count at five.
    TooltipEvents::install(nullptr);
    world.switchPlayer();
    EXPECT_EQ(tooltips->switches.size(), 5u);
}

TEST_F(ServicesByRole, TheBoardAsksEachScreenRoleWhetherItsOwnerIsThatScreen) {
    const auto levelScreen = std::make_shared<RecordingServices>();
    levelScreen->levelScreenOwner = &owner;
    const auto levelSelect = std::make_shared<RecordingServices>();
    levelSelect->selectOwner = &owner;
    struct Case {
        bool screenInstalled;
        bool selectInstalled;
        int guiWidth;
        bool isLevelSelect;
    };
    // With no level screen role the width is 130, and a level screen naming the owner gives 270.
    // Only the select role makes isLevelSelect true.
    for (const Case& c : {Case{false, false, 130, false}, Case{true, false, 270, false},
                          Case{false, true, 130, true}}) {
        LevelScreenServices::install(c.screenInstalled ? levelScreen : nullptr);
        LevelSelectServices::install(c.selectInstalled ? levelSelect : nullptr);
        world.setOwner(&owner);
        EXPECT_EQ(world.GAMEGUIWIDTH, c.guiWidth) << c.screenInstalled << c.selectInstalled;
        EXPECT_EQ(world.isLevelSelect(), c.isLevelSelect) << c.screenInstalled << c.selectInstalled;
    }
}

}  // namespace
}  // namespace world_test
