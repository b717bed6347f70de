/*
 * Runs the character's per-tick animation: the orb effect, fading out, the ascent at level end and
 * the frantic turning. The ascent is driven by ascendProgress, which ascendPlayer sets to 0. Each
 * tick adds a speed to it, and the frame, exit sound, screen flashes, glow and particle effect
 * follow from its value, with the character removed at LEVITATE_STEPS. On the final level
 * updateSpritePosition also flies the humans to the canvas centre. While the ascent is visible,
 * frantic turning is skipped.
 */
#include <algorithm>
#include <cmath>
#include <numbers>

#include "effects/AscendEffect.h"
#include "effects/AscendEffectFinal.h"
#include "framework/App.h"
#include "framework/Audio.h"
#include "framework/Velm.h"
#include "world/DisplayObjectUtil.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"

namespace {
constexpr double FADE_STEP = 0.003;
constexpr double ASCEND_SPEED = 4;
constexpr double ASCEND_SPEED_FINAL = 1.4;
constexpr double ASCENT_VISIBLE = 8;
constexpr double HALF = GameEntityPlayer::LEVITATE_STEPS / 2.0;
constexpr double FULL = GameEntityPlayer::LEVITATE_STEPS;
constexpr double GLOW_END = 480;
constexpr double GLOW_ALPHA = 0.75;
constexpr double GLOW_ORIGIN_X = 100;
constexpr double GLOW_ORIGIN_Y = 108;
constexpr double GLOW_LIFT = 10;
constexpr double EFFECT_AT = 240;
constexpr double EFFECT_Y = -194.4;
constexpr double EFFECT_FINAL_AT = 288;
constexpr double EFFECT_FINAL_Y = -108;
constexpr int VUZEVE_STANDING_FRAME = 18;
constexpr int ASCENT_FRAME = 24;
constexpr int ASCENT_FRAME_FINAL_HIGH = 26;
constexpr int FACING_DOWN = 2;
// The final flight ends in the middle of the canvas, the two humans side by side.
constexpr double FLIGHT_CENTRE_X = Constants::CANVASW / 2.0;
constexpr double FLIGHT_SIDE = 45;
constexpr double FLIGHT_Y = 440;
constexpr double FLIGHT_GROWTH = 1.0 / 3.0;
}  // namespace

void GameEntityPlayer::tick() {
    GameEntity::tick();
    tickOrbEffect();
    tickFading();
    // A story pauses the ascent.
    if (!LevelScreenServices::get().isStoryShowing() && tickAscent()) return;
    tickFrantic();
}

void GameEntityPlayer::tickFading() {
    if (!fading || !sprite) return;
    // At 0.003 per tick, a fully opaque sprite fades out in about 333 ticks.
    const double a = sprite->alpha() - FADE_STEP;
    if (a > 0) {
        sprite->setAlpha(a);
        return;
    }
    fading = false;
    activate(false);
    sprite->setAlpha(0);
    // With Vuzeve gone, humans already on their exits have solved the board.
    gameWorld->checkLevelComplete();
}

bool GameEntityPlayer::tickAscent() {
    LevelScreenServices& screen = LevelScreenServices::get();
    // Only Vud starts the final-level crumble, and the flag makes it happen once.
    if (color == VUD && ascendInFinalLevel && !startedGrayTileCrumble &&
        screen.storyAfterChecked()) {
        startedGrayTileCrumble = true;
        gameWorld->finalLevelTileCrumble();
        screen.fadeAllExceptPlayers();
    }
    if (ascendDelay > 0) --ascendDelay;
    // The delay runs out first. The constructor's -1 keeps progress from growing before
    // ascendPlayer.
    if (ascendDelay == 0 && ascendProgress >= 0)
        ascendProgress += ascendInFinalLevel ? ASCEND_SPEED_FINAL : ASCEND_SPEED;
    // Below 8 nothing is shown: two ticks at speed 4, six at the final speed of 1.4.
    if (ascendProgress < ASCENT_VISIBLE) return false;

    showAscentFrame();
    // The start tick is kept by the screen, so only the first character to ascend plays the sound
    // and fades the music.
    if (screen.ascendSoundStartedAt() <= 0) {
        velm::Audio::getInstance().playSound("WF-exit.mp3");
        // Step 0 would read as "not yet" and start the sound again.
        screen.setAscendSoundStartedAt(std::max(1, velm::App::getInstance().tickNumber()));
        screen.fadeOutMusic();
    }
    // The first flash comes past 160 and the second past 320; the counter makes each happen once.
    if ((ascendProgress > HALF && ascendFlashesShown < 1) ||
        (ascendProgress > FULL && ascendFlashesShown <= 1)) {
        gameWorld->flashScreen(true);
        ++ascendFlashesShown;
    }
    showAscentGlow();
    addAscendEffect();
    if (!ascendFinished && ascendProgress >= FULL) {
        ascendFinished = true;
        finishAscend();
    }
    return true;
}

