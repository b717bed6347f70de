/*
 * Checks VuzeveBeyondEffectNew, a particle system of DriftingCloud particles. The small ring is
 * whole with 12 clouds after its first tick and the big ring with 28. Clouds stay within fixed
 * bounds over 2000 steps, and the effect never finishes. Every cloud parameter is drawn, in a
 * fixed order, from a generator replayed with seed 4. Two effects built alike reach identical
 * transforms. An effect stripped of its pictures logs once and leaves the stage.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include "EffectsFixture.h"
#include "effects/DriftingCloud.h"
#include "effects/VuzeveBeyondEffectNew.h"
#include "framework/Random.h"

namespace {

using VuzeveCloud = EffectsFixture;

// at() throws on a bad index and the reference dynamic_cast throws std::bad_cast on a particle of
// another type, so a mismatch fails the test instead of reading the wrong object.
const DriftingCloud& cloud(const velm::ParticleSystem& effect, std::size_t i) {
    return dynamic_cast<const DriftingCloud&>(*effect.particles.at(i));
}

TEST_F(VuzeveCloud, SmallAndBigRingsAreWholeAfterTheFirstStepAndNeverEnd) {
    // The big ring passes 75 as the second constructor argument where the small one passes 20.
    for (const auto& [big, count] : {std::pair{false, 12u}, std::pair{true, 28u}}) {
        VuzeveBeyondEffectNew effect(20, big ? 75 : 20, big);
        EXPECT_EQ(effect.blendMode(), platform::BlendMode::LAYER);
        effect.tick();
        EXPECT_EQ(effect.particles.size(), count);
        steps(effect, 2000);
        EXPECT_EQ(effect.particles.size(), count);
        EXPECT_FALSE(effect.done);
        for (std::size_t i = 0; i < count; ++i) {
            const DriftingCloud& c = cloud(effect, i);
            // The bounds follow from the draws checked below: d is under 70, so |cx| is at most 70
            // x 1.5 = 105, |cy| at most 70 x 0.7 = 49, and moveRadius is 10 times a draw below
            // one.
            EXPECT_LE(std::abs(c.cx), 105);
            EXPECT_LE(std::abs(c.cy), 49);
            EXPECT_LT(c.moveRadius, 10);
        }
    }
}

TEST_F(VuzeveCloud, CloudsTakeTheirDrawsFromTheSeededGeneratorInOrder) {
    VuzeveBeyondEffectNew effect(0, 0, false);
    effect.emitParticles();
    // Replays seed 4 and takes eight draws per cloud in the order checked below; adding, removing
    // or reordering a draw in the effect shifts every later cloud and fails these checks.
    velm::Random g(4);
    for (std::size_t i = 0; i < effect.particles.size(); ++i) {
        const double a = g.getFloat() * std::numbers::pi * 2;
        const double d = g.getFloat() * 70;
        const DriftingCloud& c = cloud(effect, i);
        EXPECT_DOUBLE_EQ(c.cx, std::cos(a) * d * 1.5) << i;
        EXPECT_DOUBLE_EQ(c.cy, std::sin(a) * d * 0.7) << i;
        EXPECT_DOUBLE_EQ(c.alpha(), 0.5 + 0.5 * g.getFloat()) << i;
        EXPECT_DOUBLE_EQ(c.scale, 1 + 0.3 * g.getFloat()) << i;
        EXPECT_DOUBLE_EQ(c.rotateSpeed, (g.getFloat() - 0.5) * 0.02) << i;
        EXPECT_DOUBLE_EQ(c.moveRadius, 10 * g.getFloat()) << i;
        EXPECT_DOUBLE_EQ(c.moveSpeed, (g.getFloat() - 0.5) * 0.02) << i;
        EXPECT_DOUBLE_EQ(c.angle, 2 * std::numbers::pi * g.getFloat()) << i;
    }
}

TEST_F(VuzeveCloud, TwoEffectsAlikeDriftAlike) {
    VuzeveBeyondEffectNew first(20, 75, true);
    VuzeveBeyondEffectNew second(20, 75, true);
    // Exact equality of the matrices after 137 steps holds only because both effects draw the same
    // seeded sequence.
    steps(first, 137);
    steps(second, 137);
    ASSERT_EQ(first.particles.size(), second.particles.size());
    for (std::size_t i = 0; i < first.particles.size(); ++i) {
        const platform::Matrix a = first.particles[i]->matrix();
        const platform::Matrix b = second.particles[i]->matrix();
        EXPECT_EQ(a.a, b.a);
        EXPECT_EQ(a.b, b.b);
        EXPECT_EQ(a.tx, b.tx);
        EXPECT_EQ(a.ty, b.ty);
    }
}

TEST_F(VuzeveCloud, WithoutItsPictureItLogsOnceAndShowsNothing) {
    auto effect = std::make_shared<VuzeveBeyondEffectNew>(0, 0, true);
    // The pictures are cleared before the effect reaches the stage, so its first step already
    // finds none.
    effect->particleBitmaps.clear();
    layer().addChild(effect);
    // Done in the first frame's steps, gone in the next frame.
    EXPECT_EQ(framesUntilGone(*effect, 3), 2);
    EXPECT_TRUE(effect->particles.empty());
    const std::vector<std::string> lines = loggedLines();
    // The warning must appear exactly once even though the effect ran for two frames.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "VuzeveBeyondEffectNew: no cloud picture"), 1);
}

}  // namespace
