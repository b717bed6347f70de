/*
 * Draws one meter star as a blend of three stored placements, weighted by two ratios that tweens
 * drive between 0 and 1. The set*Display methods only store placements. update turns the status
 * and both ratios into a frame, an alpha and a transform, and every ratio or status setter calls
 * it. When the status first leaves 0, the star snaps to the got-star placement and tweens
 * gotStarRatio back to 0, so it flies into its slot. endAnimation tweens endRatio to 1.
 */
#include "widgets/StarInLevel.h"

#include <memory>
#include <numbers>

#include "framework/Audio.h"
#include "platform/Tween.h"
#include "world/DisplayObjectUtil.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"

using platform::Tween;

StarInLevel::StarInLevel(std::vector<platform::BitmapDataPtr> frameList)
    : velm::BitmapAnimation(std::move(frameList), "star") {
    // Status starts at 0, so these calls play no sound and start no flight; they only lay the star
    // out at its meter slot.
    setStarStatus(0);
    setGotStarRatio(0);
    setEndRatio(0);
}

StarInLevel::~StarInLevel() {
    // Stops any tween still driving this star's ratios.
    Tween::stop(this);
}

void StarInLevel::setEndRatio(double ratio) {
    endRatio = ratio;
    update();
}

void StarInLevel::setGotStarRatio(double ratio) {
    gotStarRatio = ratio;
    update();
}

void StarInLevel::update() {
    setFrame(starStatus > 0 ? 0 : 1);
    // Status 2 or more is opaque, 1 shows at 0.4, and 0 or below hides the star.
    setAlpha(starStatus >= 2 ? 1.0 : starStatus == 1 ? 0.4 : 0.0);
    const double g = gotStarRatio;
    const double e = endRatio;
    // endRatio overrides gotStarRatio: with e at 1 the result is the end placement whatever g is,
    // and with both at 0 it is the meter slot. Example: meter x 40, got-star x 640, g 0.5 and e 0
    // give x 340.
    auto blend = [g, e](double meter, double gotStar, double end) {
        return (meter * (1 - g) + gotStar * g) * (1 - e) + end * e;
    };
    // Unlit stars show at three quarters size, so a reached star at a meter slot of scale 1 draws
    // at 0.75 / 2.3, about 0.33 of its frame.
    const double k = starStatus > 0 ? 1.0 : 0.75;
    DisplayObjectUtil::setTransformWithOrigin(*this, FRAME_CENTRE, FRAME_CENTRE, blend(mx, gx, ex),
                                              blend(my, gy, ey), blend(ma, ga, ea),
                                              blend(ms, gs, es) * k / SIZE_DIVISOR);
}

int StarInLevel::setStarStatus(int status) {
    // Only the step out of status 0 flies; going from 1 to 2 just lights the star.
    if (starStatus == 0 && status > 0) {
        if (playSound && !LevelScreenServices::get().isStoryShowing())
            velm::Audio::getInstance().playSound("WF-star.mp3", false);
        const auto& from = GameWorld::getInstance()->lastTileBreakPoint;
        // Overwrites the got-star placement each time, so the star always starts from the last
        // broken tile, turned by pi and at four times size.
        setGotStarDisplay(from[0], from[1], std::numbers::pi, 4.0);
        setGotStarRatio(1);
        // The tween holds a shared pointer; when no shared_ptr owns this star, lock gives null and
        // no flight starts.
        if (auto self = std::static_pointer_cast<StarInLevel>(weak_from_this().lock())) {
            platform::TweenOptions options;
            options.ease = platform::Ease::QUAD_IN_OUT;
            Tween::to(self, GOT_STAR_SECONDS,
                      {platform::prop(self, &StarInLevel::getGotStarRatio,
                                      &StarInLevel::setGotStarRatio, 0.0)},
                      std::move(options));
        }
    }
    starStatus = status;
    update();
    return starStatus;
}

void StarInLevel::endAnimation() {
    if (auto self = std::static_pointer_cast<StarInLevel>(weak_from_this().lock())) {
        platform::TweenOptions options;
        options.ease = platform::Ease::QUAD_OUT;
        Tween::to(self, END_SECONDS,
                  {platform::prop(self, &StarInLevel::getEndRatio, &StarInLevel::setEndRatio, 1.0)},
                  std::move(options));
    }
}

void StarInLevel::setEndDisplay(double x, double y, double angle, double scale) {
    // Stored only; the new placement shows at the next update, which any ratio or status setter
    // triggers.
    ex = x;
    ey = y;
    ea = angle;
    es = scale;
}

void StarInLevel::setGotStarDisplay(double x, double y, double angle, double scale) {
    gx = x;
    gy = y;
    ga = angle;
    gs = scale;
}

void StarInLevel::setMeterDisplay(double x, double y, double angle, double scale) {
    mx = x;
    my = y;
    ma = angle;
    ms = scale;
}
