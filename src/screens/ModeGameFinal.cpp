/*
 * Runs the fade tweens at the end of a level. countdownFades dims the whole screen at one step of
 * the countdown. fadeAllExceptPlayers waits, then dims the controls and background while the world
 * fades its own pieces. Every tween goes into levelTweens_, so stopping that set cancels all of
 * them at once.
 */
#include "platform/Tween.h"
#include "screens/ModeGame.h"
#include "world/GameWorld.h"

namespace {

constexpr double CLOSING_DELAY_SECONDS = 2.5;
constexpr double CLOSING_FADE_SECONDS = 2.5;
// After the first fade, the controls sink to this near-zero alpha over this many seconds.
constexpr double CONTROLS_LINGER_SECONDS = 10;
constexpr double CONTROLS_LINGER_ALPHA = 0.005;

}  // namespace

// On the final level, at STARS_END_COUNT the screen fades to FADED_ALPHA and jumps back to full
// alpha when done. On other levels, at FADE_COUNT it fades down and then back up over the same
// time. The captured shared pointer holds the screen for the callbacks.
void ModeGame::countdownFades(int count, bool finalLevel) {
    const std::shared_ptr<ModeGame> self = getInstance();
    if (finalLevel && count == STARS_END_COUNT) {
        platform::TweenOptions out;
        out.onComplete = [self] { self->setAlpha(1); };
        levelTweens_.add(platform::Tween::to(self, FINAL_FADE_SECONDS,
                                             {platform::alphaTo(self, FADED_ALPHA)}, out));
    }
    if (!finalLevel && count == FADE_COUNT) {
        platform::TweenOptions out;
        out.onComplete = [this, self] {
            levelTweens_.add(
                platform::Tween::to(self, FADE_SECONDS, {platform::alphaTo(self, 1.0)}));
        };
        levelTweens_.add(
            platform::Tween::to(self, FADE_SECONDS, {platform::alphaTo(self, FADED_ALPHA)}, out));
    }
}

void ModeGame::fadeAllExceptPlayers() {
    levelTweens_.add(platform::Tween::delayedCall(CLOSING_DELAY_SECONDS, [this] {
        platform::TweenOptions faded;
        faded.onComplete = [this] {
            platform::TweenOptions linger;
            // After lingering, the controls return to full alpha in one jump.
            linger.onComplete = [this] { guiGroup->setAlpha(1); };
            levelTweens_.add(
                platform::Tween::to(guiGroup, CONTROLS_LINGER_SECONDS,
                                    {platform::alphaTo(guiGroup, CONTROLS_LINGER_ALPHA)}, linger));
        };
        levelTweens_.add(platform::Tween::to(guiGroup, CLOSING_FADE_SECONDS,
                                             {platform::alphaTo(guiGroup, FADED_ALPHA)}, faded));
        levelTweens_.add(platform::Tween::to(background, CLOSING_FADE_SECONDS,
                                             {platform::alphaTo(background, FADED_ALPHA)}, faded));
        GameWorld::getInstance()->fadeAllExceptPlayers();
    }));
}