void GameEntityPlayer::showAscentFrame() {
    if (!sprite) return;
    int shown = VUZEVE_STANDING_FRAME;
    if (color != VUZEVE) {
        // Vuzeve keeps frame 18. Humans get 24 + int(2p/320) with p capped at 319: 24 below 160
        // and 25 from there. On the final level they switch to 26 once past about 106.7.
        const double p = std::min(ascendProgress, FULL - 1);
        if (ascendInFinalLevel)
            shown = p > FULL / 3 ? ASCENT_FRAME_FINAL_HIGH : ASCENT_FRAME;
        else
            shown = ASCENT_FRAME + static_cast<int>(2 * p / FULL);
    }
    setFrame(shown);
    // The ascent frames are wider than the walking ones: centre whichever frame is shown.
    sprite->setX(-sprite->width() / 2);
}

void GameEntityPlayer::showAscentGlow() {
    if (!exitGlow || ascendProgress <= HALF || ascendProgress >= GLOW_END) return;
    // The glow shows between 160 and 480. It rises from 0 to 1 over 160–320 and falls back over
    // 320–480, with a floor of 0.01. At p=240 or p=400, g is 0.5 and alpha is 0.375.
    const double g = ascendProgress <= FULL ? (ascendProgress - HALF) / HALF
                                            : std::max(GLOW_END - ascendProgress, 0.01) / HALF;
    DisplayObjectUtil::setTransformWithOrigin(*exitGlow, GLOW_ORIGIN_X, GLOW_ORIGIN_Y, 0,
                                              -GLOW_ORIGIN_Y - height() - GLOW_LIFT);
    exitGlow->setAlpha(GLOW_ALPHA * g);
}

void GameEntityPlayer::addAscendEffect() {
    // Without effects nothing is created and the flag stays false, so the check repeats every
    // tick.
    if (ascendEffectCreated || !spriteGroup || !gameWorld->showEffects) return;
    if (ascendInFinalLevel) {
        // On the final level Vuzeve gets no effect and the humans' effect starts at 288; elsewhere
        // it starts at 240.
        if (color == VUZEVE || ascendProgress < EFFECT_FINAL_AT) return;
        spriteGroup->addChild(velm::ParticleSystem::create<AscendEffectFinal>(0, EFFECT_FINAL_Y));
    } else {
        if (ascendProgress < EFFECT_AT) return;
        spriteGroup->addChild(velm::ParticleSystem::create<AscendEffect>(0, EFFECT_Y));
    }
    ascendEffectCreated = true;
}

void GameEntityPlayer::finishAscend() {
    if (sprite) sprite->setAlpha(0);
    active = false;
}

void GameEntityPlayer::setFrantic() {
    frantic = FRANTIC_STEPS;
}

void GameEntityPlayer::fade() {
    fading = true;
}

void GameEntityPlayer::tickFrantic() {
    // Each quarter turn waits 30 ticks. Starting from direction 3, the turns go 0, 1, 2 and then
    // stop, taking 90 ticks.
    if (frantic <= 0) return;
    if (--frantic > 0) return;
    const int direction = (directionIndex() + 1) % 4;
    const auto [turnDx, turnDy] = velm::Velm::orthoDirFromIndex(direction);
    dx = turnDx;
    dy = turnDy;
    setDirectionSprite();
    resetTurnToPlayerTime();
    if (direction != FACING_DOWN) setFrantic();
}

void GameEntityPlayer::updateSpritePosition() {
    GameEntity::updateSpritePosition();
    if (!ascendInFinalLevel || ascendProgress <= 0 || !spriteGroup) return;
    const auto [ex, ey] = entityCoord;
    // s eases from 0 to 1 as a quarter sine: at t=0.5, s is about 0.707. The sprite moves that
    // fraction from its board position to the target and grows to 4/3 size.
    const double t = std::min(ascendProgress, FULL) / FULL;
    const double s = std::sin(t * std::numbers::pi / 2);
    const double tx = color == VUD ? FLIGHT_CENTRE_X - FLIGHT_SIDE : FLIGHT_CENTRE_X + FLIGHT_SIDE;
    const double scale = 1 + s * FLIGHT_GROWTH;
    spriteGroup->setRotation(0);
    spriteGroup->setX((1 - s) * ex + s * tx);
    // Adding the colour puts Vud and Virovave one pixel apart in y.
    spriteGroup->setY((1 - s) * ey + s * FLIGHT_Y + color);
    spriteGroup->setScaleX(scale);
    spriteGroup->setScaleY(scale);
    gameWorld->addOrDepthSortEntitySprite(spriteGroup);
}
