/*
 * Builds and animates a board entity. The constructor cuts or reuses its sheet's frames, builds a
 * display group of shadow and animated sprite, and places it at its square's coordinates. On each
 * tick an idle entity asks decideMove for a step and plays idle turns and blinks, while a moving
 * one shows walking frames and adds moveSpeed to moveProgress. Once the progress passes 99,
 * endStep moves the entity to the next square, records an undo action and tells both squares.
 * Placement goes through updateSpritePosition, which recomputes the coordinates, the shadow and
 * the sprite's lift, then depth-sorts the group.
 */
#include "world/GameEntity.h"

#include <cmath>
#include <map>
#include <numbers>

#include "framework/App.h"
#include "framework/Audio.h"
#include "framework/Settings.h"
#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "world/Constants.h"
#include "world/DisplayObjectUtil.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"
#include "world/Square.h"
#include "world/UndoMgr.h"
#include "world/WorldRandom.h"

namespace {
// resetTurnToPlayerTime adds a random share of this to this itself; a draw of 0.5 gives 360 ticks.
constexpr int TURN_TIME = 240;
// Frames of the character layout.
constexpr int STANDING = 16;
constexpr int BLINKING = 20;
// Offset of Vuzeve's orb-carrying frames; idleAnimations treats shown frames 20 to 35 as orb
// walking.
constexpr int WITH_ORB = 20;
// Frame 17: standing, facing right.
constexpr int FIRST_FRAME_CHARACTER = 17;
// Each column holds four rows, so human sheets give 24 frames and the dog sheet 40.
constexpr int CHARACTER_COLUMNS = 6;
constexpr int VUZEVE_COLUMNS = 10;
// Human sheets also get three wide cells from column 3 of a grid of this width, appended as frames
// 24 to 26.
constexpr int WIDE_CELL = 217;
constexpr int WIDE_COLUMN = 3;
constexpr int WIDE_FRAMES = 3;
// The group turns about a point this far above its feet: updateSpritePosition uses origin (0, -45)
// placed at y - 45, so an unturned group sits at entityCoord.
constexpr int PULSE_PIVOT = 45;
constexpr double SHADOW_ORIGIN_X = 54;
constexpr double SHADOW_ORIGIN_Y = 186;
constexpr double SHADOW_Y = -30;
// The colour number given the dog's rules: no step sound, orb frames and no idle turning.
constexpr int VUZEVE = 2;

struct Frames {
    std::vector<platform::BitmapDataPtr> list;
    bool characterLayout = false;
};

// The shadow every entity stands on, looked up once it is found.
platform::BitmapDataPtr shadowPicture() {
    // The lookup is retried on each call until it returns a picture, then kept.
    static platform::BitmapDataPtr picture;
    if (!picture) picture = velm::Velm::getImage("shadow.png");
    return picture;
}

bool startsWith(const std::string& text, const std::string& prefix) {
    // compare gives 0 only when the text begins with the prefix; a text shorter than the prefix
    // fails.
    return text.compare(0, prefix.size(), prefix) == 0;
}
}  // namespace

std::vector<platform::BitmapDataPtr> GameEntity::cutFrames(const std::string& spriteName,
                                                           int perDirection,
                                                           bool& characterLayout) {
    // Frames are cut once per sheet and shared by every entity showing it.
    static std::map<std::string, Frames> cache;
    // The frame count is part of the key, so one sheet cut with different counts is cached twice,
    // e.g. as "name.png#2" and "name.png#4".
    const std::string key = spriteName + "#" + std::to_string(perDirection);
    auto found = cache.find(key);
    if (found == cache.end()) {
        Frames frames;
        velm::SpriteSheet sheet(spriteName, Constants::ENTITYW, Constants::ENTITYH);
        const bool human =
            startsWith(spriteName, "anim-vud") || startsWith(spriteName, "anim-virovave");
        const bool dog = spriteName == "anim-vuzeve.png";
        frames.characterLayout = human || dog;
        // The character layout ignores perDirection and uses the sheet's own column count.
        const int columns = human ? CHARACTER_COLUMNS : dog ? VUZEVE_COLUMNS : perDirection;
        for (int column = 0; column < columns; ++column)
            for (int row = 0; row < 4; ++row)
                frames.list.push_back(sheet.tile(column, row));
        if (human) {
            velm::SpriteSheet wide(spriteName, WIDE_CELL, Constants::ENTITYH);
            for (int row = 0; row < WIDE_FRAMES; ++row)
                frames.list.push_back(wide.tile(WIDE_COLUMN, row));
        }
        found = cache.emplace(key, std::move(frames)).first;
    }
    // The layout flag is cached with the frames, so a cache hit reports it as the first cut did.
    characterLayout = found->second.characterLayout;
    // Returns a copy of the vector; the bitmaps it points to are shared.
    return found->second.list;
}

