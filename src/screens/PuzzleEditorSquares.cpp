/*
 * Makes the editor's undoable changes to single squares. editSetSquare changes a square's kind and
 * colour. editClearSquare removes the first of these it finds: a character or block, then an orb,
 * and only then the tile. Each change goes through recordStep, which closes the previous undo step
 * and adds a closure that restores the old state. Squares and characters are captured weakly, so
 * an undo for an object that no longer exists does nothing.
 */
#include <memory>

#include "screens/PuzzleEditor.h"
#include "world/GameEntityCrystal.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/UndoMgr.h"

namespace {

// A hole has no colour; the level code reads every hole back so.
constexpr int HOLE_COLOUR = -1;

// Closes the step before and records the change as a step of its own.
void recordStep(UndoAction::Closure undo) {
    UndoMgr& history = UndoMgr::getInstance();
    history.addMilestone();
    history.addAction(UndoAction(std::move(undo)));
}

}  // namespace

void PuzzleEditor::editSetSquare(Square& square, SquareType type, int col) {
    // When the kind is unchanged nothing is recorded, and for holes the colour is ignored. For
    // example, clearing a hole whose stored colour is 3 records no step.
    if (square.type == type && (square.color == col || type == SquareType::NOTHING)) return;
    GameWorld::getInstance()->setTested(false);
    const std::weak_ptr<Square> weak = square.weak_from_this();
    const SquareType oldType = square.type;
    const int oldColor = square.color;
    // The old kind and colour are captured before the square is changed.
    recordStep([weak, oldType, oldColor] {
        const auto changed = weak.lock();
        if (!changed) return;
        changed->type = oldType;
        changed->color = oldColor;
        changed->updateTile();
    });
    square.type = type;
    square.color = col;
    square.updateTile();
}

void PuzzleEditor::editClearSquare() {
    Square* square = editCursorSquare();
    if (!square) return;
    GameWorld& world = *GameWorld::getInstance();
    const std::weak_ptr<Square> weakSquare = square->weak_from_this();
    GameEntity* entity = square->containsEntity();
    // A character, block or orb is removed first, so clearing such a square twice is needed to
    // make it a hole.
    if (!entity && !square->pellet) {
        editSetSquare(*square, SquareType::NOTHING, HOLE_COLOUR);
        return;
    }
    world.setTested(false);
    if (!entity) {
        square->removePelletEditor();
        square->updateTile();
        recordStep([weakSquare] {
            const auto orbSquare = weakSquare.lock();
            if (!orbSquare) return;
            orbSquare->addPellet();
            orbSquare->updateTile();
        });
        return;
    }
    const int x = entity->x;
    const int y = entity->y;
    // A character is only deactivated. The undo puts it back on its old square and activates it
    // again.
    if (entity->isPlayer) {
        entity->activate(false);
        const std::weak_ptr<GameEntity> weak = entity->weak_from_this();
        recordStep([weak, x, y] {
            const auto character = weak.lock();
            if (!character) return;
            character->x = x;
            character->y = y;
            character->activate(true);
        });
        return;
    }
    // Any entity that is not a character is handled as a block.
    const auto& block = static_cast<const GameEntityCrystal&>(*entity);
    const bool bomb = block.hasLightBomb;
    // The block comes back as it was, of its own colour.
    const int colour = block.color;
    // The block's place, bomb and colour were copied above, because the block itself is removed
    // here.
    world.removeBlock(entity);
    recordStep([x, y, bomb, colour] {
        GameWorld& board = *GameWorld::getInstance();
        // Undo adds a new block to the board's entity list, not the removed object.
        board.players.push_back(std::make_shared<GameEntityCrystal>(board, x, y, bomb, colour));
    });
}
