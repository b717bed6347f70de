/*
 * Copies a built game world into the solver's compact CoreBoard: squares row by row, then each
 * entity as a piece with characters first and blocks after, then the board counters. The two level
 * flags come in as arguments and are stored with the special mode in the board's fixed part.
 */
#include "solver/CoreBoardWorld.h"

#include "world/GameEntityCrystal.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/Square.h"

bool coreBoardFromWorld(const GameWorld& world, bool finalLevel, bool noAscend, CoreBoard& board,
                        std::string& error) {
    // Reset first, so a failed call leaves a default board rather than part of an earlier one.
    board = CoreBoard{};
    // The first CHARACTERS entries of players are the characters; fewer means the board cannot be
    // read.
    if (world.players.size() < CoreBoard::CHARACTERS) {
        error = "the board has no characters";
        return false;
    }
    if (world.players.size() > CoreBoard::MAX_PIECES) {
        // The message counts blocks as players minus CHARACTERS.
        error = "the board has " + std::to_string(world.players.size() - CoreBoard::CHARACTERS) +
                " blocks; the fast search takes at most " + std::to_string(CoreBoard::MAX_BLOCKS);
        return false;
    }
    for (int row = 0; row < CoreBoard::ROWS; ++row)
        for (int column = 0; column < CoreBoard::COLUMNS; ++column) {
            const Square* from = world.squareAt(column, row);
            CoreBoard::Square& to = board.square(column, row);
            // A missing square gets only NO_COLOR; its other fields keep the reset defaults.
            if (!from) {
                to.setColor(CoreBoard::NO_COLOR);
                continue;
            }
            to.setKind(from->type);
            to.setColor(from->color);
            to.setCracked(from->isCracked);
            to.setOrb(from->pellet);
        }
    CoreBoard::Fixed& fixed = board.fixed;
    fixed.specialMode = world.getSpecial();
    fixed.finalLevel = finalLevel;
    fixed.noAscend = noAscend;
    fixed.pieceCount = static_cast<int>(world.players.size());
    for (int i = 0; i < fixed.pieceCount; ++i) {
        const GameEntity& entity = *world.players[static_cast<std::size_t>(i)];
        CoreBoard::Piece& piece = board.pieces[static_cast<std::size_t>(i)];
        // Coordinates and counters are narrowed to the core's small integer types.
        piece.x = static_cast<int8_t>(entity.x);
        piece.y = static_cast<int8_t>(entity.y);
        piece.active = entity.active;
        piece.orb = entity.pellet;
        piece.selectable = entity.selectable;
        // Entries from CHARACTERS on are read as blocks. Their colour and bomb go into the fixed
        // part, and blocks are never selectable in the core, whatever the entity says.
        if (i >= CoreBoard::CHARACTERS) {
            const auto& block = static_cast<const GameEntityCrystal&>(entity);
            fixed.blockColor[static_cast<std::size_t>(i)] = static_cast<int8_t>(block.color);
            fixed.blockBomb[static_cast<std::size_t>(i)] = block.hasLightBomb;
            piece.selectable = false;
        }
    }
    board.numberOfTiles = static_cast<int16_t>(world.numberOfTiles);
    board.blocksPlaced = static_cast<int8_t>(world.blocksPlaced);
    board.bcTiles = static_cast<int8_t>(world.bcTiles);
    board.complete = world.levelIsComplete;
    return true;
}
