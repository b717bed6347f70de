/*
 * Composes and shows the one-line warning on the board. checkWarning builds the message from the
 * exit status of up to three active characters and the tile count. setWarning translates the text
 * and skips repeats, fading the field out for an empty text or passing on to showWarningText.
 * showWarningText fades the field in, then either plays a tooltip sound or shakes the field
 * sideways. warningTween_ keeps the running fade so that a newer warning stops the older one.
 */
#include <cmath>
#include <numbers>

#include "framework/Audio.h"
#include "framework/Text.h"
#include "framework/Velm.h"
#include "world/DynamicUtil.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"

namespace {
constexpr double FADE_SECONDS = 0.5;
constexpr double APPEAR_DELAY_SECONDS = 1.5;
constexpr double SHAKE_SECONDS = 1;
constexpr double SHAKE_SWINGS = 6;
constexpr double SHAKE_REACH = 5;
constexpr int CHARACTERS = 3;
}  // namespace

std::string GameWorld::charName(int color) {
    switch (color) {
        case GameEntityPlayer::VUD:
            return "Vud";
        case GameEntityPlayer::VIROVAVE:
            return "Virovave";
        case GameEntityPlayer::VUZEVE:
            return "Vuzeve";
        default:
            return "???";
    }
}

// Status 1 counts a character as home and −1 as standing on the wrong exit. Wrong exits win: Vud
// and Vuzeve on wrong exits give "Vud and Vuzeve are standing on the wrong exit!". The tile rule
// shows only when all active characters are home, more than MAX_TILES_LEFT tiles remain and the
// level record has no finalLevel key; otherwise the warning is cleared.
void GameWorld::checkWarning() {
    int activeCount = 0;
    int home = 0;
    std::string wrong;
    int wrongCount = 0;
    for (int i = 0; i < CHARACTERS && i < static_cast<int>(players.size()); ++i) {
        const GameEntity& character = *players[static_cast<std::size_t>(i)];
        if (!character.active) continue;
        ++activeCount;
        const int status = character.standingOnExitStatus();
        if (status == 1) ++home;
        if (status == -1) {
            wrong += (wrongCount++ > 0 ? " and " : "") + charName(i);
        }
    }
    if (wrongCount > 0) {
        setWarning(wrong + " " + (wrongCount == 1 ? "is" : "are") + " standing on the wrong exit!");
    } else if (home == activeCount && numberOfTiles > Constants::MAX_TILES_LEFT) {
        if (!DynamicUtil::has(LevelScreenServices::get().currentLevelObj(), "finalLevel"))
            setWarning("You can only exit with fewer than three tiles left!");
    } else {
        setWarning("");
    }
}

void GameWorld::setWarning(const std::string& text, bool delay, bool shakeField) {
    if (!warningField) return;
    const std::string shown = velm::Text::T(text);
    // The translated text is compared, so an unchanged warning starts no new fade.
    if (shown == warningField->text()) return;
    if (warningTween_) platform::Tween::stop(warningTween_);
    warningTween_ = 0;
    if (shown.empty()) {
        const std::weak_ptr<platform::TextField> weak = warningField;
        platform::TweenOptions options;
        // The text is cleared only once the fade ends, through a weak pointer in case the field is
        // gone by then.
        options.onComplete = [weak] {
            if (const auto field = weak.lock()) field->setText("");
        };
        warningTween_ = platform::Tween::to(
            warningField, FADE_SECONDS, {platform::alphaTo(warningField, 0)}, std::move(options));
        return;
    }
    showWarningText(shown, delay, shakeField);
}

void GameWorld::showWarningText(const std::string& text, bool delay, bool shakeField) {
    velm::Velm::log("WARNING: " + text);
    warningField->setText(text);
    // Each warning starts transparent and at its rest position, since a shake phase of 0 puts x at
    // WARNING_FIELD_X.
    warningField->setAlpha(0);
    warningField->setVisible(true);
    setWarningFieldShake(0);
    platform::TweenOptions options;
    options.delay = delay ? APPEAR_DELAY_SECONDS : 0;
    options.onComplete = [this, shakeField] {
        warningTween_ = 0;
        if (!shakeField) {
            velm::Audio::getInstance().playSound("WF-tooltip.mp3");
            return;
        }
        platform::TweenOptions swing;
        swing.ease = platform::Ease::LINEAR;
        swing.onComplete = [this] { setWarningFieldShake(0); };
        // Tweens the phase from 0 to SHAKE_SWINGS over one second: six full sine swings of
        // ±SHAKE_REACH pixels, reset to rest at the end.
        platform::Tween::toUnowned(
            this, SHAKE_SECONDS,
            {{"warningFieldShake", [this] { return warningFieldShake; },
              [this](double phase) { setWarningFieldShake(phase); }, SHAKE_SWINGS}},
            std::move(swing));
        velm::Audio::getInstance().playSound("WF-error.mp3");
    };
    warningTween_ = platform::Tween::to(warningField, FADE_SECONDS,
                                        {platform::alphaTo(warningField, 1)}, std::move(options));
}

// Sets x to WARNING_FIELD_X + SHAKE_REACH·sin(2π·phase). Phase 0.25 gives +5, 0.75 gives −5, and
// any whole number gives the rest position.
double GameWorld::setWarningFieldShake(double phase) {
    warningFieldShake = phase;
    if (warningField)
        warningField->setX(std::sin(phase * 2 * std::numbers::pi) * SHAKE_REACH + WARNING_FIELD_X);
    return phase;
}
