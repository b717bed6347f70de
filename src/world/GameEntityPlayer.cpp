/*
 * Holds a playable character and how it moves. Each tick the focused character reads a direction
 * from GameInput and calls tryMove, which applies the special-mode rules and the orb powers (Vud's
 * jump, Virovave's diagonal) and checks ice. It then pushes any block in the way and starts the
 * step. arrived runs when the step ends: it checks the level, passes orbs and carries an ice slide
 * on. Gaining and losing the orb and counting broken tiles each record an undo action. height
 * gives the vertical offset for the editor, the ascent, a jump and Vuzeve's bobbing.
 */
#include "world/GameEntityPlayer.h"

#include <cmath>
#include <numbers>

#include "framework/App.h"
#include "framework/Audio.h"
#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "world/DisplayObjectUtil.h"
#include "world/DynamicUtil.h"
#include "world/GameEntityCrystal.h"
#include "world/GameInput.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"
#include "world/LookServices.h"
#include "world/Square.h"
#include "world/TooltipEvents.h"
#include "world/UndoMgr.h"

namespace {
constexpr int GLOW_CELL_W = 200;
constexpr int GLOW_CELL_H = 216;
constexpr double GLOW_X = -200;
constexpr double GLOW_Y = -108;
constexpr int FINAL_ASCEND_DELAY = 100;
constexpr double EDITOR_FLOAT = 10;
constexpr double RISE = 40;
constexpr double HALF_ASCENT = 160;
constexpr double JUMP_HEIGHT = 40;
constexpr double BOB_HEIGHT = 6;
constexpr int BOB_PERIOD = 200;
constexpr int ZAP_REACH = 2;

// The sheet is loaded once for all players. Vuzeve takes cell 1 and everyone else cell 0.
platform::BitmapDataPtr exitGlowPicture(int color) {
    static velm::SpriteSheet sheet("exitglow.png", GLOW_CELL_W, GLOW_CELL_H);
    return sheet.sharedTile(color == GameEntityPlayer::VUZEVE ? 1 : 0, 0);
}
}  // namespace

// Any colour other than Vud or Virovave, Vuzeve included, ignores dressedUp.
std::string GameEntityPlayer::sheetName(int color, bool dressedUp) {
    switch (color) {
        case VUD:
            return dressedUp ? "anim-vud-alt.png" : "anim-vud.png";
        case VIROVAVE:
            return dressedUp ? "anim-virovave-alt.png" : "anim-virovave.png";
        default:
            return "anim-vuzeve.png";
    }
}

GameEntityPlayer::GameEntityPlayer(GameWorld& world, int column, int row, int playerColor,
                                   bool startActive)
    : GameEntity(world, sheetName(playerColor, LookServices::get().charactersDressedUp())) {
    ascendProgress = -1.0;
    x = column;
    y = row;
    color = playerColor;
    active = false;
    framesPerDirection = color == VUZEVE ? 3 : 4;
    // The glow is built only when a sprite exists, and it stays transparent until the ascent shows
    // it.
    if (sprite) {
        exitGlow = std::make_shared<platform::Bitmap>(exitGlowPicture(color));
        DisplayObjectUtil::setTransformBasic(*exitGlow, GLOW_X, GLOW_Y);
        exitGlow->setAlpha(0);
        spriteGroup->addChild(exitGlow);
    }
    isPlayer = true;
    pellet = false;
    activate(startActive);
}

