/*
 * Runs the character effects (ascent motes, final ascent, orb-transfer burst and circling orb) and
 * checks their emission totals, lifetimes, motion and pictures. Particle effects are stepped with
 * the fixture's tick, steps and emitParticles. The orb tests build a character group of shadow,
 * picture and OrbEffect, because the orb reorders itself among those siblings as it circles.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "effects/AscendEffect.h"
#include "effects/AscendEffectFinal.h"
#include "effects/OrbEffect.h"
#include "effects/OrbTransferEffect.h"
#include "framework/ParticleDefault.h"

namespace {

constexpr uint32_t FIRST = 0xffff0000;
constexpr uint32_t SECOND = 0xff00ff00;

using CharacterEffects = EffectsFixture;

// A read-only counterpart of the debris helper; it throws rather than return a particle of the
// wrong type.
const velm::ParticleDefault& mote(const velm::ParticleSystem& effect, std::size_t i) {
    return dynamic_cast<const velm::ParticleDefault&>(*effect.particles.at(i));
}

TEST_F(CharacterEffects, ParticleEffectsEmitTheirTotalsAndEndByThemselves) {
    struct Case {
        const char* name;
        std::shared_ptr<velm::ParticleSystem> effect;
        int perStep;
        int total;
    };
    const Case cases[] = {
        {"ascend", std::make_shared<AscendEffect>(0, -194.4), 2, 96},
        {"final", std::make_shared<AscendEffectFinal>(0, -108), 8, 400},
        {"transfer", std::make_shared<OrbTransferEffect>(0, -54), 24, 96},
    };
    for (const Case& c : cases) {
        c.effect->tick();
        EXPECT_EQ(c.effect->emitted, c.perStep) << c.name;
        // Steps needed to reach each total: 96 / 2 = 48, 400 / 8 = 50 and 96 / 24 = 4.
        const int emissionSteps = c.total / c.perStep;
        steps(*c.effect, emissionSteps - 1);
        EXPECT_EQ(c.effect->emitted, c.total) << c.name;
        // Every mote lives 300 steps; the last ones were made in the last emitting step.
        steps(*c.effect, 298);
        EXPECT_FALSE(c.effect->done) << c.name;
        c.effect->tick();
        EXPECT_TRUE(c.effect->done) << c.name;
        EXPECT_EQ(c.effect->emitted, c.total) << c.name;

        layer().addChild(c.effect);
        // A finished effect added to a layer is removed in the first frame.
        EXPECT_EQ(framesUntilGone(*c.effect, 2), 1) << c.name;
    }
}

TEST_F(CharacterEffects, AscendMotesStartInsideTheCrossAndRiseBrightening) {
    AscendEffect effect(0, 0);
    for (int i = 0; i < 48; ++i)
        effect.emitParticles();
    ASSERT_EQ(effect.particles.size(), 96u);
    for (std::size_t i = 0; i < effect.particles.size(); ++i) {
        const velm::ParticleDefault& p = mote(effect, i);
        // The cross is a vertical bar 60 wide or a horizontal bar from -40 to 20.
        const bool inCross = (p.x() >= -30 && p.x() <= 30) || (p.y() >= -40 && p.y() <= 20);
        EXPECT_TRUE(inCross) << p.x() << ", " << p.y();
        EXPECT_GE(p.x(), -80);
        EXPECT_LT(p.x(), 80);
        EXPECT_DOUBLE_EQ(p.alpha(), 0.4);
        // A negative dropoff makes alpha rise from 0.4.
        EXPECT_LT(p.alphaDropoff, 0);
        EXPECT_EQ(p.vy, 1);
        EXPECT_EQ(p.ay, -0.25);
    }
    // After 60 moving steps a mote is fully bright and high above where it started.
    const double startY = effect.particles[0]->y();
    for (int i = 0; i < 60; ++i)
        effect.particles[0]->update();
    EXPECT_DOUBLE_EQ(effect.particles[0]->alpha(), 1.0);
    EXPECT_LT(effect.particles[0]->y(), startY - 300);
}

TEST_F(CharacterEffects, FinalAscendMotesComeBackThroughTheCentre) {
    AscendEffectFinal effect(0, 0);
    effect.tick();
    ASSERT_EQ(effect.particles.size(), 8u);
    // Emitted in step 1; after 81 steps they are back at the centre, alpha 1 - 81 x 0.008.
    steps(effect, 80);
    for (std::size_t i = 0; i < 8; ++i) {
        const velm::ParticleDefault& p = mote(effect, i);
        EXPECT_NEAR(p.x(), 0, 1e-9);
        EXPECT_NEAR(p.y(), 0, 1e-9);
        EXPECT_NEAR(p.alpha(), 0.352, 1e-9);
    }
    // Halfway, at rest about 205 pixels out.
    AscendEffectFinal half(0, 0);
    steps(half, 41);
    const velm::Particle& p = *half.particles[0];
    EXPECT_NEAR(std::hypot(p.x(), p.y()), 205, 1e-9);
}

TEST_F(CharacterEffects, OrbTransferBurstIsAFlatEllipse) {
    OrbTransferEffect effect(0, -54);
    effect.emitParticles();
    ASSERT_EQ(effect.particles.size(), 24u);
    for (std::size_t i = 0; i < effect.particles.size(); ++i) {
        const velm::ParticleDefault& p = mote(effect, i);
        // On an ellipse three wide and one and a half high.
        EXPECT_NEAR(std::pow(p.vx / 3, 2) + std::pow(p.vy / 1.5, 2), 1, 1e-9);
        // The acceleration is a hundredth of the speed and points against it, so the burst slows
        // down.
        EXPECT_DOUBLE_EQ(p.ax, p.vx / -100);
        EXPECT_DOUBLE_EQ(p.alpha(), 0.6);
    }
}

TEST_F(CharacterEffects, MotesShowTheTwoCellsOfAscendparticlePng) {
    providePicture("ascendparticle.png", cellsPicture(10, 10, {FIRST, SECOND}));
    OrbTransferEffect effect(0, 0);
    for (int i = 0; i < 4; ++i)
        effect.emitParticles();
    int seen[2] = {0, 0};
    for (const auto& p : effect.particles) {
        const uint32_t colour = p->bitmapData()->getPixel32(4, 4);
        ASSERT_TRUE(colour == FIRST || colour == SECOND);
        // Slot 1 counts motes showing the second cell.
        ++seen[colour == SECOND ? 1 : 0];
    }
    // Either picture about half the time (96 draws).
    EXPECT_GT(seen[0], 20);
    EXPECT_GT(seen[1], 20);
}

// A character's display group: its shadow at index 0, its picture above it.
class OrbEffectTest : public CharacterEffects {
  protected:
    // The children go in this order: shadow at 0, picture at 1 and orb at 2. The orb tests rely on
    // these indices.
    void SetUp() override {
        CharacterEffects::SetUp();
        group = std::make_shared<platform::Sprite>();
        shadow = group->addChild(std::make_shared<platform::Sprite>());
        picture = group->addChild(std::make_shared<platform::Sprite>());
        orb = group->addChild(std::make_shared<OrbEffect>());
    }

    std::shared_ptr<platform::Sprite> group;
    std::shared_ptr<platform::Sprite> shadow;
    std::shared_ptr<platform::Sprite> picture;
    std::shared_ptr<OrbEffect> orb;
};

TEST_F(OrbEffectTest, ReflectionSitsBelowUntilTheFirstTick) {
    EXPECT_EQ(orb->orb->x(), -60);
    EXPECT_EQ(orb->orb->y(), -120);
    EXPECT_EQ(orb->orbReflection->y(), -112);
    EXPECT_DOUBLE_EQ(orb->orb->alpha(), 0.9);
    EXPECT_DOUBLE_EQ(orb->orbReflection->alpha(), 0.9);
    // The orb is drawn over its reflection.
    EXPECT_EQ(orb->getChildIndex(orb->orb.get()), 1);
    // One tick advances the phase by 0.07 and moves the reflection onto the orb.
    orb->tick();
    EXPECT_EQ(orb->orbReflection->x(), orb->orb->x());
    EXPECT_EQ(orb->orbReflection->y(), orb->orb->y());
    EXPECT_NEAR(orb->orb->x(), std::sin(0.07) * 40 - 60, 1e-12);
    EXPECT_NEAR(orb->orb->y(), std::cos(0.07) * 8 - 120, 1e-12);
}

TEST_F(OrbEffectTest, OrbPassesBehindAndInFrontOnceATurn) {
    int behindSwitches = 0;
    int frontSwitches = 0;
    bool wasInFront = orb->inFront;
    // About 90 steps a turn: three turns.
    for (int step = 0; step < 270; ++step) {
        orb->tick();
        if (orb->inFront != wasInFront) {
            if (orb->inFront) {
                ++frontSwitches;
                // In front means index 2, above the picture; behind means index 1, between shadow
                // and picture.
                EXPECT_EQ(group->getChildIndex(orb.get()), 2);
            } else {
                ++behindSwitches;
                EXPECT_EQ(group->getChildIndex(orb.get()), 1);
                // The orb passes behind only once the phase is past a quarter turn.
                EXPECT_GT(orb->phase, std::numbers::pi / 2);
            }
            wasInFront = orb->inFront;
        }
        EXPECT_EQ(group->getChildIndex(orb.get()), orb->inFront ? 2 : 1);
        // The phase is kept within one turn.
        EXPECT_LE(orb->phase, 2 * std::numbers::pi);
    }
    EXPECT_EQ(behindSwitches, 3);
    EXPECT_EQ(frontSwitches, 3);
    EXPECT_EQ(group->getChildIndex(shadow.get()), 0);
}

TEST_F(OrbEffectTest, WithoutTheCharactersPicturesItStaysPutAndLogsOnce) {
    group->removeChild(shadow.get());
    group->removeChild(picture.get());
    for (int step = 0; step < 200; ++step) {
        orb->tick();
        // With no siblings to pass behind, the orb stays the group's only child at index 0.
        ASSERT_EQ(group->getChildIndex(orb.get()), 0);
    }
    const std::vector<std::string> lines = loggedLines();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), "OrbEffect: no character picture to pass behind"),
        1);
}

TEST_F(OrbEffectTest, TicksWhileHiddenOrWithoutAParent) {
    orb->setAlpha(0);
    // Zero alpha does not pause the motion: one tick still moves the phase to 0.07.
    orb->tick();
    EXPECT_NEAR(orb->phase, 0.07, 1e-12);
    group->removeChild(orb.get());
    // Ticking with no parent must not fail, and it does not reattach the orb.
    for (int i = 0; i < 100; ++i)
        orb->tick();
    EXPECT_EQ(orb->parent(), nullptr);
}

}  // namespace
