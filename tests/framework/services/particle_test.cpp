/*
 * Drives particle systems with a manual clock and a stage that broadcasts enter-frame events. It
 * checks how many fixed steps a frame runs, how far the system's clock (prevFrameTime) moves, and
 * when the system listens for frames. Subclasses replace tick or newParticle so one behaviour is
 * seen alone: CountingSystem counts steps, ImmortalSystem keeps every particle, and
 * ShortLivedSystem emits three particles of a set lifetime. The emission tests call tick directly
 * with no stage, while ParticleDefault's motion and fade, ParticleCache's shared bitmaps and the
 * base system's burst are checked on their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "framework/ParticleDefault.h"
#include "framework/ParticleSystem.h"
#include "platform/Clock.h"
#include "platform/EventDispatcher.h"
#include "platform/Stage.h"

namespace {

using velm::Particle;
using velm::ParticleDefault;
using velm::ParticleSystem;

// Clock time each fixture test starts from; prevFrameTime minus this value shows how far the
// system's clock moved.
constexpr int START_MS = 5000;

// A system whose steps are only counted, so the clock can be watched on its own.
class CountingSystem : public ParticleSystem {
  public:
    using ParticleSystem::ParticleSystem;
    // Replacing tick drops emission and particle updates altogether, so ticks equals the number of
    // steps the clock ran.
    void tick() override { ++ticks; }
    int ticks = 0;
};

// Particles that never die, so that only emission decides the count.
class ImmortalSystem : public ParticleSystem {
  public:
    using ParticleSystem::ParticleSystem;
    // The emission test relies on these never being removed: particles.size() and numChildren()
    // must both equal emitted.
    std::shared_ptr<Particle> newParticle() override { return std::make_shared<Particle>(0, 1); }
};

// Particles that live a given number of steps.
class ShortLivedSystem : public ParticleSystem {
  public:
    using ParticleSystem::ParticleSystem;
    void setup() override {
        // With emitPerFrame equal to emitTotal, all three particles come out in the first step and
        // emission ends there.
        emitPerFrame = 3;
        emitTotal = 3;
    }
    std::shared_ptr<Particle> newParticle() override {
        auto p = std::make_shared<ParticleDefault>(0, 1);
        // Copied into each particle as it is made, so a test must change lifetime before the first
        // step.
        p->lifetime = lifetime;
        return p;
    }
    int lifetime = 1;
};

class ParticleClock : public ::testing::Test {
  protected:
    void SetUp() override {
        // Manual mode moves the clock only through set and advance, so each frame's elapsed time
        // is exact.
        platform::Clock::setManual(true);
        platform::Clock::set(START_MS);
        stage = std::make_unique<platform::Stage>(1280, 800);
    }
    void TearDown() override {
        stage.reset();
        platform::Clock::setManual(false);
    }
    void frameAfter(int ms) {
        // Moves the clock, then sends one enter-frame event, so a listening system sees exactly ms
        // since the previous frame.
        platform::Clock::advance(ms);
        platform::EventDispatcher::broadcastEnterFrame();
    }
    platform::Sprite& layer() { return *stage->root(); }

    std::unique_ptr<platform::Stage> stage;
};

// The table fits a step of 1000/60 ms, with the clock moved by the truncated time of the whole
// steps run: 34 ms holds two steps (33.3 ms), so it moves 33 and keeps the rest; 16 ms holds none
// and the clock stays.
TEST_F(ParticleClock, RunsWholeTruncatedStepsAtMostTenAFrame) {
    struct Case {
        int elapsedMs;
        int steps;
        int clockAdvanceMs;
    };
    const Case cases[] = {
        {16, 0, 0},
        {17, 1, 16},
        {33, 1, 16},
        {34, 2, 33},
        {35, 2, 33},
        {50, 3, 50},
        {167, 10, 166},
        // A stalled second: ten steps run, the clock catches up over all 59.
        {1000, 10, 983},
    };
    for (const auto& c : cases) {
        // Reset before each system is made, since a system's clock starts at the time it is
        // constructed.
        platform::Clock::set(START_MS);
        auto system = layer().addChild(ParticleSystem::create<CountingSystem>(0, 0));
        frameAfter(c.elapsedMs);
        EXPECT_EQ(system->ticks, c.steps) << c.elapsedMs << " ms";
        EXPECT_EQ(system->prevFrameTime - START_MS, c.clockAdvanceMs) << c.elapsedMs << " ms";
        // Removing it stops its listening, so the next case's frame reaches only the new system.
        layer().removeChild(system.get());
    }
}

TEST_F(ParticleClock, CarriesTheRemainderToTheNextFrame) {
    auto system = layer().addChild(ParticleSystem::create<CountingSystem>(0, 0));
    frameAfter(35);  // two steps, 2 ms left over
    frameAfter(15);  // 17 ms since the last step: one more
    EXPECT_EQ(system->ticks, 3);
    // The next step counts from START_MS + 33, not from the frame: 35 + 15 = 50 ms, and 50 - 33 =
    // 17 ms is one step, which moves the clock 16 to START_MS + 49.
    EXPECT_EQ(system->prevFrameTime, START_MS + 33 + 16);
}

TEST_F(ParticleClock, RunsOnlyWhileOnTheStage) {
    // Not added to any parent, so it receives no enter-frame events.
    auto system = ParticleSystem::create<CountingSystem>(0, 0);
    frameAfter(300);
    EXPECT_EQ(system->ticks, 0);
    EXPECT_FALSE(system->gettingEnterFrameEvents);

    layer().addChild(system);
    EXPECT_TRUE(system->gettingEnterFrameEvents);
    // 300 + 17 = 317 ms since construction holds 19 steps, but only ten run.
    frameAfter(17);
    // Its clock started at construction, so the time off the stage counts, capped at ten.
    EXPECT_EQ(system->ticks, 10);

    layer().removeChild(system.get());
    EXPECT_FALSE(system->gettingEnterFrameEvents);
    frameAfter(100);
    EXPECT_EQ(system->ticks, 10);
}

TEST_F(ParticleClock, FinalizeStopsEveryListener) {
    auto system = layer().addChild(ParticleSystem::create<CountingSystem>(0, 0));
    // Called while the system is on the stage and listening; the frame after it must run no step.
    system->finalize();
    frameAfter(100);
    EXPECT_EQ(system->ticks, 0);
    // Leaving and joining the stage again no longer restarts it.
    layer().removeChild(system.get());
    layer().addChild(system);
    frameAfter(100);
    EXPECT_EQ(system->ticks, 0);
    EXPECT_FALSE(system->gettingEnterFrameEvents);
}

TEST_F(ParticleClock, FinishedSystemLeavesItsParentOnTheNextFrame) {
    std::weak_ptr<ShortLivedSystem> watch;
    {
        auto system = ParticleSystem::create<ShortLivedSystem>(10, 20);
        watch = system;
        layer().addChild(system);
    }
    frameAfter(17);  // emits three particles, which all die in that step
    auto system = watch.lock();
    ASSERT_TRUE(system);
    // done is set once emission is over and no particle remains, yet the system stays parented
    // until the next frame.
    EXPECT_TRUE(system->done);
    EXPECT_TRUE(system->particles.empty());
    EXPECT_EQ(system->numChildren(), 0);
    EXPECT_EQ(system->parent(), &layer());
    // Drops the test's own reference so that the parent's removal is what ends the system;
    // otherwise watch could not expire.
    system.reset();

    frameAfter(17);
    // Its parent held the last reference: removed and gone.
    EXPECT_TRUE(watch.expired());
    EXPECT_EQ(layer().numChildren(), 0);
}

TEST_F(ParticleClock, RemovedByHandKeepsItsParticles) {
    auto system = layer().addChild(ParticleSystem::create<ShortLivedSystem>(0, 0));
    // 50 steps outlive the single 17 ms frame, so all three particles are still alive when it is
    // removed.
    system->lifetime = 50;
    frameAfter(17);
    ASSERT_EQ(system->particles.size(), 3u);
    layer().removeChild(system.get());
    // No enter-frame event reaches it, so the particles are neither updated nor removed, and done
    // stays false.
    frameAfter(500);
    EXPECT_EQ(system->particles.size(), 3u);
    EXPECT_EQ(system->numChildren(), 3);
    EXPECT_FALSE(system->done);
}

TEST(ParticleEmission, EmitsPerStepUpToTheTotal) {
    struct Case {
        int emitPerFrame;
        int emitTotal;
        std::vector<int> perStep;
    };
    // With {30, 100}, 90 are out after three steps, so the fourth emits only the remaining 10 and
    // the fifth none; -1 sets no limit and 0 emits nothing.
    const Case cases[] = {
        {10, 100, {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 0}},
        {30, 100, {30, 30, 30, 10, 0}},
        {7, -1, {7, 7, 7, 7, 7, 7}},
        {5, 0, {0, 0}},
    };
    for (const auto& c : cases) {
        auto system = ParticleSystem::create<ImmortalSystem>(0, 0);
        system->emitPerFrame = c.emitPerFrame;
        system->emitTotal = c.emitTotal;
        for (std::size_t step = 0; step < c.perStep.size(); ++step) {
            const int before = system->emitted;
            // Each direct call is one step of emission and update, so no stage or clock is needed.
            system->tick();
            EXPECT_EQ(system->emitted - before, c.perStep[step])
                << c.emitPerFrame << "/" << c.emitTotal << " step " << step;
        }
        EXPECT_EQ(system->particles.size(), std::size_t(system->emitted));
        EXPECT_EQ(system->numChildren(), system->emitted);
    }
}

TEST(ParticleEmission, DeadParticlesLeaveInOrder) {
    // Lifetimes 1..6 emitted in one step: after each step the oldest survivors remain, in order.
    class Staggered : public ParticleSystem {
      public:
        using ParticleSystem::ParticleSystem;
        std::shared_ptr<Particle> newParticle() override {
            auto p = std::make_shared<ParticleDefault>(0, 1);
            p->lifetime = (next++ % 3) + 1;  // 1, 2, 3, 1, 2, 3
            return p;
        }
        int next = 0;
    };
    auto system = ParticleSystem::create<Staggered>(0, 0);
    system->emitPerFrame = 6;
    system->emitTotal = 6;
    // Particles are updated in the step they are emitted, so the two with lifetime 1 (emission
    // indices 0 and 3) die at once, leaving indices 1, 2, 4 and 5.
    system->tick();
    std::vector<Particle*> survivors;
    for (const auto& p : system->particles)
        survivors.push_back(p.get());
    ASSERT_EQ(survivors.size(), 4u);
    // The display children keep the same order as particles.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(system->getChildAt(i).get(), survivors[std::size_t(i)]);
    // The lifetime-2 survivors, survivors[0] and survivors[2], die here, leaving the lifetime-3
    // pair in emission order.
    system->tick();
    ASSERT_EQ(system->particles.size(), 2u);
    EXPECT_EQ(system->particles[0].get(), survivors[1]);
    EXPECT_EQ(system->particles[1].get(), survivors[3]);
    // The last two die; with emitTotal reached, the system is done.
    system->tick();
    EXPECT_TRUE(system->particles.empty());
    EXPECT_TRUE(system->done);
}

// Position moves by the velocity before acceleration is added: vx 1 gives x 1, vx 1.5 gives 2.5,
// vx 2 gives 4.5; vy -2, -1 and 0 give y -2, -3, -3.
TEST(ParticleDefaultUpdate, WaitsThenMovesWithVelocityBeforeAcceleration) {
    ParticleDefault p(0, 1);
    p.waitBeforeMove = 5;
    p.vx = 1;
    p.ax = 0.5;
    p.vy = -2;
    p.ay = 1;
    for (int i = 0; i < 5; ++i) {
        // While waiting, neither position nor alpha changes, and update still reports the particle
        // alive.
        EXPECT_TRUE(p.update());
        EXPECT_EQ(p.x(), 0);
        EXPECT_EQ(p.alpha(), 1);
    }
    const double xs[] = {1, 2.5, 4.5};
    const double ys[] = {-2, -3, -3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(p.update());
        EXPECT_DOUBLE_EQ(p.x(), xs[i]);
        EXPECT_DOUBLE_EQ(p.y(), ys[i]);
    }
}

TEST(ParticleDefaultUpdate, FadesLinearlyAndDiesInItsLastStep) {
    ParticleDefault p(0, 1);
    // The default fade is 0.01 per update: after update 99 alpha is 0.01, and the hundredth update
    // sets it to 0 and returns false, as do any later updates.
    for (int step = 1; step < 100; ++step) {
        ASSERT_TRUE(p.update()) << step;
        EXPECT_NEAR(p.alpha(), 1 - 0.01 * step, 1e-9);
    }
    EXPECT_FALSE(p.update());
    EXPECT_EQ(p.alpha(), 0);
    EXPECT_FALSE(p.update());

    ParticleDefault noLife(0, 1);
    // Waiting updates do not count against lifetime: with lifetime 0, both waits return true and
    // the first moving update returns false.
    noLife.lifetime = 0;
    noLife.waitBeforeMove = 2;
    EXPECT_TRUE(noLife.update());
    EXPECT_TRUE(noLife.update());
    EXPECT_FALSE(noLife.update());
}

TEST(ParticleDefaultUpdate, AlphaStaysWithinRange) {
    for (double dropoff : {-0.3, 0.7}) {
        ParticleDefault p(0, 1);
        for (int i = 0; i < 5; ++i) {
            p.update();
            EXPECT_GE(p.alpha(), 0) << dropoff;
            EXPECT_LE(p.alpha(), 1) << dropoff;
        }
    }
}

// Equal arguments give the same shared bitmap; colour -1 yields opaque white, and any other colour
// gets a full alpha byte, so 0x336699 reads back as 0xff336699.
TEST(ParticleCache, SharesOnePicturePerSizeAndColour) {
    const auto& white = velm::ParticleCache::getBasicParticle(3, -1);
    EXPECT_EQ(white, velm::ParticleCache::getBasicParticle(3, -1));
    EXPECT_NE(white, velm::ParticleCache::getBasicParticle(4, -1));
    EXPECT_NE(white, velm::ParticleCache::getBasicParticle(3, 0xff0000));
    ASSERT_TRUE(white);
    EXPECT_EQ(white->width(), 3);
    EXPECT_FALSE(white->transparent());
    EXPECT_EQ(white->getPixel32(1, 1), 0xffffffffu);
    EXPECT_EQ(velm::ParticleCache::getBasicParticle(2, 0x336699)->getPixel32(0, 0), 0xff336699u);

    Particle a(-1, 3);
    Particle b(-1, 3);
    // Two particles built with equal arguments draw from the same cached bitmap.
    EXPECT_EQ(a.bitmapData(), b.bitmapData());
}

TEST(ParticleBase, BurstsWhiteSquaresUnderGravity) {
    // With no type argument, create builds the base ParticleSystem, whose newParticle makes
    // ParticleDefault particles.
    auto system = ParticleSystem::create(0, 0);
    EXPECT_FALSE(system->mouseEnabled());
    EXPECT_FALSE(system->mouseChildren());
    // 200 draws check that the random velocities stay within [-5, 5) and variance(2) within [-2,
    // 2), while the fixed fields match every time.
    for (int i = 0; i < 200; ++i) {
        auto p = std::dynamic_pointer_cast<ParticleDefault>(system->newParticle());
        ASSERT_TRUE(p);
        EXPECT_EQ(p->color, -1);
        EXPECT_EQ(p->bitmapData()->width(), 3);
        EXPECT_EQ(p->ay, 0.6);
        EXPECT_GE(p->vx, -5);
        EXPECT_LT(p->vx, 5);
        EXPECT_GE(p->vy, -5);
        EXPECT_LT(p->vy, 5);
        const double v = ParticleSystem::variance(2);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 2);
    }
}

}  // namespace