// The direction is marked handled before the move is tried, so a tap that the board refuses is
// still used up. A key held down keeps returning its direction on later ticks.
void GameEntityPlayer::decideMove() {
    if (!hasFocus || LevelScreenServices::get().editMode() || gameWorld->levelIsComplete) return;
    GameInput& input = GameInput::getInstance();
    const auto direction = input.getMoveDirection();
    if (!direction) return;
    input.setMoveDirectionHandled();
    const auto [moveDx, moveDy] = *direction;
    velm::Velm::log("Decide move " + std::to_string(moveDx) + ", " + std::to_string(moveDy) + ", " +
                    (isMoving ? "true" : "false"));
    const bool special = input.getSpecialPowerPressed();
    tryMove(moveDx, moveDy, special);
    // The partner mirrors only if this character really started moving.
    if (isMoving && gameWorld->getSpecial() == Constants::SPECMODE_MIRROR_MOVE && color != VUZEVE)
        mirrorPartner(moveDx, moveDy, special);
}

void GameEntityPlayer::mirrorPartner(int moveDx, int moveDy, bool special) {
    // This relies on players being indexed by colour: Vud's partner is Virovave, and anyone else's
    // is Vud.
    const std::size_t index = color == VUD ? VIROVAVE : VUD;
    if (gameWorld->players.size() <= index) return;
    auto& partner = static_cast<GameEntityPlayer&>(*gameWorld->players[index]);
    // A partner absent from the puzzle would never finish the step, and one still walking
    // would start a second step in the middle of the first.
    if (!partner.active || partner.isMoving) return;
    // The horizontal part is reversed and the vertical part kept: a step of (1, 0) makes the
    // partner try (-1, 0).
    partner.tryMove(-moveDx, moveDy, special);
}

void GameEntityPlayer::tryMove(int moveDx, int moveDy, bool special) {
    const int mode = gameWorld->getSpecial();
    // In one-way mode Vud may never step right and Virovave never left.
    if (mode == Constants::SPECMODE_ONE_WAY &&
        ((color == VUD && moveDx == 1) || (color == VIROVAVE && moveDx == -1)))
        return;
    // The character turns to face the move even when the move is then refused.
    dx = moveDx;
    dy = moveDy;
    setDirectionSprite();
    jumping = false;
    bool diagonal = false;
    // The orb powers change dx and dy here. Vuzeve with the orb and the power key walks normally.
    // Without an orb, pressing the power key cancels the move entirely.
    if (pellet && special) {
        if (color == VUD && !prepareJump()) return;
        if (color == VIROVAVE) {
            if (!prepareDiagonal()) return;
            diagonal = true;
        }
    }
    if (!pellet && special) return;

    Square* target = gameWorld->squareAt(x + dx, y + dy);
    if (target && target->playerCanEnter(color)) {
        if (mode == Constants::SPECMODE_ICE && target->type == SquareType::WHITE_CLOUD &&
            !iceSlideEndsWell())
            return;
        GameEntityCrystal* block = target->containsPushable();
        // A jump or a diagonal step never pushes. Short-circuiting means push is tried only on a
        // plain step, and then the block starts moving before the player.
        const bool blocked = block && (jumping || diagonal || !block->push(dx, dy));
        if (block && !blocked) pushing = true;
        if (!blocked) startStep(*target);
    }
    // On failure the jump flag is cleared again. A jump or diagonal that did start spends the orb.
    if (!isMoving) {
        jumping = false;
        resetTurnToPlayerTime();
    } else if (jumping || diagonal) {
        losePellet();
    }
}

// The squares passed over must exist and hold no block; the landing square is checked by tryMove.
// At x=4 facing (1, 0), a normal jump checks x=5 and lands on x=6, and a far jump checks 5 and 6
// and lands on 7.
bool GameEntityPlayer::prepareJump() {
    const auto free = [this](int distance) {
        const Square* over = gameWorld->squareAt(x + distance * dx, y + distance * dy);
        return over && !over->containsPushable();
    };
    if (!free(1)) return false;
    int distance = 2;
    if (gameWorld->getSpecial() == Constants::SPECMODE_FAR_JUMP) {
        distance = 3;
        if (!free(2)) return false;
    }
    dx *= distance;
    dy *= distance;
    jumping = true;
    return true;
}

