/*
 * Converts between board cells and screen pixels, builds and caches the frame lists of tile
 * pictures cut from the sheet, and provides small helpers for the rest of the world: drawing a
 * filled bar, placing a numbered tile, passing level-number arrivals to the owner and refreshing
 * the level label. tilePos is the base for the other conversions. entityCoordinates and whichTile
 * both measure from the pixel of cell (0, 0), so changing the board offsets moves sprites, clicks
 * and tiles together. tileFrames fills its cache the first time each cell is asked for, and
 * tileSprite hands those cached frames to every new animation of that cell.
 */
#include <cmath>

#include "world/GameWorld.h"
#include "world/GameWorldOwner.h"
#include "world/LevelSelectServices.h"
#include "world/Square.h"

namespace {
// Cells of the sheet are cached by this key; the sheet is 8 x 4 cells.
constexpr int CACHE_COLUMNS = 8;
constexpr int CACHE_ROWS = 4;
// Horizontal distance from a square's left edge to an entity's foot point.
constexpr int FOOT_X = Constants::TILEW / 2;
}  // namespace

// Rows step by TILEYREPEAT rather than TILEH, and the GUI width is part of the left offset.
std::array<int, 2> GameWorld::tilePos(int column, int row) const {
    return {BOARDOFFSETX + GAMEGUIWIDTH + Constants::TILEW * column,
            BOARDOFFSETY + Constants::TILEYREPEAT * row};
}

GameWorld::Point2 GameWorld::entityCoordinates(int column, int row, int dx, int dy,
                                               int progress) const {
    const auto [x0, y0] = tilePos(0, 0);
    // The result is the entity's foot: the square's horizontal centre and its bottom edge, TILEH
    // below the row's top. progress is a percentage of one step toward (dx, dy); progress 50 with
    // dx 1 adds half a TILEW to x.
    return {x0 + FOOT_X + Constants::TILEW * column + (Constants::TILEW * dx * progress) / 100.0,
            y0 + Constants::TILEYREPEAT * row + Constants::TILEH +
                (Constants::TILEYREPEAT * dy * progress) / 100.0};
}

std::optional<std::array<int, 2>> GameWorld::whichTile(double x, double y) const {
    const auto [x0, y0] = tilePos(0, 0);
    const double u = x - x0;
    const double v = y - y0;
    // Points left of or above the board are rejected before flooring; otherwise floor(-0.5) would
    // give cell -1 instead of nothing.
    if (u < 0 || v < 0) return std::nullopt;
    const double column = std::floor(u / Constants::TILEW);
    const double row = std::floor(v / Constants::TILEYREPEAT);
    // Only the upper bounds are left to check here.
    if (column >= Constants::BOARDW || row >= Constants::BOARDH) return std::nullopt;
    return std::array<int, 2>{static_cast<int>(column), static_cast<int>(row)};
}

const std::vector<platform::BitmapDataPtr>& GameWorld::tileFrames(TileCell cell) {
    const auto [cx, cy] = cell;
    static const std::vector<platform::BitmapDataPtr> none;
    // Cells outside the 8 x 4 sheet get one shared empty list, so callers can still hold a
    // reference to the result.
    if (cx < 0 || cy < 0 || cx >= CACHE_COLUMNS || cy >= CACHE_ROWS) return none;
    // All 32 slots are made on first use. Each slot stays empty until its cell is requested.
    if (tileFrameCache_.empty())
        tileFrameCache_.resize(static_cast<std::size_t>(CACHE_COLUMNS * CACHE_ROWS));
    auto& frames = tileFrameCache_[static_cast<std::size_t>(cy * CACHE_COLUMNS + cx)];
    // A filled slot is returned as it is, so each cell's frames are built only once.
    if (!frames.empty()) return frames;
    if (cx > 3 && cy == 2) {
        // An exit: its overlay drawn over the plain gray base.
        platform::BitmapDataPtr exit = tiled.tile(3, 1);
        // With no overlay in the sheet, the exit frame is the bare gray base.
        if (const auto& overlay = tiled.sharedTile(cx, 2)) exit->draw(*overlay);
        frames.push_back(exit);
        return frames;
    }
    frames.push_back(tiled.sharedTile(cx, cy));
    // Only the cells of row 0 (but the exclusive square's) have a cracked look below them; the
    // cells below the others are other squares' pictures.
    const bool hasCrackedLook = cy == 0 && cx != Constants::TILESPR_EXCLUSIVE[0];
    // A row-0 cell gets the picture below it as a second frame, and cells in columns 0 to 2 also
    // get a third frame from row 3.
    if (hasCrackedLook) frames.push_back(tiled.sharedTile(cx, cy + 1));
    if (hasCrackedLook && cx <= 2) frames.push_back(tiled.sharedTile(cx, 3));
    return frames;
}

std::shared_ptr<velm::BitmapAnimation> GameWorld::tileSprite(int column, int row, TileCell cell) {
    // Every sprite of the same cell shares the cached frame list.
    auto sprite = std::make_shared<velm::BitmapAnimation>(tileFrames(cell), "tile");
    const auto [px, py] = tilePos(column, row);
    sprite->setX(px);
    sprite->setY(py);
    return sprite;
}

platform::BitmapDataPtr GameWorld::tileSpriteData(int, int, TileCell cell) const {
    // The column and row are ignored. The picture is taken from the sheet directly, not from the
    // frame cache.
    return tiled.tile(cell[0], cell[1]);
}

void GameWorld::drawBar(platform::Sprite& target, uint32_t color, double x, double y, double width,
                        double height) {
    platform::Graphics& g = target.graphics();
    g.beginFill(color, 1);
    g.moveTo(x, y);
    // Edges run to x + width - 1, so a bar of width 10 at x covers pixels x to x + 9.
    g.lineTo(x + width - 1, y);
    g.lineTo(x + width - 1, y + height - 1);
    g.lineTo(x, y + height - 1);
    g.endFill();
}

bool GameWorld::isLevelSelect() const {
    // Without an owner this is always false.
    return owner && LevelSelectServices::get().isLevelSelect(owner);
}

std::shared_ptr<Square> GameWorld::placeNumberTile(int column, int row, int number, int color,
                                                   int status, bool mirror) {
    auto square = std::make_shared<Square>(*this, column, row, SquareType::TILE, color);
    square->number = number;
    square->status = status;
    square->mirrorNumber = mirror;
    placeSquare(column, row, square);
    return square;
}

void GameWorld::standingOnNumber(int number) {
    if (owner) owner->standingOnNumber(number);
}

void GameWorld::updateLevelIndicator() {
    std::string text;
    // Only modes 1 to SPECMODE_MAX get a name; mode 0 shows just the untested mark, or nothing
    // once tested.
    if (specialMode >= 1 && specialMode <= Constants::SPECMODE_MAX) {
        text = std::string(Constants::specialModes[static_cast<std::size_t>(specialMode)]);
        if (!tested) text = "*UNTESTED* " + text;
    } else if (!tested) {
        text = "*UNTESTED*";
    }
    if (tfTested) tfTested->setText(text);
}
