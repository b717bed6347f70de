#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"

namespace velm {

// A grid of equal tiles over one picture. Tile (x, y) starts at (x * (tw + gutterWidth),
// y * (th + gutterWidth)); there is no gutter before the first column or row.
class SpriteSheet {
  public:
    // The picture is the packaged image of that name (nothing when it is missing; the asset
    // registry reports that).
    SpriteSheet(const std::string& imageName, int tileWidth, int tileHeight, int gutter = 0);
    static SpriteSheet newFromImage(platform::BitmapDataPtr picture, int tileWidth, int tileHeight,
                                    int gutter = 0);

    // A new tw x th picture holding a copy of the tile; where the tile reaches past the sheet
    // the picture stays opaque white. A sheet without a picture gives a transparent tile.
    platform::BitmapDataPtr tile(int x, int y) const;
    // A new smoothed bitmap showing a copy of the tile.
    std::shared_ptr<platform::Bitmap> tileBitmap(int x, int y) const;
    // The tile cut once and then shared: for pictures that many animations show and nobody
    // draws on, so that building them costs no copy after the first.
    const platform::BitmapDataPtr& sharedTile(int x, int y);

    int xdist() const { return tw + gutterWidth; }
    int ydist() const { return th + gutterWidth; }

    int gutterWidth;
    int th;
    int tw;
    platform::BitmapDataPtr data;

  private:
    SpriteSheet(platform::BitmapDataPtr picture, int tileWidth, int tileHeight, int gutter);

    std::unordered_map<uint64_t, platform::BitmapDataPtr> sharedTiles_;
};

}  // namespace velm