void GameEntity::prepareFrames(const std::string& spriteName) {
    bool characterLayout = false;
    // Uses the same count the constructor does, since framesPerDirection still holds its initial
    // value while the base constructor runs, so both hit one cache key.
    cutFrames(spriteName, FRAMES_PER_DIRECTION, characterLayout);
}

GameEntity::GameEntity(GameWorld& world, const std::string& spriteName) : gameWorld(&world) {
    // While spriteGroup is null, setAngle skips repositioning; calls made in the constructor reach
    // GameEntity's own virtual versions, not a subclass's.
    setAngle(0);
    updateZValue();
    moveSpeed =
        velm::Settings::getInstance().getBool("fastWalk", false) ? FAST_MOVE_SPEED : MOVE_SPEED;
    resetTurnToPlayerTime();
    std::vector<platform::BitmapDataPtr> frames =
        cutFrames(spriteName, framesPerDirection, newTileLayout);
    // Direction (1, 0) with progress 0 gives the square's own position.
    entityCoord = gameWorld->entityCoordinates(x, y, 1, 0, 0);
    spriteGroup = std::make_shared<platform::Sprite>();
    spriteGroup->setX(entityCoord[0]);
    spriteGroup->setY(entityCoord[1]);
    spriteGroup->setAlpha(active ? 1 : 0);
    sprite = std::make_shared<velm::BitmapAnimation>(std::move(frames), "entity-" + spriteName);
    if (hasShadow) shadow = std::make_shared<platform::Bitmap>(shadowPicture());
    // Puts the sprite's bottom centre on the group's origin.
    sprite->setX(-sprite->width() / 2);
    sprite->setY(-sprite->height());
    if (shadow)
        DisplayObjectUtil::setTransformWithOrigin(*shadow, shadow->width() / 2, shadow->height(), 0,
                                                  0);
    // Single-frame sheets keep their frame; others start facing right, as frame 17 or frame 1
    // (column 0, row 1).
    if (sprite->numberOfFrames() > 1) setFrame(newTileLayout ? FIRST_FRAME_CHARACTER : 1);
    if (shadow) spriteGroup->addChild(shadow);
    spriteGroup->addChild(sprite);
    addSpriteToCanvas();
}

GameEntity::~GameEntity() = default;

double GameEntity::setAngle(double a) {
    angle = a;
    if (spriteGroup) updateSpritePosition();
    return a;
}

void GameEntity::addSpriteToCanvas() {
    gameWorld->addOrDepthSortEntitySprite(spriteGroup);
}

void GameEntity::setFocus(bool focus) {
    hasFocus = focus;
    // Gaining focus makes the group fully opaque; losing it leaves the alpha for tick's pulse to
    // set.
    if (sprite && focus) spriteGroup->setAlpha(1);
    updateZValue();
}

void GameEntity::swapWith(GameEntity& other) {
    std::swap(x, other.x);
    std::swap(y, other.y);
    // Both entities end any step in progress, so neither finishes a half-walked move at its
    // swapped square.
    isMoving = other.isMoving = false;
    moveProgress = other.moveProgress = 0;
    resetTurnToPlayerTime();
    other.resetTurnToPlayerTime();
    // Only the other entity is told it arrived and is moved on screen here.
    other.arrived();
    other.updateSpritePosition();
}

void GameEntity::arrived() {
    updateZValue();
    // Off the board squareAt gives null and no square is told.
    if (Square* here = square()) here->entityArrived(*this);
    pushing = false;
}

void GameEntity::updateSpritePosition() {
    entityCoord = gameWorld->entityCoordinates(x, y, dx, dy, moveProgress);
    const double h = height();
    // The shadow fades and shrinks as the entity rises: at height 4, alpha is 0.45 and scale 0.8.
    // At height 0 it is left as it was.
    if (h != 0 && shadow) {
        shadow->setAlpha((24 - h) * 0.9 / 40);
        DisplayObjectUtil::setTransformWithOrigin(*shadow, SHADOW_ORIGIN_X, SHADOW_ORIGIN_Y, 0,
                                                  SHADOW_Y, 0, (84 - h) / 100);
    }
    // Lifts the sprite by the entity's height above its bottom-centre position.
    if (sprite) sprite->setY(-sprite->height() - h);
    DisplayObjectUtil::setTransformWithOrigin(*spriteGroup, 0, -PULSE_PIVOT, entityCoord[0],
                                              entityCoord[1] - PULSE_PIVOT, angle, 1);
    // Re-sorts on every placement, since a change of y changes the depth.
    gameWorld->addOrDepthSortEntitySprite(spriteGroup);
}

