/*
 * Checks the board's cloud covers: the top cover, and the bottom cover with its head, its two
 * rings of small clouds and its final bursts. setDissipate takes a dissolve amount from 0 to 1
 * that fades and grows the covers and is passed down to both rings. setFinalLevel changes how the
 * bottom cover grows and how opaque its head is, so the tests set it before dissipating. Head
 * motion, the hurt flicker, ring clouds and bursts advance only through tick. Some tests write the
 * head's public state directly to set up a case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "EffectsFixture.h"
#include "effects/CloudEffectBottom.h"
#include "effects/CloudEffectTop.h"
#include "effects/DriftingCloud.h"
#include "effects/FinalEffect.h"
#include "effects/SmallClouds.h"
#include "platform/Bitmap.h"

namespace {

// The centre of the board area on the level screen.
constexpr double CX = 777;
constexpr double CY = 459.5;

using CloudEffects = EffectsFixture;

// Only FinalEffect bursts count; the cover picture and the head do not.
int countFinalEffects(const CloudEffectBottom& cover) {
    int n = 0;
    for (const auto& child : cover.children())
        if (dynamic_cast<const FinalEffect*>(child.get())) ++n;
    return n;
}

TEST_F(CloudEffects, CoversDissolveByGrowingAndFading) {
    CloudEffectTop top(CX, CY);
    CloudEffectBottom bottom(CX, CY);
    EXPECT_EQ(bottom.alpha(), 1);
    EXPECT_EQ(bottom.scaleX(), 1);
    struct Case {
        double d;
        double alpha;
        double scale;
        double finalScale;
    };
    // Alpha is 1 - d and scale is 1 + 0.7 d. So d 0.5 gives alpha 0.5 and scale 1.35, and d 1
    // gives 0 and 1.7.
    for (const Case& c : {Case{0, 1, 1, 1}, Case{0.5, 0.5, 1.35, 1}, Case{1, 0, 1.7, 1}}) {
        // setDissipate hands back the amount it was given.
        EXPECT_EQ(top.setDissipate(c.d), c.d);
        EXPECT_DOUBLE_EQ(top.alpha(), c.alpha);
        EXPECT_DOUBLE_EQ(top.scaleX(), c.scale);
        EXPECT_DOUBLE_EQ(top.scaleY(), c.scale);

        bottom.setFinalLevel(false);
        bottom.setDissipate(c.d);
        for (const platform::Sprite* layer :
             {static_cast<platform::Sprite*>(&bottom), bottom.rings.get()}) {
            EXPECT_DOUBLE_EQ(layer->alpha(), c.alpha);
            EXPECT_DOUBLE_EQ(layer->scaleX(), c.scale);
        }
        EXPECT_EQ(bottom.smallCloudsTop->dissipate, c.d);
        EXPECT_EQ(bottom.smallCloudsBottom->dissipate, c.d);

        // On the final level the cover still fades, but its vertical scale stays at 1.
        bottom.setFinalLevel(true);
        bottom.setDissipate(c.d);
        EXPECT_DOUBLE_EQ(bottom.alpha(), c.alpha);
        EXPECT_DOUBLE_EQ(bottom.scaleY(), c.finalScale);
        EXPECT_DOUBLE_EQ(bottom.rings->scaleY(), c.finalScale);
    }
}

TEST_F(CloudEffects, CoverPicturesLineUpWithTheBoardsOrigin) {
    CloudEffectTop top(CX, CY);
    ASSERT_EQ(top.numChildren(), 1);
    // The picture is shifted by minus the centre, so with the cover placed at the centre its
    // pixels line up with the board's origin.
    EXPECT_EQ(top.getChildAt(0)->x(), -CX);
    EXPECT_EQ(top.getChildAt(0)->y(), -CY);
    EXPECT_FALSE(top.mouseEnabled());

    // Bottom to top: cover picture, head; the rings, upper then lower, stand apart at the centre.
    CloudEffectBottom bottom(CX, CY);
    ASSERT_EQ(bottom.numChildren(), 2);
    EXPECT_EQ(bottom.getChildAt(0)->x(), -CX);
    EXPECT_EQ(bottom.getChildAt(1), bottom.cloudHead);
    ASSERT_EQ(bottom.rings->numChildren(), 2);
    EXPECT_EQ(bottom.rings->getChildAt(0), bottom.smallCloudsTop);
    EXPECT_EQ(bottom.rings->getChildAt(1), bottom.smallCloudsBottom);
    EXPECT_TRUE(bottom.smallCloudsTop->topOnly);
    EXPECT_FALSE(bottom.smallCloudsBottom->topOnly);
    // The rings are not children of the cover, which holds only the picture and the head; they sit
    // at the centre themselves.
    EXPECT_EQ(bottom.rings->x(), CX);
    EXPECT_EQ(bottom.rings->y(), CY);
    EXPECT_FALSE(bottom.rings->mouseEnabled());
    // The head sits at (300, 100) in board coordinates.
    EXPECT_EQ(bottom.cloudHead->x(), 300 - CX);
    EXPECT_EQ(bottom.cloudHead->y(), 100 - CY);
}

TEST_F(CloudEffects, FinalLevelMakesTheHeadOpaque) {
    CloudEffectBottom cover(CX, CY);
    EXPECT_DOUBLE_EQ(cover.cloudHead->alpha(), 0.8);
    EXPECT_TRUE(cover.setFinalLevel(true));
    EXPECT_DOUBLE_EQ(cover.cloudHead->alpha(), 1.0);
    cover.setFinalLevel(false);
    EXPECT_DOUBLE_EQ(cover.cloudHead->alpha(), 0.8);
}

TEST_F(CloudEffects, HurtHeadFlinchesForSixtySteps) {
    CloudEffectBottom cover(CX, CY);
    cover.tick();
    EXPECT_EQ(cover.cloudHead->getFrame(), 0);
    cover.hurt();
    // Hurting lasts 60 steps. The hurt frame shows for the next 59 ticks, and the flicker never
    // raises alpha above 0.8.
    EXPECT_EQ(cover.headHurting, 60);
    double lowest = 1;
    for (int step = 1; step <= 59; ++step) {
        cover.tick();
        ASSERT_EQ(cover.cloudHead->getFrame(), 1) << step;
        lowest = std::min(lowest, cover.cloudHead->alpha());
        EXPECT_LE(cover.cloudHead->alpha(), 0.8 + 1e-12);
    }
    // The flicker dips to two thirds of the head's alpha.
    EXPECT_NEAR(lowest, 0.8 * 4 / 6, 0.01);
    // Hurt again while hurting: the flicker starts over.
    cover.hurt();
    EXPECT_EQ(cover.headHurting, 60);
    for (int step = 0; step < 60; ++step)
        cover.tick();
    // After 60 ticks of the restarted count, the frame and alpha are back to normal.
    EXPECT_EQ(cover.headHurting, 0);
    EXPECT_EQ(cover.cloudHead->getFrame(), 0);
    EXPECT_DOUBLE_EQ(cover.cloudHead->alpha(), 0.8);
}

TEST_F(CloudEffects, HeadIsPushedBackInsideItsBoundsAndKeepsItsSpeedLimit) {
    CloudEffectBottom cover(CX, CY);
    // Far left with its goal further left: the bound push (150 x 0.0002) beats the goal's pull.
    cover.headSpriteX = 200;
    cover.headSpriteXGoal = 100;
    cover.tick();
    // One tick gives 0.03 from the bound minus 0.015 toward the goal, a rightward speed of 0.015.
    EXPECT_NEAR(cover.headSpriteVX, 150 * 0.0002 - 0.015, 1e-12);
    EXPECT_GT(cover.headSpriteVX, 0);

    // A goal beyond the right bound: the head overshoots the bound but is pulled back.
    cover.headSpriteX = 300;
    cover.headSpriteXGoal = 1200;
    double furthest = 0;
    for (int step = 0; step < 2000; ++step) {
        cover.tick();
        // On every step the speed stays within MAX_HEAD_SPEED, while the far goal at 1200 draws
        // the head past 1000 but not past 1300.
        ASSERT_LE(std::abs(cover.headSpriteVX), CloudEffectBottom::MAX_HEAD_SPEED);
        furthest = std::max(furthest, cover.headSpriteX);
    }
    EXPECT_GT(furthest, 1000);
    EXPECT_LT(furthest, 1300);
}

TEST_F(CloudEffects, HeadFollowsTheCurrentCharacterUntilTheCoverDissolves) {
    CloudEffectBottom cover(CX, CY);
    // The character's position is fixed. The head's goal starts at 300, and the loop runs until
    // that goal changes.
    cover.currentCharacterX = [] { return 500.0; };
    // A new goal about once in 100 steps.
    for (int step = 0; step < 3000 && cover.headSpriteXGoal == 300; ++step)
        cover.tick();
    // The new goal lies less than 100 pixels to the right of the character.
    EXPECT_GE(cover.headSpriteXGoal, 500);
    EXPECT_LT(cover.headSpriteXGoal, 600);

    cover.setDissipate(0.5);
    cover.tick();
    // Once the cover dissolves at all, the goal snaps to the area's centre.
    EXPECT_EQ(cover.headSpriteXGoal, CX);
    const double y = cover.cloudHead->y();
    cover.setDissipate(1);
    cover.tick();
    // A dissolving head sinks (and grows).
    EXPECT_GT(cover.cloudHead->y(), y);
}

TEST_F(CloudEffects, SmallCloudRingsComeAtOnceAndNeverEnd) {
    CloudEffectBottom cover(CX, CY);
    for (SmallClouds* ring : {cover.smallCloudsTop.get(), cover.smallCloudsBottom.get()}) {
        ring->tick();
        // Each ring makes its 24 clouds on the first tick and keeps that count for 1000 more
        // steps.
        EXPECT_EQ(ring->particles.size(), 24u);
        steps(*ring, 1000);
        EXPECT_EQ(ring->particles.size(), 24u);
        EXPECT_FALSE(ring->done);
        // The upper ring runs over the top half of the area's border, the lower one under the
        // bottom half; a cloud drifts and turns within some 45 pixels of its place.
        for (const auto& cloud : ring->particles) {
            // Bounds are taken in the ring's own space, where the area's centre is 0.
            const platform::Rectangle box = cloud->getBounds(ring);
            const double centreY = box.y + box.height / 2;
            if (ring->topOnly) {
                EXPECT_LT(centreY, 60);
            } else {
                EXPECT_GT(centreY, -60);
            }
        }
    }
}

TEST_F(CloudEffects, RingsStartAtTheMiddleOfTheSideEdges) {
    CloudEffectBottom cover(CX, CY);
    struct Case {
        SmallClouds* ring;
        double x;
    };
    // Ring position 30.5 is the middle of the left edge (drawn at -20), 13.5 that of the right.
    for (const Case& c : {Case{cover.smallCloudsTop.get(), (-20 - 450) * 1.02},
                          Case{cover.smallCloudsBottom.get(), (900 - 450) * 1.02}}) {
        c.ring->tick();
        const auto& first = dynamic_cast<const DriftingCloud&>(*c.ring->particles.at(0));
        EXPECT_DOUBLE_EQ(first.cx, c.x);
        // The start is jittered by up to a tenth of a square: 97 / 7 pixels of the side.
        EXPECT_LE(std::abs(first.cy), 0.1 / 7 * 679 * 1.02);
        EXPECT_LT(first.moveRadius, 15);
    }
}

TEST_F(CloudEffects, RingWithoutAPictureLogsOnceAndShowsNothing) {
    auto ring = std::make_shared<SmallClouds>(0, 0, true);
    // With the picture dropped after construction, ticks make no clouds, and three ticks log only
    // one line.
    ring->sprite = nullptr;
    steps(*ring, 3);
    EXPECT_TRUE(ring->particles.empty());
    const std::vector<std::string> lines = loggedLines();
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "SmallClouds: no cloud picture"), 1);
}

TEST_F(CloudEffects, ClearingFinalEffectsStopsAndRemovesOnlyTheBursts) {
    CloudEffectBottom cover(CX, CY);
    cover.triggerFinalEffect();
    cover.triggerFinalEffect();
    // Clearing leaves the cover with exactly its picture and its head, with the head still on top.
    cover.clearFinalEffects();
    EXPECT_EQ(countFinalEffects(cover), 0);
    EXPECT_EQ(cover.numChildren(), 2);
    EXPECT_EQ(cover.getChildAt(1), cover.cloudHead);
}

TEST_F(CloudEffects, FinalEffectAddsBurstsThatEndByThemselves) {
    CloudEffectBottom cover(CX, CY);
    cover.triggerFinalEffect();
    cover.triggerFinalEffect();
    EXPECT_EQ(countFinalEffects(cover), 2);

    FinalEffect burst(45, -20);
    burst.tick();
    // A burst makes its 24 particles on the first tick and finishes somewhere from step 401 to
    // step 559.
    EXPECT_EQ(burst.particles.size(), 24u);
    int stepsTaken = 1;
    while (!burst.done && stepsTaken < 1000) {
        burst.tick();
        ++stepsTaken;
    }
    EXPECT_TRUE(burst.done);
    EXPECT_GT(stepsTaken, 400);
    EXPECT_LT(stepsTaken, 560);
}

}  // namespace
