#include "screens/CharTool.h"

#include <memory>
#include <string>

#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "screens/PuzzleEditor.h"
#include "world/GameEntity.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/UndoMgr.h"

namespace {

constexpr int CELL_W = 110;
constexpr int CELL_H = 120;

}  // namespace

CharTool::CharTool(int character)
    : EditTool(
          icon(velm::SpriteSheet("button-characters.png", CELL_W, CELL_H, 1).tile(character, 0))),
      col(character) {}

void CharTool::place(Square& square) {
    if (square.containsEntity()) return;
    GameWorld& world = *GameWorld::getInstance();
    if (col < 0 || col >= static_cast<int>(world.players.size())) return;
    GameEntity& character = *world.players[static_cast<std::size_t>(col)];
    world.setTested(false);
    // The move is an undo step of its own, together with the square it made, and never part
    // of the edit before it, even when the square already was the character's tile.
    UndoMgr& history = UndoMgr::getInstance();
    history.addMilestone();
    PuzzleEditor::getInstance().editSetSquare(square, SquareType::TILE, col);

    const bool wasActive = character.active;
    const int oldX = character.x;
    const int oldY = character.y;
    character.x = square.x;
    character.y = square.y;
    character.activate(true);
    const std::weak_ptr<GameEntity> weak = character.weak_from_this();
    history.addAction(UndoAction([weak, wasActive, oldX, oldY] {
        const auto moved = weak.lock();
        if (!moved) return;
        if (!wasActive) {
            moved->activate(false);
            return;
        }
        moved->x = oldX;
        moved->y = oldY;
        moved->activate(true);
    }));
    velm::Velm::log("Place char " + std::to_string(col));
}
