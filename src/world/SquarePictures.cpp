/*
 * Keeps a square's board pictures up to date: the tile sprite (wrapped with number and stars on
 * level-select squares), the pellet orb and the black cloud. updateTile is the entry point. It
 * takes the cell from Util::spriteForTile, reuses or replaces the sprite through placeTilePicture,
 * picks the frame with tileFrame, and then refreshes the pellet and cloud sprites.
 * updateCloudSprite combines the cloud's place, pop and breathing phases into alpha, position and
 * scale. setCloudPopAnim and setCloudPlaceAnim redraw the cloud after each change.
 */
#include <cmath>

#include "framework/SpriteSheet.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/TileSpriteWithNumber.h"
#include "world/UndoMgr.h"
#include "world/Util.h"

namespace {
// Pellet sheet cells are 90 by 90 pixels.
constexpr int PELLET_CELL = 90;
constexpr int PELLET_HOP_FRAMES = 5;
// The orb's frames over a hole follow its frames over a tile.
constexpr int PELLET_OVER_HOLE = 5;
constexpr double HALF_TILE_W = Constants::TILEW / 2.0;
constexpr double HALF_TILE_H = Constants::TILEH / 2.0;
constexpr double BREATH_AMPLITUDE = 0.085;

// Loaded once. Row 0 holds the five hop frames over a tile and row 1 the five over a hole, giving
// ten frames in that order.
const std::vector<platform::BitmapDataPtr>& pelletFrames() {
    static const std::vector<platform::BitmapDataPtr> frames = [] {
        velm::SpriteSheet sheet("pellet_iso.png", PELLET_CELL, PELLET_CELL, 1);
        std::vector<platform::BitmapDataPtr> list;
        for (int row = 0; row < 2; ++row)
            for (int column = 0; column < PELLET_HOP_FRAMES; ++column)
                list.push_back(sheet.tile(column, row));
        return list;
    }();
    return frames;
}
}  // namespace

// Frame 0 is intact and frame 1 is cracked. A crumbling plain tile of colour up to blue-brown
// shows frame 1 while its timer is above BREAKING_LOOK_AT and frame 2 below that.
int Square::tileFrame() const {
    int frame = isCracked ? 1 : 0;
    if (type == SquareType::TILE && color <= Constants::COL_BLUE_BROWN && crumbleTimer > 0)
        frame = crumbleTimer > BREAKING_LOOK_AT ? 1 : 2;
    // A picture without that look keeps its own.
    return spriteAnimation && frame < spriteAnimation->numberOfFrames() ? frame : 0;
}

// Returns true only when a new sprite was made, so that the caller adds it to the board. A
// numbered square never reuses its sprite, because its stars and number are built into the sprite.
bool Square::placeTilePicture(TileCell cell) {
    const bool reusable = number < 0 && sprite && spriteCell_ == cell &&
                          sprite->parent() == world->boardDrawablesGroup.get();
    if (reusable) {
        // The same cell keeps its picture; only its place (after a shift) and frame change.
        const auto [px, py] = world->tilePos(x, y);
        // Nothing has moved, so there is no redraw and no reordering.
        if (sprite->x() == px && sprite->y() == py) return false;
        sprite->setX(px);
        sprite->setY(py);
        // A moved picture takes its new place in the depth order too, or a wrapped row's front
        // edge would draw over its new neighbour.
        world->addBoardSprite(sprite);
        return false;
    }
    // The old picture leaves the board before its replacement is made.
    if (sprite) world->removeBoardSprite(sprite);
    std::shared_ptr<velm::BitmapAnimation> tile = world->tileSprite(x, y, cell);
    sprite = tile;
    spriteAnimation = tile.get();
    if (number >= 0) {
        auto numbered = std::make_shared<TileSpriteWithNumber>(tile, number, status, mirrorNumber);
        sprite = numbered;
        spriteAnimation = numbered.get();
    }
    spriteCell_ = cell;
    return true;
}