void GameEntity::resetTurnToPlayerTime() {
    turnToPlayerTimer = static_cast<int>(WorldRandom::next() * TURN_TIME) + TURN_TIME;
}

int GameEntity::directionIndex() const {
    return velm::Velm::orthoDirIndex(dx, dy);
}

Square* GameEntity::square() const {
    return gameWorld->squareAt(x, y);
}

void GameEntity::tick() {
    // Inactive entities neither move, animate nor pulse.
    if (!active) return;
    if (!isMoving) {
        decideMove();
        if (!isMoving) idleAnimations();
    }
    const int dir = directionIndex();
    // Ascending players and the dog are placed again even when standing still.
    bool placeAgain = isPlayer && (ascendProgress >= 0 || color == VUZEVE);
    if (isMoving) {
        if (hasWalkAnim) showWalkingFrame(dir);
        advanceStep();
        placeAgain = true;
    }
    if (active && !hasFocus) {
        if (!sprite) return;
        if (isPlayer && ascendProgress < 0) {
            // The sine's range of -1 to 1 maps to alpha 0.2 to 0.5, with one cycle every 160
            // ticks; in the editor the alpha stays 1.
            const double pulse = (std::sin(2 * std::numbers::pi *
                                           velm::App::getInstance().tickNumber() / PULSE_PERIOD) +
                                  1) *
                                     0.15 +
                                 0.2;
            spriteGroup->setAlpha(LevelScreenServices::get().editMode() ? 1 : pulse);
        }
    }
    if (sprite && placeAgain) updateSpritePosition();
}

void GameEntity::idleAnimations() {
    const bool editor = LevelScreenServices::get().editMode();
    // The old layout folds walking frames back to standing: frame 6 becomes 2.
    if (!newTileLayout && getFrame() >= 4) setFrame(getFrame() % 4);
    if (blinkTimer > 0 && !editor) --blinkTimer;
    if (newTileLayout) {
        const int shown = getFrame();
        const bool orbWalk = isPlayer && color == VUZEVE && shown >= WITH_ORB && shown <= 35;
        // Shows the standing frame again when a walking frame (below 16) is shown, a blink has
        // just run out, or Vuzeve's orb-walk frame is shown; -1 marks no blink running.
        if (shown < STANDING || blinkTimer == 0 || orbWalk) {
            setDirectionSprite();
            blinkTimer = -1;
            blinkRecoveryTimer = BLINK_RECOVERY;
        }
    }
    // Idle turning and blinking are only for players with a colour below VUZEVE that are not
    // ascending.
    if (!isPlayer || color >= VUZEVE || ascendProgress >= 0) return;
    if (turnToPlayerTimer > 0 && !editor) {
        --turnToPlayerTimer;
        // In the last ten ticks a character facing up turns left or right at random; at zero it
        // faces down.
        if (turnToPlayerTimer < 10) {
            if (turnToPlayerTimer == 0) {
                dx = 0;
                dy = 1;
            } else if (dy == -1) {
                dy = 0;
                dx = WorldRandom::next() < 0.5 ? 1 : -1;
            }
            setDirectionSprite();
        }
    }
    if (blinkRecoveryTimer > 0) --blinkRecoveryTimer;
    // The blink chance is 0.005 per tick; a character never blinks while facing up or within
    // BLINK_RECOVERY ticks of the last blink.
    if (!editor && dy != -1 && blinkRecoveryTimer == 0 && WorldRandom::next() < 0.005) {
        setBlinkSprite();
        blinkTimer = BLINK_STEPS;
    }
}

void GameEntity::showWalkingFrame(int dir) {
    const int mp = moveProgress;
    const int foot = whichFootForward;
    const bool sideways = dir == 1 || dir == 3;
    int walkFrame = 0;
    if (framesPerDirection == 4 && sideways) {
        // For example, direction 1, foot 1 and progress 60 give 4 + 2 + 1 = frame 7.
        walkFrame = 4 * dir + 2 * foot + mp / 50;
    } else if (framesPerDirection == 4) {
        static constexpr int FOOT0[] = {1, 0, 2};
        static constexpr int FOOT1[] = {3, 2, 0};
        // Progress 0 to 33 picks entry 0, 34 to 67 entry 1, and anything later entry 2.
        const int v = std::min(mp / 34, 2);
        walkFrame = 4 * dir + (foot == 0 ? FOOT0[v] : FOOT1[v]);
    } else if (framesPerDirection != 2 && sideways && newTileLayout) {
        // Foot 0 runs w through 0, 1, 2; foot 1 gives 3, 4, 5, folded by 5 - w to 2, 1, 0.
        // Progress 50 on foot 1 gives 4, then 1.
        int w = static_cast<int>(mp / 33.4) + 3 * foot;
        if (w > 2) w = 5 - w;
        walkFrame = 4 * dir + w + (pellet ? WITH_ORB : 0);
    } else if (framesPerDirection != 2 && sideways) {
        // Progress 70 gives w 2 and so frame dir + 8.
        int w = static_cast<int>(mp * 1.5 / 100) + 1;
        if (w == 3) w = 2;
        walkFrame = dir + 4 * w;
    } else {
        // Progress 21 to 80 shows the mid-step frame; the rest of the step shows standing.
        const bool midStep = mp >= 21 && mp <= 80;
        if (newTileLayout)
            walkFrame = 4 * dir + (midStep ? 1 : 0) + (color == VUZEVE && pellet ? WITH_ORB : 0);
        else
            walkFrame = dir + (midStep ? 4 : 0);
    }
    setFrame(walkFrame);
}

