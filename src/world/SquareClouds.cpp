/*
 * Animates black clouds popping into tiles, pops being undone and clouds being placed, and keeps
 * the world's tile count in step. Each change reads countsAsTile before it and passes that to
 * recount, which sends the world only the difference.
 */
#include "world/GameWorld.h"
#include "world/Square.h"

namespace {
constexpr double POP_SECONDS = Constants::POP_MS / 1000.0;
constexpr double PLACE_SECONDS = 1.0;
// A popping cloud counts as popping from the pop's first moment.
constexpr double POP_START = 0.01;

// The property reads the field directly but writes it through the square's setter, so every tween
// step goes through the setter.
platform::TweenProperty cloudProperty(Square* square, double Square::*field,
                                      double (Square::*setter)(double), const char* key) {
    return {key, [square, field] { return square->*field; },
            [square, setter](double value) { (square->*setter)(value); }, 1.0};
}
}  // namespace

void Square::recount(bool countedBefore) {
    // Uncounted before and counted after gives +1; counted both times sends nothing.
    const int delta = (countsAsTile() ? 1 : 0) - (countedBefore ? 1 : 0);
    if (delta != 0) world->changeNumberOfTiles(delta);
}

void Square::showCloudPopAnim() {
    const bool counted = countsAsTile();
    // POP_START is above 0, so countsAsTile already treats the cloud as popping in the recount
    // below.
    setCloudPopAnim(POP_START);
    // The popping cloud already counts as the tile it becomes.
    recount(counted);
    platform::TweenOptions options;
    options.ease = platform::Ease::EXPO_IN;
    options.onComplete = [this] { finishCloudPop(); };
    popTween_ = platform::Tween::toUnowned(
        this, POP_SECONDS,
        {cloudProperty(this, &Square::cloudPopAnim, &Square::setCloudPopAnim, "cloudPopAnim")},
        std::move(options));
}

void Square::finishCloudPop() {
    popTween_ = 0;
    const bool counted = countsAsTile();
    // The pop already counted the square, so this recount sends only a difference, if there is
    // one.
    type = SquareType::TILE;
    recount(counted);
    updateTile();
}

void Square::undoCloudPop() {
    // Stopping the tween keeps it from driving cloudPopAnim after the reset below.
    if (popTween_) platform::Tween::stop(popTween_);
    popTween_ = 0;
    const bool counted = countsAsTile();
    type = SquareType::BLACK_CLOUD;
    if (cloudSprite) cloudSprite->setAlpha(1);
    setCloudPopAnim(0);
    // Whether the pop had finished or not, the count loses exactly what the pop gave it.
    recount(counted);
    updateTile();
    updateCloudSprite();
    // A cloud that had finished being placed moves back to the exit-effect layer.
    if (cloudPlaceAnim >= 1) landCloud();
    checkTickSubscribe();
}

void Square::showCloudSpriteAnim(double delay) {
    setCloudPlaceAnim(0);
    // The cloud sprite is hidden only once the delay has run out.
    platform::Tween::delayedCall(this, delay, [this] {
        if (cloudSprite) cloudSprite->setAlpha(0);
        platform::TweenOptions options;
        options.ease = platform::Ease::QUAD_OUT;
        options.onComplete = [this] { landCloud(); };
        platform::Tween::toUnowned(this, PLACE_SECONDS,
                                   {cloudProperty(this, &Square::cloudPlaceAnim,
                                                  &Square::setCloudPlaceAnim, "cloudPlaceAnim")},
                                   std::move(options));
    });
}

void Square::landCloud() {
    // A landed cloud no longer covers the characters.
    if (type != SquareType::BLACK_CLOUD || !cloudSprite) return;
    // The sprite moves from the top-effect layer to the exit-effect layer.
    world->removeTopEffect(cloudSprite);
    world->addExitEffect(cloudSprite);
}
