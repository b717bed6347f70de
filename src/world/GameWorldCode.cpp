/*
 * Converts the board to and from a level code through LevelCode. serialize walks every square in
 * row-major order and writes each square's code followed by a letter for each entity standing on
 * it; deserialize clears the board, reads the code and puts back squares, characters and blocks.
 * Both sides depend on the same order, index = row * BOARDW + column.
 */
#include "world/GameEntityCrystal.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/Square.h"

// A failed decode comes back as an empty string.
std::string GameWorld::runLengthDecode(const std::string& text) {
    return LevelCode::runLengthDecode(text).value_or(std::string());
}

std::string GameWorld::runLengthEncode(const std::string& text) {
    return LevelCode::runLengthEncode(text);
}

std::string GameWorld::serialize() const {
    std::string squares;
    // Two characters per square is only a size hint; squares with several entities make the string
    // longer.
    squares.reserve(static_cast<std::size_t>(Constants::BOARDW * Constants::BOARDH) * 2);
    for (int row = 0; row < Constants::BOARDH; ++row) {
        for (int column = 0; column < Constants::BOARDW; ++column) {
            const Square* square = squareAt(column, row);
            if (!square) {
                // A missing square is written as an empty square with colour -1.
                squares += LevelCode::getCharCodeFromColAndType(-1, SquareType::NOTHING);
                continue;
            }
            squares += square->serialize();
            for (const GameEntity* entity : square->getEntities()) {
                if (entity->isPlayer) {
                    // A character whose colour has no letter is left out of the code.
                    if (const auto letter = LevelCode::characterLetter(entity->color))
                        squares += *letter;
                } else {
                    // Every entity that is not a player is taken to be a crystal block.
                    const auto* block = static_cast<const GameEntityCrystal*>(entity);
                    squares += LevelCode::blockLetter(block->color, block->hasLightBomb);
                }
            }
        }
    }
    return LevelCode::write(tested, getSpecial(), squares);
}

// Clearing first means a rejected code still leaves an empty board. A code not recognised as a
// level code, or with the wrong version, stops before tested and the special mode are read; other
// failures apply both but leave the squares empty.
void GameWorld::deserialize(const std::string& code, bool swapHumans) {
    clear();
    const LevelCodeResult result = LevelCode::read(code, swapHumans);
    if (result.status == LevelCodeStatus::NOT_WF2 ||
        result.status == LevelCodeStatus::WRONG_VERSION)
        return;
    setTested(result.tested);
    setSpecialMode(result.specialMode);
    if (!result.ok()) return;

    // The cleared board already holds the three characters, inactive at (0, 0).
    for (int index = 0; index < LevelCode::SQUARES; ++index) {
        // For example, with BOARDW 10, index 23 is column 3, row 2.
        const int column = index % Constants::BOARDW;
        const int row = index / Constants::BOARDW;
        const LevelCodeSquare& read = result.squares[static_cast<std::size_t>(index)];
        Square* square = squareAt(column, row);
        square->setFromCode(read.type, read.col, read.orb);
        for (const char letter : read.entities) {
            const LevelCodeEntity entity = LevelCode::entityFromLetter(letter, swapHumans);
            if (entity.player) {
                // A character letter moves the existing player at that colour index and activates
                // it; repeated letters leave it on the last square read.
                GameEntity& character = *players[static_cast<std::size_t>(entity.col)];
                character.x = column;
                character.y = row;
                character.activate(true);
            } else {
                // Blocks are appended after the three characters, so players holds the characters
                // first and then every block.
                players.push_back(std::make_shared<GameEntityCrystal>(*this, column, row,
                                                                      entity.bomb, entity.col));
            }
        }
    }
}