void Square::updateTile() {
    std::optional<TileCell> cell = Util::spriteForTile(type, color, world->getSpecial());
    // A numbered gray square uses the plain gray cell whatever spriteForTile picks.
    if (number >= 0 && color == Constants::COL_GRAY) cell = Constants::TILESPR_GRAY;
    if (cell) {
        const bool fresh = placeTilePicture(*cell);
        // The frame is set before a new sprite is added, so it never shows the wrong look.
        spriteAnimation->setFrame(tileFrame());
        if (fresh) world->addBoardSprite(sprite);
    } else if (sprite) {
        world->removeBoardSprite(sprite);
        // The sprite pointer is kept, but clearing the cell stops the next updateTile from reusing
        // a sprite that is no longer on the board.
        spriteCell_ = {-1, -1};
    }
    // Re-adding the pellet puts it above the refreshed tile and picks the frames over a hole or a
    // tile.
    if (pellet) addPellet();

    if (type == SquareType::BLACK_CLOUD) {
        if (!cloudSprite) cloudSprite = world->tileSprite(x, y, Constants::TILESPR_BLACK_CLOUD);
        // While the world animates black clouds, the cloud goes to the top layer transparent.
        // Otherwise it is shown fully placed in the exit layer.
        if (world->blackCloudAnim) {
            cloudSprite->setAlpha(0);
            world->addTopEffect(cloudSprite);
        } else {
            cloudSprite->setAlpha(1);
            setCloudPlaceAnim(1);
            world->addExitEffect(cloudSprite);
        }
    } else if (cloudSprite) {
        world->removeTopEffect(cloudSprite);
        world->removeExitEffect(cloudSprite);
    }
}

void Square::addPellet() {
    pellet = true;
    if (!pelletSprite)
        pelletSprite = std::make_shared<velm::BitmapAnimation>(pelletFrames(), "pellet");
    const auto [px, py] = world->tilePos(x, y);
    pelletSprite->setX(px);
    pelletSprite->setY(py);
    // Resets the hop with no cool-down, so a hop may start on the next tick.
    pelletJumpCoolDown = 0;
    pelletJump = 0;
    pelletJumpSpeed = 0;
    pelletSprite->setAlpha(1);
    addPelletSpriteToCanvas();
    showPelletFrame(0);
}

void Square::addPelletSpriteToCanvas() {
    if (!pellet || !pelletSprite) return;
    // Removing the sprite before adding it again moves it to the place that addBoardSprite gives
    // it in the drawing order.
    world->removeBoardSprite(pelletSprite);
    world->addBoardSprite(pelletSprite);
}

// The sprite is hidden rather than removed. The merged undo restores the flag, and updateTile then
// calls addPellet to show the orb again.
void Square::removePellet() {
    if (!pellet) return;
    pellet = false;
    if (pelletSprite) pelletSprite->setAlpha(0);
    const std::weak_ptr<Square> weak = weak_from_this();
    UndoMgr::getInstance().addAction(UndoAction([weak] {
                                         if (const auto square = weak.lock()) {
                                             square->pellet = true;
                                             square->updateTile();
                                         }
                                     }),
                                     true);
}

// Same as removePellet, but records no undo.
void Square::removePelletEditor() {
    if (!pellet) return;
    pellet = false;
    if (pelletSprite) pelletSprite->setAlpha(0);
}

void Square::showPelletFrame(int hop) {
    if (pelletSprite)
        pelletSprite->setFrame(hop + (type == SquareType::NOTHING ? PELLET_OVER_HOLE : 0));
}

// A white cloud animates its tile sprite, and a black cloud its own cloud sprite.
void Square::updateCloudSprite() {
    platform::DisplayObject* shown =
        type == SquareType::WHITE_CLOUD ? sprite.get() : cloudSprite.get();
    if (!shown) return;
    const auto [px, py] = world->tilePos(x, y);
    // p is the placing progress and is held at 1 for a white cloud. Alpha is (1 - q) * p, so the
    // cloud fades in while placed and fades out as it pops.
    const double p = cloudSprite ? cloudPlaceAnim : 1;
    const double q = cloudPopAnim;
    const double f = cloudStretchAnimPhase;
    const auto [ox, oy] = cloudSpriteOrigin;
    shown->setAlpha((1 - q) * p);
    // The breathing amplitude swells and shrinks ten times slower than the phase, with x and y a
    // quarter turn apart.
    const double a = std::sin(f / 10) * BREATH_AMPLITUDE;
    const double sx = std::sin(f) * a + q;
    const double sy = std::cos(f) * a + q;
    // The position slides from cloudSpriteOrigin to the tile as p goes from 0 to 1, shifted by
    // half a tile per unit of added scale.
    shown->setX(ox * (1 - p) + px * p - HALF_TILE_W * sx);
    shown->setY(oy * (1 - p) + py * p - HALF_TILE_H * sy);
    // k is 1 at p = 0 and p = 1 and peaks at 2 when p = 0.5, for example 1 + 2 - 1 = 2, so placing
    // overshoots and then settles.
    const double k = 1 + 4 * p - 4 * p * p;
    shown->setScaleX(k + sx);
    shown->setScaleY(k + sy);
}

// Both setters store the value, redraw at once and return the value set.
double Square::setCloudPopAnim(double value) {
    cloudPopAnim = value;
    updateCloudSprite();
    return value;
}

double Square::setCloudPlaceAnim(double value) {
    cloudPlaceAnim = value;
    updateCloudSprite();
    return value;
}
