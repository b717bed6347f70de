/*
 * Puts an orb on a square from the editor and records the change as one undo step of its own. The
 * undo step takes the orb off again.
 */
#include "screens/OrbTool.h"

#include <memory>

#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/UndoMgr.h"

namespace {

// Each tile of the orb sprite sheet is this many pixels square, and the icon is its first tile.
constexpr int CELL = 90;

}  // namespace

OrbTool::OrbTool()
    : EditTool(icon(velm::SpriteSheet("pellet_iso.png", CELL, CELL, 1).tile(0, 0))) {}

void OrbTool::place(Square& square) {
    // A square that already holds an orb is left alone, so no empty undo step is recorded.
    if (square.pellet) return;
    GameWorld::getInstance()->setTested(false);
    square.addPellet();
    square.updateTile();
    velm::Velm::log("added pellet");
    // The undo holds the square weakly and does nothing once the square is gone.
    const std::weak_ptr<Square> weak = square.weak_from_this();
    UndoMgr& undo = UndoMgr::getInstance();
    // The milestone closes the previous step, so undoing removes only this orb.
    undo.addMilestone();
    undo.addAction(UndoAction([weak] {
        const auto orbSquare = weak.lock();
        if (!orbSquare) return;
        orbSquare->removePelletEditor();
        orbSquare->updateTile();
        velm::Velm::log("removed pellet");
    }));
}
