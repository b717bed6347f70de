/*
 * Animates the black cloud cover under the board. The constructor adds the cover picture and the
 * head as children, and builds rings, a separate sprite holding the two half rings of small clouds
 * that the board lays elsewhere. tick moves the head by a velocity that is pulled back inside 350
 * to 1000, pushed toward a goal and capped; placeHead then sets the head's place, turn and scale
 * from that velocity, the hurt countdown started by hurt, and the dissolve level. setDissipate
 * fades and grows this sprite and rings together and passes the level to both rings.
 */
#include "effects/CloudEffectBottom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "effects/FinalEffect.h"
#include "effects/OriginTransform.h"
#include "effects/SmallClouds.h"
#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "platform/Bitmap.h"

namespace {

constexpr double PI = std::numbers::pi;
constexpr double GROWTH = 0.7;
constexpr double HEAD_ALPHA = 0.8;
constexpr double FINAL_HEAD_ALPHA = 1.0;
// The point of the head picture it turns and scales about.
constexpr double HEAD_PIVOT = 130;
constexpr double LEFT_BOUND = 350;
constexpr double RIGHT_BOUND = 1000;
// Steps of one flicker of a hurt head.
constexpr double FLICKER_STEPS = 15;
constexpr double MAX_SHAKE = 0.8;
constexpr double FINAL_HEAD_X = 830;
constexpr double FINAL_HEAD_Y = 430;
// Where the closing light starts, from the centre of the board.
constexpr double FINAL_EFFECT_X = 45;
constexpr double FINAL_EFFECT_Y = -20;

}  // namespace

CloudEffectBottom::CloudEffectBottom(double centreX, double centreY)
    : centreX_(centreX), centreY_(centreY) {
    // cloudHead does not exist yet, so this only clears finalLevel; the head's alpha is set once
    // it is built.
    setFinalLevel(false);

    rings = std::make_shared<platform::Sprite>();
    rings->setX(centreX);
    rings->setY(centreY);
    rings->setMouseEnabled(false);
    rings->setMouseChildren(false);
    smallCloudsTop = std::make_shared<SmallClouds>(0, 0, true);
    rings->addChild(smallCloudsTop);
    smallCloudsBottom = std::make_shared<SmallClouds>(0, 0, false);
    rings->addChild(smallCloudsBottom);

    auto cover = std::make_shared<platform::Bitmap>(velm::Velm::getImage("black-cloud-cover.png"),
                                                    platform::PixelSnapping::AUTO, true);
    // Offset by minus the centre, so the picture's corner lands on the canvas origin while this
    // sprite sits at the area centre.
    cover->setX(-centreX);
    cover->setY(-centreY);
    addChild(cover);

    // Tile 0 is the calm head and tile 1 the hurt one, which tick shows while headHurting is above
    // 0.
    const velm::SpriteSheet heads("black-cloud-head.png", 270, 260, 1);
    cloudHead = std::make_shared<velm::BitmapAnimation>(
        std::vector<platform::BitmapDataPtr>{heads.tile(0, 0), heads.tile(0, 1)}, "cloud head");
    cloudHead->setAlpha(HEAD_ALPHA);
    cloudHead->setX(headSpriteX - centreX);
    cloudHead->setY(HEAD_Y - centreY);
    addChild(cloudHead);

    // Comes after the small clouds are built, since setDissipate passes the level on to them.
    setDissipate(0);
    setMouseEnabled(false);
    setMouseChildren(false);
}

double CloudEffectBottom::headAlpha() const {
    return finalLevel ? FINAL_HEAD_ALPHA : HEAD_ALPHA;
}

