// Drawing queued for a target is done in order, and an opaque background over the whole target
// spares the drawing it hides.
#include <gtest/gtest.h>

#include "platform/PixelOps.h"
#include "platform/RasterBatch.h"

using namespace platform;

namespace {

TEST(RasterBatch, AnOpaqueBackgroundOverTheWholeTargetSparesWhatItHides) {
    SDL_Surface* target = pixels::newSurface(50, 40);
    SDL_Surface* sprite = pixels::newSurface(10, 10);
    SDL_FillRect(sprite, nullptr, 0x80400000);
    SDL_Surface* background = pixels::newSurface(50, 40);
    SDL_FillRect(background, nullptr, 0xff00ff00);
    // spares says whether the sprite drawn first is skipped because the cover hides all of it.
    struct Case {
        const char* what;
        double x;
        SDL_BlendMode blend;
        Uint8 alpha;
        bool spares;
    };
    // Only an unfaded, unblended copy placed exactly over the whole 50 x 40 target spares the
    // sprite: a one-pixel shift leaves column 0 uncovered, and an alpha of 254 or blending lets
    // what lies below show through.
    const Case cases[] = {
        {"copied over all", 0, SDL_BLENDMODE_NONE, 255, true},
        {"a pixel short", 1, SDL_BLENDMODE_NONE, 255, false},
        {"faded", 0, SDL_BLENDMODE_NONE, 254, false},
        {"blended", 0, SDL_BLENDMODE_BLEND, 255, false},
    };
    for (const Case& c : cases) {
        RasterBatch batch(target);
        // The queue holds the black fill, then the 10 x 10 sprite at (20, 20), then the cover, and
        // run must draw them in that order.
        batch.fill({0, 0, 50, 40}, SDL_Color{0, 0, 0, 255});
        SoftwareRaster::Transformed under;
        under.source = sprite;
        under.sourceRect = {0, 0, 10, 10};
        under.toTarget = Matrix{1, 0, 0, 1, 20, 20};
        under.clip = {0, 0, 50, 40};
        batch.draw(under);
        SoftwareRaster::Transformed cover = under;
        cover.source = background;
        cover.sourceRect = {0, 0, 50, 40};
        cover.toTarget = Matrix{1, 0, 0, 1, c.x, 0};
        cover.blend = c.blend;
        cover.alpha = c.alpha;
        batch.draw(cover);
        // run returns the pixels it drew, not counting the fill. With x = 1 the cover reaches 49 x
        // 40 = 1960 pixels, and when nothing is spared the sprite adds its 10 x 10 = 100.
        const long coverPixels = long(50 - c.x) * 40;
        EXPECT_EQ(batch.run(), c.spares ? coverPixels : coverPixels + 100) << c.what;
        // Running the batch also empties its queue.
        EXPECT_TRUE(batch.empty()) << c.what;
        // The background is on top either way; where it does not reach, the fill shows.
        EXPECT_EQ(pixels::row(target, 25)[25] & 0xff00ff00u,
                  c.alpha == 255 ? 0xff00ff00u : 0xfe00fe00u)
            << c.what;
        // With x = 1 column 0 has no cover, so the opaque black fill must show there.
        if (c.x > 0) {
            EXPECT_EQ(pixels::row(target, 5)[0], 0xff000000u) << c.what;
        }
    }
    SDL_FreeSurface(background);
    SDL_FreeSurface(sprite);
    SDL_FreeSurface(target);
}

}  // namespace
