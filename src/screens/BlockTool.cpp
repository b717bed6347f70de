/*
 * An editor tool that puts a crystal block on a square, or changes the light bomb of a block
 * already there, and records an undo step each time. The icon is cut from the crystal sprite
 * sheet. place() marks the world untested, makes the change, then adds a milestone and a closure
 * that reverts it.
 */
#include "screens/BlockTool.h"

#include <memory>

#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "world/GameEntityCrystal.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/UndoMgr.h"

namespace {

constexpr int CELL_W = 108;
constexpr int CELL_H = 216;
// The icon is the block without the empty air above it.
constexpr int ICON_TOP = 83;
// This leaves 216 - 83 = 133 rows of block.
constexpr int ICON_H = CELL_H - ICON_TOP;

platform::BitmapDataPtr blockIcon(bool bomb) {
    const platform::BitmapDataPtr cell =
        velm::SpriteSheet("crystal.png", CELL_W, CELL_H).tile(bomb ? 1 : 0, 0);
    auto picture = std::make_shared<platform::BitmapData>(CELL_W, ICON_H, true, 0);
    picture->copyPixels(*cell, {0, ICON_TOP, CELL_W, ICON_H}, {0, 0});
    return picture;
}

}  // namespace

BlockTool::BlockTool(bool bomb) : EditTool(icon(blockIcon(bomb))), hasLightBomb(bomb) {}

void BlockTool::place(Square& square) {
    velm::Velm::log("Place block");
    if (square.type == SquareType::NOTHING) return;
    GameWorld& world = *GameWorld::getInstance();
    // Each closure holds a weak pointer, so an undo after the square has gone does nothing.
    const std::weak_ptr<Square> weak = square.weak_from_this();
    const bool bomb = hasLightBomb;
    UndoAction::Closure undo;
    if (GameEntity* entity = square.containsEntity()) {
        // A character's square, or a block that already has this bomb setting, returns before any
        // change, so no undo step is recorded.
        if (entity->isPlayer) return;
        auto& block = static_cast<GameEntityCrystal&>(*entity);
        if (block.hasLightBomb == bomb) return;
        world.setTested(false);
        block.setHasLightBomb(bomb);
        // The undo sets the opposite of bomb, which was the block's value, since an equal value
        // returned above.
        undo = [weak, bomb] {
            const auto blockSquare = weak.lock();
            if (!blockSquare) return;
            if (GameEntityCrystal* placed = blockSquare->containsPushable())
                placed->setHasLightBomb(!bomb);
        };
    } else {
        world.setTested(false);
        // The new block goes into world.players, the same list that holds the characters.
        world.players.push_back(
            std::make_shared<GameEntityCrystal>(world, square.x, square.y, bomb));
        undo = [weak] {
            const auto blockSquare = weak.lock();
            if (blockSquare) GameWorld::getInstance()->removeBlock(blockSquare->containsPushable());
        };
    }
    UndoMgr& history = UndoMgr::getInstance();
    // The milestone before the action makes this placement an undo step of its own.
    history.addMilestone();
    history.addAction(UndoAction(std::move(undo)));
}