bool GameEntityPlayer::prepareDiagonal() {
    // side is the direction three places on in the orthogonal order. Adding it turns the straight
    // step into a diagonal one.
    const velm::StepVector side =
        velm::Velm::orthoDirFromIndex((velm::Velm::orthoDirIndex(dx, dy) + 3) % 4);
    int blocks = 0;
    for (const auto& [cx, cy] :
         {std::array<int, 2>{x + dx, y + dy}, std::array<int, 2>{x + side[0], y + side[1]}}) {
        const Square* corner = gameWorld->squareAt(cx, cy);
        if (corner && corner->containsPushable()) ++blocks;
    }
    // The diagonal is refused only when both corner squares hold a block; one block is enough to
    // slip past.
    if (blocks == 2) return false;
    dx += side[0];
    dy += side[1];
    return true;
}

bool GameEntityPlayer::iceSlideEndsWell() const {
    // The search starts two squares out because the target one square out is the white cloud
    // itself. Leaving the board counts as a bad end.
    int cx = x + 2 * dx;
    int cy = y + 2 * dy;
    const Square* beyond = gameWorld->squareAt(cx, cy);
    while (beyond && beyond->type == SquareType::WHITE_CLOUD) {
        cx += dx;
        cy += dy;
        beyond = gameWorld->squareAt(cx, cy);
    }
    return beyond && beyond->playerCanEnter(color);
}

void GameEntityPlayer::startStep(Square& target) {
    isMoving = true;
    // Vuzeve's float sound plays only on steps that begin with whichFootForward at 0.
    if (color == VUZEVE && whichFootForward == 0)
        velm::Audio::getInstance().playSound("WF-vuzeve-float.mp3", false);
    // A continued ice slide is not counted as a new action.
    if (!continuingSlide_) gameWorld->actionsGoingOn(1);
    target.entityComing(*this);
    gameWorld->resetSwitchCounter();
}

// Up to ZAP_REACH squares ahead are checked. A square the character cannot enter is skipped
// without stopping the reach, a square holding a player stops it, and the orb is spent only if
// something was zapped.
void GameEntityPlayer::aliceZap() {
    bool zapped = false;
    for (int k = 1; k <= ZAP_REACH; ++k) {
        Square* ahead = gameWorld->squareAt(x + k * dx, y + k * dy);
        if (!ahead || !ahead->playerCanEnter(color)) continue;
        if (ahead->containsPlayer()) break;
        ahead->zap();
        zapped = true;
    }
    if (!zapped) return;
    velm::Audio::getInstance().playSound("zap2.mp3");
    losePellet();
}

// The checks are ordered: editor, ascent, jump, Vuzeve's bob, then 0.
double GameEntityPlayer::height() const {
    const LevelScreenServices& screen = LevelScreenServices::get();
    if (screen.editMode()) return color == VUZEVE ? EDITOR_FLOAT : 0;
    if (ascendProgress > 0 && !screen.isStoryShowing()) {
        if (ascendInFinalLevel) return 0;
        // Each half rises by RISE as a quarter sine: p from 0 to 160 goes through sin(0) to
        // sin(pi/2), so the height is 40 at 160 and 80 at 320. At p=80 the height is 40*sin(pi/4),
        // about 28.3.
        const double p = ascendProgress;
        if (p <= HALF_ASCENT)
            return RISE * std::sin(std::min(p, HALF_ASCENT) * std::numbers::pi / 320);
        return RISE +
               RISE * std::sin(std::min(p - HALF_ASCENT, HALF_ASCENT) * std::numbers::pi / 320);
    }
    // If moveProgress runs from 0 to 100, the arc peaks at JUMP_HEIGHT halfway through the step.
    if (jumping) return JUMP_HEIGHT * std::sin(std::numbers::pi * moveProgress / 100);
    if (color == VUZEVE)
        return BOB_HEIGHT * std::sin(2 * std::numbers::pi * velm::App::getInstance().tickNumber() /
                                     BOB_PERIOD) -
               BOB_HEIGHT;
    return 0;
}

