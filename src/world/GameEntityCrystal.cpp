/*
 * A pushable block that slides one square per push, pushes any row of blocks ahead of it, and
 * keeps sliding over cloud squares. Its sprite frame follows whether it carries a light bomb and,
 * if not, its colour. Landing on an empty square makes it vanish into that square as a tile or
 * light-bomb square, adjusting the world's tile count and recording an undo step. push starts a
 * move, and arrived then decides whether to slide on or fill.
 */
#include "world/GameEntityCrystal.h"

#include "framework/Audio.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/UndoMgr.h"
#include "world/WorldRandom.h"

namespace {
// Frames of "crystal.png" by what the block is.
constexpr int FRAME_BOMB = 1;
constexpr int FRAME_BROWN = 3;
constexpr int FRAME_BLUE = 2;
constexpr int FRAME_BOTH = 0;
}  // namespace

GameEntityCrystal::GameEntityCrystal(GameWorld& world, int column, int row, bool bomb,
                                     int blockColor)
    : GameEntity(world, "crystal.png") {
    x = column;
    y = row;
    color = blockColor;
    isPushable = true;
    isPlayer = false;
    makeStepSound = false;
    hasWalkAnim = false;
    // Runs after color is set, because it also picks the frame from color.
    setHasLightBomb(bomb);
    activate(true);
}

bool GameEntityCrystal::setHasLightBomb(bool value) {
    hasLightBomb = value;
    setDirectionSprite();
    return value;
}

// A bomb outranks colour. Colours 0 and 1 get their own frames, and every other value, such as the
// default 2, gets the combined frame.
void GameEntityCrystal::setDirectionSprite() {
    if (hasLightBomb)
        setFrame(FRAME_BOMB);
    else if (color == 0)
        setFrame(FRAME_BROWN);
    else if (color == 1)
        setFrame(FRAME_BLUE);
    else
        setFrame(FRAME_BOTH);
}

// A block that is already moving refuses. For three blocks in a row pushed right, the recursion
// moves the far block first. If that block cannot move, false returns down the row and none of
// them starts.
bool GameEntityCrystal::push(int pushDx, int pushDy, bool continuingSlide) {
    if (isMoving) return false;
    dx = pushDx;
    dy = pushDy;
    Square* target = gameWorld->squareAt(x + dx, y + dy);
    if (!target || target->containsPlayer()) return false;
    GameEntityCrystal* next = target->containsPushable();
    if (next && next != this && !next->push(pushDx, pushDy)) return false;
    isMoving = true;
    velm::Audio::getInstance().playSound(
        WorldRandom::next() < 0.5 ? "WF-slide.mp3" : "WF-slide2.mp3", false);
    // A slide continued over a cloud belongs to the action already counted, so only the first push
    // of a slide adds one.
    if (!continuingSlide) gameWorld->actionsGoingOn(1);
    target->entityComing(*this);
    return true;
}

void GameEntityCrystal::arrived() {
    // The base call runs first so that square() below finds the square just reached.
    GameEntity::arrived();
    Square* here = square();
    if (!here) return;
    // A cloud sends the block on in the same direction. If that push fails, the block stays on the
    // cloud.
    if (here->type == SquareType::WHITE_CLOUD || here->type == SquareType::BLACK_CLOUD)
        push(dx, dy, true);
    else if (here->type == SquareType::NOTHING)
        fillHole(*here);
}

void GameEntityCrystal::fillHole(Square& hole) {
    // The block is hidden and deactivated, not destroyed, so the undo below can bring it back.
    active = false;
    spriteGroup->setAlpha(0);
    const int holeColor = hole.color;
    // This is read before the type changes, so delta is the change in countsAsTile. A hole that
    // did not count and becomes a counted tile gives 0 then 1, so delta is 1.
    const int before = hole.countsAsTile() ? 1 : 0;
    hole.type = hasLightBomb ? SquareType::LIGHT_BOMB : SquareType::TILE;
    hole.color = color;
    // A block of a kind that makes no breakable tile adds none to the count.
    const int delta = (hole.countsAsTile() ? 1 : 0) - before;
    gameWorld->changeNumberOfTiles(delta);
    hole.updateTile();
    velm::Audio::getInstance().playSound("WF-block-drop.mp3", false);

    // Weak references let the undo do nothing if the block or the square no longer exists.
    const std::weak_ptr<GameEntity> weakBlock = weak_from_this();
    const std::weak_ptr<Square> weakHole = hole.weak_from_this();
    // The undo reverses each step: it reactivates the block, takes back the same delta, restores
    // the hole and its former colour, shows the block and reports blockPlaced(-1).
    UndoMgr::getInstance().addAction(UndoAction([weakBlock, weakHole, delta, holeColor] {
                                         const auto block = weakBlock.lock();
                                         const auto square = weakHole.lock();
                                         if (!block || !square) return;
                                         block->active = true;
                                         block->gameWorld->changeNumberOfTiles(-delta);
                                         square->type = SquareType::NOTHING;
                                         square->color = holeColor;
                                         square->updateTile();
                                         block->spriteGroup->setAlpha(1);
                                         block->gameWorld->blockPlaced(-1, block->x, block->y);
                                     }),
                                     true);
    gameWorld->blockPlaced(1, x, y);
}