void GameEntity::advanceStep() {
    moveProgress += moveSpeed;
    if (moveProgress > 99) endStep();
}

void GameEntity::endStep() {
    // Feet alternate with each completed step.
    whichFootForward = 1 - whichFootForward;
    jumping = false;
    const int oldX = x;
    const int oldY = y;
    // The facing before the step is kept so the undo action restores it.
    const int stepDx = dx;
    const int stepDy = dy;
    x += dx;
    y += dy;
    isMoving = false;
    resetTurnToPlayerTime();
    moveProgress = 0;
    if (makeStepSound && !(isPlayer && color == VUZEVE))
        velm::Audio::getInstance().playSound("step.mp3", false);
    Square* left = gameWorld->squareAt(oldX, oldY);
    if (left) left->entityLeft(*this);

    // True only in ice mode when the square just left is a white cloud.
    const bool offIce = gameWorld->getSpecial() == Constants::SPECMODE_ICE && left &&
                        left->type == SquareType::WHITE_CLOUD;
    // A weak pointer keeps the undo action from keeping the entity alive; once it is gone the
    // action does nothing.
    const std::weak_ptr<GameEntity> weak = weak_from_this();
    UndoMgr::getInstance().addAction(UndoAction([weak, oldX, oldY, stepDx, stepDy] {
                                         const auto entity = weak.lock();
                                         if (!entity) return;
                                         entity->x = oldX;
                                         entity->y = oldY;
                                         entity->dx = stepDx;
                                         entity->dy = stepDy;
                                         entity->updateSpritePosition();
                                         entity->setDirectionSprite();
                                         entity->updateZValue();
                                     }),
                                     !isPlayer || offIce);
    arrived();
    // The world's count of actions going on is lowered only when arrived() has not set the entity
    // moving again.
    if (!isMoving) gameWorld->actionsGoingOn(-1);
    // While the board waits to judge this step, an undo would take back what it judges.
    if (!gameWorld->judgementPending()) UndoMgr::getInstance().tick();
}

int GameEntity::standingOnExitStatus() const {
    if (!isPlayer || !active) return 0;
    const Square* here = square();
    if (!here || here->type != SquareType::EXIT) return 0;
    // Gives 1 on an exit of the entity's colour or a gray exit, -1 on an exit of another colour,
    // and 0 anywhere else.
    return here->color == color || here->color == Constants::COL_GRAY ? 1 : -1;
}

void GameEntity::setBlinkSprite() {
    // Blink frames sit at 20 + direction in the character layout and at 4 + direction otherwise.
    setFrame(directionIndex() + (newTileLayout ? BLINKING : 4));
}

void GameEntity::setDirectionSprite() {
    int standing = directionIndex();
    if (newTileLayout) {
        standing += STANDING;
        // Vuzeve standing right with an orb shows 1 + 16 + 20 = frame 37.
        if (isPlayer && color == VUZEVE && pellet) standing += WITH_ORB;
    }
    setFrame(standing);
}

int GameEntity::setFrame(int f) {
    if (!sprite) {
        velm::Velm::log("GameEntity has no sprite. pl=" + std::string(isPlayer ? "true" : "false") +
                        ", " + std::to_string(color));
        // Without a sprite the stored frame is returned unchanged and nothing is set.
        return frame;
    }
    sprite->setFrame(f);
    // Returns the frame the sprite reports after setting, not f itself.
    return sprite->getFrame();
}

int GameEntity::getFrame() const {
    return sprite ? sprite->getFrame() : frame;
}

void GameEntity::cleanup() {
    gameWorld->removeEntitySprite(spriteGroup);
}

void GameEntity::activate(bool value) {
    active = value;
    // Activation shows or hides the entity through alpha 1 or 0, then faces, places and sorts it
    // again.
    spriteGroup->setAlpha(value ? 1 : 0);
    setDirectionSprite();
    updateSpritePosition();
    updateZValue();
}
