/*
 * Tests HeadlessDriver, which runs the world without a screen. It covers the settle check and its
 * reason string, the failure when a board never settles, state capture and restore around moves,
 * and that ten thousand moves with restores leak no display node or tween. The settling tests use
 * the WorldTest fixture directly, while the driver tests build a level from a LevelRecord and play
 * BoardMove values through the driver.
 */
#include <functional>
#include <random>

#include "WorldTestSupport.h"
#include "platform/DisplayObjectContainer.h"
#include "world/HeadlessDriver.h"

namespace world_test {
namespace {

class Settling : public WorldTest {};

TEST_F(Settling, TheBoardIsSettledOnlyOnceNothingIsLeftGoing) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        LevelRecord fields;
        std::function<void()> start;
        std::string reason;
    };
    std::vector<std::string> finalRows = emptyRows();
    finalRows[0] = "pC";
    finalRows[3] = ".....t";
    // Each case starts from a settled board and starts one thing that keeps it going. unsettledBy
    // must then name that thing with its coordinates, for example "a tile crumbling at (0, 0)"
    // after walking off the tile at column 0.
    const std::vector<Case> cases{
        {"a step under way",
         {"p1"},
         {},
         [this] {
             input.generateDirectionTap(1, 0);
             steps(1);
         },
         "an action going on"},
        {"the tile left behind crumbling",
         {"p1"},
         {},
         [this] { walk(1, 0); },
         "a tile crumbling at (0, 0)"},
        {"a cloud popping",
         {"p", ".C"},
         {},
         [this] { at(1, 1).showCloudPopAnim(); },
         "a cloud popping at (1, 1)"},
        {"Vuzeve fading",
         {"p....t"},
         {},
         [this] { player(2).fade(); },
         "a character fading at (5, 0)"},
        {"the final level's timer", finalRows,
         LevelRecord{{"finalLevel", true}, {"blackCloudAnim", false}},
         [this] { world.vuzeveArrived(5, 3); }, "the final level's timer running"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buildRows(c.rows, c.fields);
        // Every case must begin settled, or the reason checked below could come from the build
        // itself.
        ASSERT_TRUE(HeadlessDriver::isSettled(world));
        c.start();
        EXPECT_EQ(HeadlessDriver::unsettledBy(world), c.reason);
        EXPECT_FALSE(HeadlessDriver::isSettled(world));
        // settle returns how many world steps it ran, which is more than zero here.
        EXPECT_GT(HeadlessDriver::settle(world), 0);
        EXPECT_TRUE(HeadlessDriver::isSettled(world)) << HeadlessDriver::unsettledBy(world);
    }
    // The final level is settled once the cloud popped by the timer has become a tile.
    EXPECT_EQ(at(1, 0).type, SquareType::TILE);
    EXPECT_FALSE(player(2).active);
}

TEST_F(Settling, ABoardThatNeverSettlesFailsLoudlyWithWhatIsStillGoing) {
    buildRows({"p1"});
    // An action counted with no end keeps the board from settling.
    world.actionsGoingOn(1);
    try {
        HeadlessDriver::settle(world);
        ADD_FAILURE() << "settled with an action that never ends";
    } catch (const HeadlessDriver::NotSettled& fault) {
        // The message gives the 1000-step limit followed by the current reason.
        EXPECT_STREQ(fault.what(),
                     "the board did not settle within 1000 world steps: an action going on");
    }
    // Balances the +1 so that the world's action count is back where it started.
    world.actionsGoingOn(-1);
}

// Vud's solving push sends the block over the cloud into the hole at (3, 0). Explored and undone,
// nothing of it stays: in Vuzeve's float mode he may then walk into that hole himself.
TEST(HeadlessDriverState, AnExploredSolveLeavesNoBlockOnItsWayWhenUndone) {
    HeadlessDriver driver;
    driver.build(LevelRecord{{"board", {"peC", "####"}}, {"crystals", {{1, 0}}}, {"special", 6}});
    // A state is a value: after restore it compares equal and hashes equally.
    const BoardState start = driver.state();
    ASSERT_TRUE(driver.play({0, 1, 0, false}));
    EXPECT_EQ(driver.outcome(), (BoardOutcome{1, 2, true}));
    EXPECT_NE(driver.state(), start);
    driver.restore(start);
    EXPECT_EQ(driver.state(), start);
    EXPECT_EQ(driver.state().hash(), start.hash());
    EXPECT_EQ(driver.outcome(), (BoardOutcome{1, 0, false}));
    // This path ends on (3, 0), which it reaches only when the restore left nothing of the
    // explored push.
    const BoardMove path[] = {
        {0, 0, 1, false}, {0, 1, 0, false}, {0, 1, 0, false}, {0, 1, 0, false}, {0, 0, -1, false}};
    for (const BoardMove& move : path)
        ASSERT_TRUE(driver.play(move));
    const BoardState::EntityState vud = driver.state().entities()[0];
    EXPECT_EQ((std::array{vud.x, vud.y}), (std::array{3, 0}));
}

// Every display node under the board.
int countNodes(const platform::DisplayObjectContainer& container) {
    // Counts each child and, for containers, all of their descendants, so nodes nested at any
    // depth are included.
    int count = 0;
    for (int i = 0; i < container.numChildren(); ++i) {
        ++count;
        if (const auto* inner = dynamic_cast<const platform::DisplayObjectContainer*>(
                container.getChildAt(i).get()))
            count += countNodes(*inner);
    }
    return count;
}

// Orbs changing hands, a light bomb popping a cloud, blocks and tiles crumbling everywhere.
LevelRecord busyBoard() {
    LevelRecord level{{"board", {"p1+1+e", "+1.2+E", "P+B+C+", ".+..+x", "t+++++"}}};
    level["powerPellets"] = nlohmann::json::parse("[[1,0],[3,1],[1,4]]");
    level["crystals"] = nlohmann::json::parse("[[3,0],[4,3,true]]");
    return level;
}

TEST(HeadlessDriverLeaks, TenThousandMovesPlayedAndUndoneLeaveNoNodeOrTweenBehind) {
    HeadlessDriver driver;
    driver.build(busyBoard());
    const BoardState start = driver.state();
    const int nodes = countNodes(driver.world());
    const int tweens = platform::Tween::activeCount();
    // The fixed seed 5 keeps the move sequence the same on every run.
    std::mt19937 random(5);
    int played = 0;
    int restores = 0;
    while (played < 10'000) {
        const int character = static_cast<int>(random() % 3);
        const int direction = static_cast<int>(random() % 4);
        // Directions 0 to 3 map to up (0, -1), right (1, 0), down (0, 1) and left (-1, 0). The orb
        // flag is set only for a character carrying an orb, and then half the time.
        const BoardMove move{character,
                             direction == 1   ? 1
                             : direction == 3 ? -1
                                              : 0,
                             direction == 0   ? -1
                             : direction == 2 ? 1
                                              : 0,
                             driver.carriesOrb(character) && random() % 2 == 0};
        // Moves the driver refuses do not count toward played.
        if (!driver.play(move)) continue;
        // Restoring every 12 played moves alone gives 10000 / 12 = 833 restores, so more than 800
        // are expected; a solved board restores early as well.
        if (++played % 12 == 0 || driver.outcome().solved) {
            driver.restore(start);
            ++restores;
        }
    }
    driver.restore(start);
    EXPECT_EQ(driver.state(), start);
    EXPECT_EQ(countNodes(driver.world()), nodes);
    EXPECT_EQ(platform::Tween::activeCount(), tweens);
    EXPECT_GT(restores, 800);
}

}  // namespace
}  // namespace world_test
