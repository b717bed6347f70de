/*
 * Builds a level-select square's picture: the tile animation is wrapped with three stars and a
 * centred number label. The constructor moves the tile into the wrapper at (0, 0) and takes over
 * its board position, then adds stars and label as children. Frame calls go straight through to
 * the tile, so tileFrame and updateTile treat the wrapper like a plain tile.
 */
#include "world/TileSpriteWithNumber.h"

#include <string>
#include <vector>

#include "framework/SpriteSheet.h"
#include "platform/TextField.h"
#include "world/Constants.h"
#include "world/LookServices.h"

namespace {
// Star cells are 150 pixels, scaled by 0.24 to about 36 pixels and spaced 26 apart, so
// neighbouring stars overlap.
constexpr int STAR_CELL = 150;
constexpr double STAR_SPACING = 26;
constexpr double STAR_Y = 52;
constexpr double STAR_SCALE = 0.24;
constexpr double UNLIT_ALPHA = 0.3;
constexpr double LABEL_SIZE = 42;

// Loaded once; frame 0 is the lit star and frame 1 the unlit one.
const std::vector<platform::BitmapDataPtr>& starFrames() {
    static const std::vector<platform::BitmapDataPtr> frames = [] {
        velm::SpriteSheet sheet("star.png", STAR_CELL, STAR_CELL);
        return std::vector<platform::BitmapDataPtr>{sheet.tile(0, 0), sheet.tile(1, 0)};
    }();
    return frames;
}
}  // namespace

TileSpriteWithNumber::TileSpriteWithNumber(std::shared_ptr<velm::BitmapAnimation> picture,
                                           int levelNumber, int levelStatus, bool mirrorNumber)
    : mirror(mirrorNumber), status(levelStatus), number(levelNumber), spr(std::move(picture)) {
    setX(spr->x());
    setY(spr->y());
    spr->setX(0);
    spr->setY(0);
    addChild(spr);
    addStars();
    addLabel();
}

// Returns the tile's actual frame after setting it.
int TileSpriteWithNumber::setFrame(int index) {
    spr->setFrame(index);
    return spr->getFrame();
}

// For example, status 2 lights the stars at x 0 and 26 and dims the one at x 52 to 0.3 alpha.
void TileSpriteWithNumber::addStars() {
    for (int i = 0; i < STARS; ++i) {
        auto star = std::make_shared<velm::BitmapAnimation>(starFrames(), "star");
        const bool lit = i < status;
        star->setFrame(lit ? 0 : 1);
        star->setAlpha(lit ? 1 : UNLIT_ALPHA);
        star->setX(STAR_SPACING * i);
        star->setY(STAR_Y);
        star->setScaleX(STAR_SCALE);
        star->setScaleY(STAR_SCALE);
        addChild(star);
    }
}

void TileSpriteWithNumber::addLabel() {
    const LookServices& look = LookServices::get();
    auto label = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = look.komikaFont();
    // The font size is scaled by the look's multiplier for that font, in white, with the label box
    // spanning the whole tile.
    format.size = LABEL_SIZE * look.komikaMultiplier();
    format.color = 0xffffff;
    format.align = platform::TextAlign::CENTER;
    label->setDefaultTextFormat(format);
    label->setSelectable(false);
    label->setBoxWidth(Constants::TILEW);
    label->setBoxHeight(Constants::TILEH);
    // A mirrored number is flipped horizontally and shifted by a tile width.
    if (mirror) {
        label->setScaleX(-1);
        label->setX(-Constants::TILEW);
    }
    label->setText(std::to_string(number));
    // Caching the label as a bitmap keeps its drawing fixed until the text changes.
    label->setCacheAsBitmap(true);
    addChild(label);
}
