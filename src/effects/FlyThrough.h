#pragma once

#include <functional>
#include <memory>

#include "platform/Tween.h"

class ThreeDeeScene;

constexpr double FLY_THROUGH_FADE_SECONDS = 1.0;

// The camera flight of the title scenes over a ThreeDeeScene: the scene fades in over the first
// second while `zoom` runs linearly to its target over `seconds`, fades out over the last second,
// and then onEnd runs once. Every tween and timer of the flight is tied to the scene:
// Tween::stop(scene.get()) stops it without onEnd, and a scene that goes ends it silently.
void startFlyThrough(const std::shared_ptr<ThreeDeeScene>& scene, platform::TweenProperty zoom,
                     double seconds, std::function<void()> onEnd);
