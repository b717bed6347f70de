/*
 * Chains three tweens and one timer on the scene: a fade-in, a linear zoom over the whole flight,
 * and a delayed fade-out that calls onEnd when it completes.
 */
#include "effects/FlyThrough.h"

#include "effects/ThreeDeeScene.h"

void startFlyThrough(const std::shared_ptr<ThreeDeeScene>& scene, platform::TweenProperty zoom,
                     double seconds, std::function<void()> onEnd) {
    // Starts fully transparent so the fade-in begins from nothing.
    scene->setAlpha(0);
    platform::TweenOptions fadeIn;
    fadeIn.ease = platform::Ease::QUAD_IN;
    platform::Tween::to(scene, FLY_THROUGH_FADE_SECONDS, {platform::alphaTo(scene, 1.0)}, fadeIn);

    platform::TweenOptions linear;
    linear.ease = platform::Ease::LINEAR;
    platform::Tween::to(scene, seconds, {std::move(zoom)}, linear);

    // A timer holds its object by address only: the scene is looked up again when it fires.
    std::weak_ptr<ThreeDeeScene> weak = scene;
    // The timer fires one fade length before the flight ends, so the fade-out finishes with the
    // zoom. For example, with seconds = 6 it runs from 5 to 6.
    platform::Tween::delayedCall(
        scene.get(), seconds - FLY_THROUGH_FADE_SECONDS, [weak, onEnd = std::move(onEnd)] {
            auto target = weak.lock();
            // If the scene is already gone, no fade-out is started and onEnd never runs.
            if (!target) return;
            platform::TweenOptions fadeOut;
            fadeOut.ease = platform::Ease::QUAD_IN;
            fadeOut.onComplete = onEnd;
            platform::Tween::to(target, FLY_THROUGH_FADE_SECONDS, {platform::alphaTo(target, 0.01)},
                                fadeOut);
        });
}
