/*
 * Checks that starting every visual effect and then rebuilding or leaving the level frees all of
 * them. The fixture puts the world on the headless stage for each test, builds a level holding
 * every kind of effect, starts them all and advances time one frame at a time. One test compares
 * live display node and enter-frame listener counts across a thousand restarts. The other holds
 * weak pointers to the started effects and checks that they expire once the board leaves the
 * stage.
 */
#include <memory>
#include <string>
#include <vector>

#include "WorldTestSupport.h"
#include "effects/AscendEffect.h"
#include "effects/CloudEffectBottom.h"
#include "effects/FinalEffect.h"
#include "effects/OrbTransferEffect.h"
#include "platform/EventDispatcher.h"
#include "platform/Headless.h"
#include "platform/Sprite.h"

namespace world_test {
namespace {

// A level with every kind of effect in it: black clouds under their covers, exits, a light bomb,
// an orb carried, tiles crumbling, an ascent, an orb passing and the closing light.
class EffectsLifetime : public ClockedWorldTest {
  protected:
    void SetUp() override {
        ClockedWorldTest::SetUp();
        // Stage attachment here pairs with the removal in TearDown, and the second test's own
        // removal relies on the world being on the stage.
        headless().root().addChild(GameWorld::getInstance());
    }
    void TearDown() override {
        headless().root().removeChild(&world);
        ClockedWorldTest::TearDown();
    }

    void buildLevel() {
        buildRows({"q+C", "+++", "+B+P", "+++", "u+.....+E"},
                  {{"showBlackCloud", true}, {"blackCloudAnim", false}});
    }

    void startEveryEffect() {
        at(0, 1).startCrumbling();
        at(2, 3).startCrumbling();
        at(1, 2).lightBombExplode();
        player(0).acquirePellet();
        player(1).spriteGroup->addChild(velm::ParticleSystem::create<AscendEffect>(0, -194.4));
        player(2).spriteGroup->addChild(velm::ParticleSystem::create<OrbTransferEffect>(0, -54));
        world.triggerFinalEffect();
    }

    void frame() {
        // One frame is 17 clock milliseconds, then an enter-frame broadcast, then one world step,
        // so effects driven by the clock, by enter-frame listeners or by world steps all advance
        // once.
        platform::Clock::advance(17);
        platform::EventDispatcher::broadcastEnterFrame();
        steps(1);
    }

    int finalBursts() const {
        int n = 0;
        for (const auto& child : world.cloudEffectBottom->children())
            if (dynamic_cast<const FinalEffect*>(child.get())) ++n;
        return n;
    }
};

TEST_F(EffectsLifetime, RestartingAtOnceAThousandTimesKeepsNoEffectAlive) {
    buildLevel();
    startEveryEffect();
    frame();
    buildLevel();
    // The baseline is read after one full start, frame and rebuild cycle; each of the 1000 later
    // cycles must return to exactly these counts.
    const int nodes = platform::DisplayObject::liveCount();
    const int frameListeners = platform::EventDispatcher::enterFrameListenerCount();
    for (int restart = 0; restart < 1000; ++restart) {
        startEveryEffect();
        frame();
        buildLevel();
    }
    EXPECT_EQ(platform::DisplayObject::liveCount(), nodes);
    EXPECT_EQ(platform::EventDispatcher::enterFrameListenerCount(), frameListeners);
    EXPECT_EQ(finalBursts(), 0);
}

TEST_F(EffectsLifetime, EffectsOfALevelLeftMidFlightAreReleasedAndStop) {
    buildLevel();
    startEveryEffect();
    frame();
    std::vector<std::weak_ptr<platform::DisplayObject>> started;
    // Weak pointers to every child of the particle and exit layers, each character's sprite group
    // and the final bursts are collected without keeping any of them alive.
    for (const auto* layer : {&world.particlesGroup, &world.exitEffectGroup})
        for (const auto& child : (*layer)->children())
            started.push_back(child);
    for (int color = 0; color < 3; ++color)
        for (const auto& child : player(color).spriteGroup->children())
            started.push_back(child);
    for (const auto& child : world.cloudEffectBottom->children())
        if (dynamic_cast<const FinalEffect*>(child.get())) started.push_back(child);
    // More than ten collected nodes shows that startEveryEffect really filled these layers before
    // the check.
    ASSERT_GT(started.size(), 10u);

    // Leaving the screen takes the board off the stage; the next level is built on the same one.
    headless().root().removeChild(&world);
    buildLevel();
    // The index is printed so that a failing expectation names which collected node survived.
    for (std::size_t i = 0; i < started.size(); ++i)
        EXPECT_TRUE(started[i].expired()) << i;
    // Five more frames after the rebuild must not bring back a final burst from the abandoned
    // level.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(finalBursts(), 0);
}

}  // namespace
}  // namespace world_test