void CloudEffectBottom::tick() {
    if (headHurting > 0) {
        --headHurting;
        // Alpha swings between 4/6 and all of headAlpha once every 15 steps, so with 0.8 it runs
        // from about 0.53 to 0.8; the last step, at 0, restores the full value.
        cloudHead->setAlpha((std::cos(headHurting * 2 * PI / FLICKER_STEPS) + 5) / 6 * headAlpha());
    }
    headSpriteFrame = headHurting > 0 ? 1 : 0;

    headSpriteX += headSpriteVX;
    // The pull grows with the overshoot: at x 300 the velocity gains (350 - 300) × 0.0002 = 0.01 a
    // step.
    if (headSpriteX < LEFT_BOUND) headSpriteVX += (LEFT_BOUND - headSpriteX) * HEAD_BOUND_ACCEL;
    if (headSpriteX > RIGHT_BOUND) headSpriteVX -= (headSpriteX - RIGHT_BOUND) * HEAD_BOUND_ACCEL;
    if (headSpriteXGoal > headSpriteX) headSpriteVX += HEAD_GOAL_ACCEL;
    if (headSpriteXGoal < headSpriteX) headSpriteVX -= HEAD_GOAL_ACCEL;

    // A new goal comes about once in 100 steps, only while the cover is not dissolving and only
    // when currentCharacterX is set.
    if (random_.getFloat() < 0.01 && dissipate < 0.01 && currentCharacterX) {
        headSpriteXGoal = currentCharacterX() + random_.getFloat() * 100;
    }
    // A dissolving head drifts to the middle.
    if (dissipate > 0.01) headSpriteXGoal = centreX_;
    if (std::abs(headSpriteVX) > MAX_HEAD_SPEED)
        headSpriteVX = headSpriteVX > 0 ? MAX_HEAD_SPEED : -MAX_HEAD_SPEED;

    placeHead(headHurting);
    cloudHead->setFrame(headSpriteFrame);
}

void CloudEffectBottom::placeHead(double hurting) {
    double targetX = 0;
    double targetY = 0;
    double rotation = 0;
    double scale = 1;
    if (finalLevel) {
        targetX = FINAL_HEAD_X - centreX_;
        // The head stays in a fixed corner and rises slightly as its x grows: x 500 lifts it 5
        // pixels.
        targetY = FINAL_HEAD_Y - headSpriteX / 100 - centreY_;
        rotation = headSpriteVX / 100;
    } else {
        // The head rises while it moves fast, bobs while hurt, and sinks and grows as it
        // dissolves.
        targetX = headSpriteX - centreX_;
        // Speed 3 lifts the head 30 pixels; a full dissolve lowers it 300 pixels and scales it to
        // 1.5.
        targetY = HEAD_Y + 10 * std::sin(hurting * PI / FLICKER_STEPS) -
                  10 * std::abs(headSpriteVX) - centreY_ + dissipate * 300;
        rotation = headSpriteVX / 10;
        scale = 1 + dissipate * 0.5;
    }
    if (hurting > 0) {
        // The shake peaks at 0.5 halfway through the hurt, at 30 steps left, and turns the head
        // against its lean: a rotation of -0.2 becomes 0.3, capped at ±0.8.
        const double shake = 0.5 * std::sin(hurting * PI / HURT_STEPS);
        rotation = rotation < 0 ? std::min(rotation + shake, MAX_SHAKE)
                                : std::max(rotation - shake, -MAX_SHAKE);
    }
    placeAboutOrigin(*cloudHead, HEAD_PIVOT, HEAD_PIVOT, targetX, targetY, rotation, scale);
}

void CloudEffectBottom::triggerFinalEffect() {
    addChild(std::make_shared<FinalEffect>(FINAL_EFFECT_X, FINAL_EFFECT_Y));
}

void CloudEffectBottom::clearFinalEffects() {
    std::vector<platform::DisplayObjectPtr> bursts;
    for (const platform::DisplayObjectPtr& child : children())
        if (dynamic_cast<FinalEffect*>(child.get())) bursts.push_back(child);
    for (const platform::DisplayObjectPtr& burst : bursts) {
        // Each burst is finalized before it leaves the cover; the cover picture and the head stay.
        static_cast<FinalEffect&>(*burst).finalize();
        removeChild(burst.get());
    }
}

void CloudEffectBottom::hurt() {
    headHurting = HURT_STEPS;
}

bool CloudEffectBottom::setFinalLevel(bool f) {
    finalLevel = f;
    if (cloudHead) cloudHead->setAlpha(headAlpha());
    return f;
}

double CloudEffectBottom::setDissipate(double d) {
    dissipate = d;
    // A dissolve of 0.5 makes both this sprite and rings half transparent and scales them to 1.35;
    // rings sits outside this sprite, so it needs its own update.
    const double scale = finalLevel ? 1 : 1 + GROWTH * d;
    for (platform::Sprite* layer : std::array<platform::Sprite*, 2>{this, rings.get()}) {
        layer->setAlpha(1 - d);
        layer->setScaleX(scale);
        layer->setScaleY(scale);
    }
    smallCloudsBottom->setDissipate(d);
    smallCloudsTop->setDissipate(d);
    return d;
}

void CloudEffectBottom::setVisible(bool v) {
    platform::Sprite::setVisible(v);
    // rings is not a child of this sprite, so hiding the cover does not hide the rings unless it
    // is passed on here.
    rings->setVisible(v);
}
