/*
 * Drives three board effects (tile debris, light-beam sparks and exit stars) and checks what each
 * one makes. A test calls emitParticles directly to see pieces as placed, or tick to emit and move
 * one step, or the fixture's steps, frame and framesUntilGone to run many steps. The fixture also
 * supplies the layer, substitute pictures through providePicture and cellsPicture, and the
 * captured log lines. The results checked are emission counts, lifetimes, colours read from piece
 * pictures and logged messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "EffectsFixture.h"
#include "effects/BreakTileEffect.h"
#include "effects/ExitParticleEffect.h"
#include "effects/LightBeamEffect.h"
#include "framework/ParticleDefault.h"

namespace {

// Opaque ARGB words; the picture sheets built below hold them as cells in the order blue, brown,
// gray.
constexpr uint32_t BLUE = 0xff0000ff;
constexpr uint32_t BROWN = 0xff804000;
constexpr uint32_t GRAY = 0xff808080;

using BoardEffects = EffectsFixture;

// Both at() and the reference dynamic_cast throw on a bad index or on a particle of another type,
// so a wrong assumption fails the test instead of reading the wrong object.
velm::ParticleDefault& piece(const velm::ParticleSystem& effect, std::size_t i) {
    return dynamic_cast<velm::ParticleDefault&>(*effect.particles.at(i));
}

// One pixel near the picture's corner stands for the whole piece, since every cell of the test
// sheets is one solid colour.
uint32_t pictureColour(const velm::Particle& p) {
    return p.bitmapData()->getPixel32(5, 5);
}

TEST_F(BoardEffects, BreakTileThrowsFortyPiecesAtOnceThatWaitFallAndFade) {
    auto effect = std::make_shared<BreakTileEffect>(100, 200, 0);
    // Placed as emitted, before the first move.
    effect->emitParticles();
    ASSERT_EQ(effect->particles.size(), 40u);
    EXPECT_EQ(effect->emitted, 40);
    for (std::size_t i = 0; i < 40; ++i) {
        const velm::ParticleDefault& p = piece(*effect, i);
        EXPECT_GE(p.waitBeforeMove, 0);
        EXPECT_LT(p.waitBeforeMove, 20);
        EXPECT_GE(p.x(), -50);
        EXPECT_LT(p.x(), 50);
        EXPECT_GE(p.y(), -50);
        EXPECT_LT(p.y(), 50);
        EXPECT_DOUBLE_EQ(p.ay, 0.12);
        EXPECT_LT(std::abs(p.vx), 0.4);
    }
    // Waits are recorded first because tick both lowers them and starts the motion that is checked
    // next.
    std::vector<int> waits;
    for (std::size_t i = 0; i < 40; ++i)
        waits.push_back(piece(*effect, i).waitBeforeMove);
    effect->tick();
    // Having emitted all forty, the effect makes no more on later steps.
    EXPECT_EQ(effect->emitted, 40);
    // Those without a wait have started to fall; the others wait one step less.
    for (std::size_t i = 0; i < 40; ++i) {
        const velm::ParticleDefault& p = piece(*effect, i);
        // A piece with no wait gets one step of gravity, so vy equals ay, 0.12; a waiting piece
        // keeps vy 0 and its wait drops by one, never below zero.
        EXPECT_DOUBLE_EQ(p.vy, waits[i] == 0 ? 0.12 : 0.0);
        EXPECT_EQ(p.waitBeforeMove, std::max(waits[i] - 1, 0));
    }
}

TEST_F(BoardEffects, BreakTileEndsByItselfAndLeavesItsLayer) {
    auto effect = std::make_shared<BreakTileEffect>(100, 200, 1);
    layer().addChild(effect);
    // 119 steps at most, then the frame after; three steps a frame.
    const int frames = framesUntilGone(*effect, 60);
    EXPECT_GT(frames, 0);
    // At three steps a frame, 119 steps need 40 frames, so removal comes in frame 41 at the
    // latest.
    EXPECT_LE(frames, 41);
    EXPECT_TRUE(effect->done);
    EXPECT_TRUE(effect->particles.empty());
}

TEST_F(BoardEffects, BreakTilePiecesShowTheSquaresColours) {
    const auto sheet = cellsPicture(20, 20, {BLUE, BROWN, GRAY});
    struct Case {
        int color;
        uint32_t expected;
    };
    // Colour numbers do not follow the sheet's cell order: 0 shows brown (the second cell), 1
    // shows blue (the first) and 3 shows gray (the third).
    for (const Case& c : {Case{0, BROWN}, Case{1, BLUE}, Case{3, GRAY}}) {
        BreakTileEffect effect(0, 0, c.color, sheet);
        effect.tick();
        for (const auto& p : effect.particles)
            EXPECT_EQ(pictureColour(*p), c.expected) << c.color;
    }

    // Both colours: brown from the upper-left half of the square, blue from the lower-right.
    BreakTileEffect both(0, 0, 2, sheet);
    // Positions are read before any move, so the sign of x + y still tells which side of the
    // square's diagonal a piece started on.
    both.emitParticles();
    for (const auto& p : both.particles)
        EXPECT_EQ(pictureColour(*p), p->x() + p->y() < 0 ? BROWN : BLUE);

    // A colour without pieces throws none, says so, and the effect is over at once.
    BreakTileEffect none(0, 0, 7, sheet);
    none.tick();
    EXPECT_TRUE(none.particles.empty());
    EXPECT_TRUE(none.done);
    const std::vector<std::string> lines = loggedLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "BreakTileEffect: no debris for colour 7"), 1);
}

TEST_F(BoardEffects, BreakTileCutsParticlePngWhenNoSheetIsGiven) {
    // Without a sheet argument the effect cuts its pieces from particle.png, here the same
    // three-cell test sheet, so colour 3 still comes out gray.
    providePicture("particle.png", cellsPicture(20, 20, {BLUE, BROWN, GRAY}));
    BreakTileEffect effect(0, 0, 3);
    effect.tick();
    ASSERT_FALSE(effect.particles.empty());
    EXPECT_EQ(pictureColour(*effect.particles[0]), GRAY);
}

TEST_F(BoardEffects, LightBeamSparksFillTheBandAlongTheBeam) {
    struct Case {
        int dx;
        int dy;
        int length;
    };
    for (const Case& c : {Case{1, 0, 3}, Case{-1, 0, 0}, Case{0, 1, 2}, Case{0, -1, 5}}) {
        auto effect = std::make_shared<LightBeamEffect>(0, 0, c.dx, c.dy, c.length);
        // The reach grows by 90 pixels a square: length 3 gives 333 and length 0 gives 63.
        const double dist = (c.length + 0.7) * 90;
        EXPECT_DOUBLE_EQ(effect->dist, dist);
        // Positions are checked as placed, before the first move.
        for (int step = 1; step <= 12; ++step) {
            const std::size_t before = effect->particles.size();
            effect->emitParticles();
            EXPECT_EQ(effect->particles.size(), before + 4);
            for (std::size_t i = before; i < effect->particles.size(); ++i) {
                const velm::ParticleDefault& p = piece(*effect, i);
                // Coordinates are turned into the beam's frame. Along runs in the beam's
                // direction, so dx -1 flips x; across is the other axis.
                const double along = c.dy == 0 ? p.x() * c.dx : p.y() * c.dy;
                const double across = c.dy == 0 ? p.y() : p.x();
                EXPECT_GE(along, -40);
                EXPECT_LT(along, 40 + dist);
                EXPECT_GE(across, -40);
                EXPECT_LT(across, 40);
                EXPECT_EQ(p.lifetime, 45);
                // The drift is braked: the acceleration points against the speed.
                EXPECT_LE(p.ax * p.vx, 0);
                EXPECT_LE(p.ay * p.vy, 0);
            }
        }
        EXPECT_EQ(effect->emitted, 48);
    }
}

TEST_F(BoardEffects, LightBeamEmitsOverTwelveStepsAndEnds) {
    auto effect = std::make_shared<LightBeamEffect>(0, 0, 0, 1, 0);
    steps(*effect, 12);
    EXPECT_EQ(effect->emitted, 48);
    // Step 13: emission is over after twelve steps.
    effect->tick();
    EXPECT_EQ(effect->emitted, 48);
    // The last sparks were made in step 12 and die in their 45th step, step 56.
    steps(*effect, 42);
    // 12 + 1 + 42 brings the effect to step 55, one step before the last sparks die.
    EXPECT_FALSE(effect->done);
    effect->tick();
    EXPECT_TRUE(effect->done);
    EXPECT_TRUE(effect->particles.empty());
}

TEST_F(BoardEffects, ExitStarsCircleForEverAndShineByRadius) {
    auto effect = std::make_shared<ExitParticleEffect>(10, 20);
    EXPECT_TRUE(effect->enabled());
    steps(*effect, 8);
    // Ten stars a step for eight steps; after that the count holds at 80 for good.
    EXPECT_EQ(effect->particles.size(), 80u);
    steps(*effect, 2000);
    EXPECT_EQ(effect->particles.size(), 80u);
    EXPECT_FALSE(effect->done);
    for (const auto& star : effect->particles) {
        // The radius is taken from each star's middle, not its corner. Alpha follows radius / 70,
        // about 0.23 at 16 and 0.83 at 58.
        const double radius =
            std::hypot(star->x() + star->width() / 2, star->y() + star->height() / 2);
        EXPECT_GE(radius, 16 - 1e-9);
        EXPECT_LT(radius, 58);
        EXPECT_NEAR(star->alpha(), radius / 70, 1e-9);
    }
}

TEST_F(BoardEffects, SwitchedOffExitStarsAreHiddenAndFrozen) {
    auto effect = std::make_shared<ExitParticleEffect>(0, 0);
    effect->setEnabled(false);
    // Switching off hides the whole effect through its alpha and stops emission.
    EXPECT_EQ(effect->alpha(), 0);
    steps(*effect, 5);
    EXPECT_TRUE(effect->particles.empty());

    effect->setEnabled(true);
    EXPECT_EQ(effect->alpha(), 1);
    steps(*effect, 3);
    ASSERT_EQ(effect->particles.size(), 30u);
    const double x = effect->particles[0]->x();
    effect->setEnabled(false);
    steps(*effect, 10);
    EXPECT_EQ(effect->particles.size(), 30u);
    EXPECT_EQ(effect->particles[0]->x(), x);
    effect->setEnabled(true);
    effect->tick();
    // While it was off, stars neither moved nor multiplied; the first enabled tick both adds ten
    // and moves them.
    EXPECT_EQ(effect->particles.size(), 40u);
    EXPECT_NE(effect->particles[0]->x(), x);
}

TEST_F(BoardEffects, FinalizeStopsAnExitEffectOnTheStage) {
    auto effect = std::make_shared<ExitParticleEffect>(0, 0);
    layer().addChild(effect);
    frame();
    ASSERT_FALSE(effect->particles.empty());
    const double x = effect->particles[0]->x();
    const int emitted = effect->emitted;
    effect->finalize();
    // After finalize, five frames neither move the first star nor add any.
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(effect->particles[0]->x(), x);
    EXPECT_EQ(effect->emitted, emitted);
    // Its place in the layer is left to the owner.
    EXPECT_EQ(effect->parent(), &layer());
}

TEST_F(BoardEffects, MissingPicturesAreLoggedAndTheEffectsStillRun) {
    auto beam = std::make_shared<LightBeamEffect>(0, 0, 1, 0, 1);
    auto debris = std::make_shared<BreakTileEffect>(0, 0, 2);
    layer().addChild(beam);
    layer().addChild(debris);
    const std::vector<std::string> lines = loggedLines();
    const std::set<std::string> logged(lines.begin(), lines.end());
    // The not-loaded lines are checked once both effects are in the layer. Even without their
    // pictures, each effect must still finish within 60 frames.
    EXPECT_TRUE(logged.contains("### not loaded: ascendparticle.png"));
    EXPECT_TRUE(logged.contains("### not loaded: particle.png"));
    EXPECT_GT(framesUntilGone(*beam, 60), 0);
    EXPECT_GT(framesUntilGone(*debris, 60), 0);
}

}  // namespace
