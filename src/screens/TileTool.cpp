/*
 * Builds an editor tool that paints one square kind and colour. Its icon is that tile's sprite
 * placed at the origin, and placing the tool passes the square to the puzzle editor's
 * editSetSquare with the stored kind and colour.
 */
#include "screens/TileTool.h"

#include "screens/PuzzleEditor.h"
#include "world/GameWorld.h"
#include "world/Util.h"

namespace {

std::shared_ptr<velm::BitmapAnimation> tileIcon(SquareType kind, int colour) {
    // A black cloud shows the cloud, not the tile under it.
    const std::optional<TileCell> cell = kind == SquareType::BLACK_CLOUD
                                             ? Constants::TILESPR_BLACK_CLOUD
                                             : Util::spriteForTile(kind, colour);
    // A kind and colour with no sprite cell give the tool a null icon.
    if (!cell) return nullptr;
    std::shared_ptr<velm::BitmapAnimation> picture =
        GameWorld::getInstance()->tileSprite(0, 0, *cell);
    picture->setX(0);
    picture->setY(0);
    return picture;
}

}  // namespace

TileTool::TileTool(SquareType kind, int colour)
    : EditTool(tileIcon(kind, colour)), type(kind), col(colour) {}

void TileTool::place(Square& square) {
    PuzzleEditor::getInstance().editSetSquare(square, type, col);
}
