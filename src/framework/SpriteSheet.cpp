/*
 * Cuts cells of a grid picture into pictures of their own. tile() copies one cell into a fresh
 * picture, and tileBitmap() wraps such a copy in a smoothed bitmap. sharedTile() runs tile() once
 * per cell and then hands back the same picture each time. The constructor taking an image name
 * looks the picture up through Velm::getImage and passes it on to the constructor taking a
 * picture.
 */
#include "framework/SpriteSheet.h"

#include "framework/Velm.h"

namespace velm {

SpriteSheet::SpriteSheet(const std::string& imageName, int tileWidth, int tileHeight, int gutter)
    : SpriteSheet(Velm::getImage(imageName), tileWidth, tileHeight, gutter) {}

SpriteSheet::SpriteSheet(platform::BitmapDataPtr picture, int tileWidth, int tileHeight, int gutter)
    : gutterWidth(gutter), th(tileHeight), tw(tileWidth), data(std::move(picture)) {}

SpriteSheet SpriteSheet::newFromImage(platform::BitmapDataPtr picture, int tileWidth,
                                      int tileHeight, int gutter) {
    return SpriteSheet(std::move(picture), tileWidth, tileHeight, gutter);
}

platform::BitmapDataPtr SpriteSheet::tile(int x, int y) const {
    if (!data) {
        Velm::log("SpriteSheet: no picture to cut tile " + std::to_string(x) + ", " +
                  std::to_string(y) + " from");
        return std::make_shared<platform::BitmapData>(tw, th, true, 0x00000000);
    }
    // The cell's top-left corner skips a gutter after each earlier column and row: with tw = th =
    // 16 and gutter 2, tile (2, 1) starts at (36, 18).
    const platform::Rectangle source{double(x * xdist()), double(y * ydist()), double(tw),
                                     double(th)};
    // A tile inside the sheet is covered by the copy, so only one reaching past it is filled
    // first: filling is most of the cost of cutting a character's frames.
    const bool inside =
        x >= 0 && y >= 0 && source.x + tw <= data->width() && source.y + th <= data->height();
    // A transparent fill (0) for a cell wholly inside the sheet. Otherwise opaque white shows
    // wherever copyPixels finds no source pixels.
    auto cut = std::make_shared<platform::BitmapData>(tw, th, true, inside ? 0 : 0xffffffff);
    cut->copyPixels(*data, source, platform::Point{0, 0});
    return cut;
}

std::shared_ptr<platform::Bitmap> SpriteSheet::tileBitmap(int x, int y) const {
    return std::make_shared<platform::Bitmap>(tile(x, y), platform::PixelSnapping::AUTO, true);
}

const platform::BitmapDataPtr& SpriteSheet::sharedTile(int x, int y) {
    // Packs x into the high 32 bits and y, as unsigned, into the low ones, so negative coordinates
    // get their own keys: (-1, 0) and (0, -1) never collide.
    const uint64_t key = (uint64_t(uint32_t(x)) << 32) | uint32_t(y);
    auto it = sharedTiles_.find(key);
    // The map keeps the picture for the sheet's lifetime. The returned reference stays valid
    // across later insertions, because unordered_map rehashing leaves references to its elements
    // intact.
    if (it == sharedTiles_.end()) it = sharedTiles_.emplace(key, tile(x, y)).first;
    return it->second;
}

}  // namespace velm