void GameEntityPlayer::arrived() {
    gameWorld->checkLevelComplete();
    gameWorld->checkWarning();
    // Only a move of more than one square on an axis, such as a jump, gets the landing sound.
    if (std::abs(dx) > 1 || std::abs(dy) > 1)
        velm::Audio::getInstance().playSound("WF-jump-landing.mp3");
    if (Square* here = square()) passOrbs(*here);
    GameEntity::arrived();
    const Square* here = square();
    if (here && here->type == SquareType::WHITE_CLOUD &&
        gameWorld->getSpecial() == Constants::SPECMODE_ICE) {
        // The flag keeps startStep from counting the continued slide as a new action, and it is
        // cleared right after.
        continuingSlide_ = true;
        tryMove(dx, dy, false);
        continuingSlide_ = false;
    }
    if (color == VUZEVE) gameWorld->vuzeveArrived(x, y);
}

void GameEntityPlayer::countBreak() {
    ++tilesBroken;
    // Each break is undone by taking one off the count again.
    TooltipEvents::get().eventVudBroke(tilesBroken);
    const std::weak_ptr<GameEntity> weak = weak_from_this();
    UndoMgr::getInstance().addAction(UndoAction([weak] {
                                         if (const auto entity = weak.lock())
                                             --static_cast<GameEntityPlayer&>(*entity).tilesBroken;
                                     }),
                                     true);
}

bool GameEntityPlayer::standingOnCorrectExit() const {
    if (isMoving || !active) return false;
    const Square* here = square();
    // A gray exit takes any character.
    return here && here->type == SquareType::EXIT &&
           (here->color == color || here->color == Constants::COL_GRAY);
}

void GameEntityPlayer::ascendPlayer() {
    losePellet();
    // On the final level the ascent waits FINAL_ASCEND_DELAY ticks before progress starts to grow.
    ascendInFinalLevel =
        DynamicUtil::has(LevelScreenServices::get().currentLevelObj(), "finalLevel");
    if (ascendInFinalLevel) {
        ascendDelay = FINAL_ASCEND_DELAY;
        startedGrayTileCrumble = false;
    }
    // Raising progress from its starting -1 to 0 lets tickAscent begin counting.
    ascendProgress = 0;
    spriteGroup->setAlpha(1);
}

void GameEntityPlayer::losePellet() {
    // With no orb held this does nothing, and so records no undo.
    if (!pellet) return;
    pellet = false;
    showOrbEffect(false);
    const std::weak_ptr<GameEntity> weak = weak_from_this();
    UndoMgr::getInstance().addAction(UndoAction([weak] {
        if (const auto entity = weak.lock()) {
            auto& player = static_cast<GameEntityPlayer&>(*entity);
            player.showOrbEffect(true);
            player.pellet = true;
        }
    }));
    Square* here = square();
    // Vuzeve standing on another orb picks it up at once, so she can still hold one when this
    // returns.
    if (color == VUZEVE && here && here->pellet) {
        here->removePellet();
        acquirePellet();
    }
}

void GameEntityPlayer::acquirePellet() {
    // This does not check whether an orb is already held.
    pellet = true;
    if (color == VUZEVE)
        velm::Audio::getInstance().playSound("WF-bite.mp3");
    else
        showOrbEffect(true);
    const std::weak_ptr<GameEntity> weak = weak_from_this();
    // The undo also takes back any tilt, since tilting needs the orb.
    UndoMgr::getInstance().addAction(UndoAction([weak] {
                                         const auto entity = weak.lock();
                                         if (!entity) return;
                                         auto& player = static_cast<GameEntityPlayer&>(*entity);
                                         player.showOrbEffect(false);
                                         player.pellet = false;
                                         player.gameWorld->tilt(false);
                                     }),
                                     true);
}
