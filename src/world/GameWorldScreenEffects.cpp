/*
 * Runs three tweened screen effects: a shake of the whole world, a white flash, and a slow
 * two-stage fade of the board and exit layers. A new shake or flash stops the running tween of the
 * same kind first, so repeated calls restart the effect instead of stacking it. stopAnimations
 * ends the cloud layers' tweens and leaves both layers visible.
 */
#include <cmath>
#include <numbers>

#include "effects/CloudEffectBottom.h"
#include "effects/CloudEffectTop.h"
#include "world/GameWorld.h"

// Shaking the board, the white flash and fading the board away.

namespace {
constexpr double SHAKE_REACH = 10;
constexpr double SHAKE_Y_SWINGS = 32;
constexpr double SHAKE_X_SWINGS = 27;
constexpr double SHAKE_SETTLE_SECONDS = 0.3;
constexpr double FLASH_ALPHA = 0.6;
constexpr double FLASH_LONG_SECONDS = 1;
constexpr double FLASH_SHORT_SECONDS = 0.2;
constexpr double FADE_FIRST_ALPHA = 0.01;
constexpr double FADE_FIRST_SECONDS = 2.5;
constexpr double FADE_SECOND_ALPHA = 0.005;
constexpr double FADE_SECOND_SECONDS = 10;
}  // namespace

// The shake phase runs linearly from its current value to end over duration. When that tween
// completes, a second tween eases x and y back to 0 over 0.3 seconds.
void GameWorld::shakeScreen(double duration, double end, double amplitude) {
    if (shakeTween_) platform::Tween::stop(shakeTween_);
    setShake(0);
    shakeAmplitude = amplitude;
    platform::TweenOptions options;
    options.ease = platform::Ease::LINEAR;
    options.onComplete = [this] {
        platform::TweenOptions settle;
        settle.ease = platform::Ease::QUAD_IN;
        shakeTween_ =
            platform::Tween::toUnowned(this, SHAKE_SETTLE_SECONDS,
                                       {platform::prop(this, &GameWorld::x, &GameWorld::setX, 0),
                                        platform::prop(this, &GameWorld::y, &GameWorld::setY, 0)},
                                       std::move(settle));
    };
    shakeTween_ = platform::Tween::toUnowned(
        this, duration,
        {{"shake", [this] { return shake; }, [this](double phase) { setShake(phase); }, end}},
        std::move(options));
}

double GameWorld::setShake(double phase) {
    shake = phase;
    // Each unit of phase gives 32 half-swings vertically and 27 horizontally, out to 10 pixels
    // times the amplitude. The black-cloud opening's shakeScreen(1, 1.2, 0.3) swings up to 3
    // pixels, with 38.4 vertical half-swings.
    setY(std::sin(phase * std::numbers::pi * SHAKE_Y_SWINGS) * SHAKE_REACH * shakeAmplitude);
    setX(std::cos(phase * std::numbers::pi * SHAKE_X_SWINGS) * SHAKE_REACH * shakeAmplitude);
    return phase;
}

void GameWorld::flashScreen(bool longFlash) {
    // Without a flash sprite, nothing happens.
    if (!whiteFlash) return;
    if (flashTween_) platform::Tween::stop(flashTween_);
    whiteFlash->setAlpha(FLASH_ALPHA);
    whiteFlash->setVisible(true);
    platform::TweenOptions options;
    options.ease = platform::Ease::QUAD_IN;
    // The flash jumps to 0.6 alpha and eases to 0 over 1 or 0.2 seconds. It stays visible at alpha
    // 0 afterwards.
    flashTween_ =
        platform::Tween::to(whiteFlash, longFlash ? FLASH_LONG_SECONDS : FLASH_SHORT_SECONDS,
                            {platform::alphaTo(whiteFlash, 0)}, std::move(options));
}

void GameWorld::fadeAllExceptPlayers() {
    fadeLayer(boardDrawablesGroup);
    fadeLayer(exitEffectGroup);
}

// The layer fades to 0.01 over 2.5 seconds, then to 0.005 over 10 seconds, then snaps back to full
// alpha. Weak pointers end the chain if the layer is freed partway through.
void GameWorld::fadeLayer(const std::shared_ptr<platform::Sprite>& layer) {
    if (!layer) return;
    const std::weak_ptr<platform::Sprite> weak = layer;
    platform::TweenOptions options;
    options.onComplete = [weak] {
        const auto faded = weak.lock();
        if (!faded) return;
        platform::TweenOptions last;
        last.onComplete = [weak] {
            if (const auto shown = weak.lock()) shown->setAlpha(1);
        };
        platform::Tween::to(faded, FADE_SECOND_SECONDS,
                            {platform::alphaTo(faded, FADE_SECOND_ALPHA)}, std::move(last));
    };
    platform::Tween::to(layer, FADE_FIRST_SECONDS, {platform::alphaTo(layer, FADE_FIRST_ALPHA)},
                        std::move(options));
}

void GameWorld::stopAnimations() {
    // Nothing is stopped unless both cloud layers exist.
    if (!cloudEffect || !cloudEffectBottom) return;
    platform::Tween::stop(cloudEffect.get(), true);
    platform::Tween::stop(cloudEffectBottom.get(), true);
    cloudEffect->setVisible(true);
    cloudEffectBottom->setVisible(true);
}
