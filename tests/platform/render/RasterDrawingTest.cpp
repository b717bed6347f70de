// A picture drawn in separate runs of rows, as the drawing threads share it out, is the picture
// drawn at once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/PixelOps.h"
#include "platform/RasterDrawing.h"

using namespace platform;

namespace {

// Copies the surface's rows into one vector without the pitch padding, so two surfaces can be
// compared pixel for pixel.
std::vector<uint32_t> pixelsOf(const SDL_Surface* s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s->h; ++y)
        out.insert(out.end(), pixels::row(s, y), pixels::row(s, y) + s->w);
    return out;
}

TEST(RasterDrawing, RowsDrawnInRunsMatchTheRowsDrawnAtOnce) {
    // The 37 x 23 source has an alpha that varies along both axes and colours that change with x
    // and y, premultiplied before any drawing.
    SDL_Surface* source = pixels::newSurface(37, 23);
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x)
            pixels::row(source, y)[x] = uint32_t((x * 7 + y * 3) % 256) << 24 |
                                        uint32_t(x * 6) << 16 | uint32_t(y * 11) << 8 | 0x40;
    pixels::premultiply(source);
    struct Case {
        const char* what;
        Matrix toTarget;
        bool smoothing;
        Uint8 alpha;
    };
    // Grown, shrunk and mirrored smoothly, so that target rows share source rows or skip them.
    const Case cases[] = {
        {"grown", Matrix{2.3, 0, 0, 1.7, 3.2, 4.6}, true, 255},
        {"shrunk", Matrix{0.6, 0, 0, 0.45, 10.5, 20.2}, true, 200},
        {"mirrored", Matrix{-1.4, 0, 0, -1.1, 80.3, 60.1}, true, 255},
        {"nearest", Matrix{1.9, 0, 0, 2.2, 0.5, 0.5}, false, 90},
        {"wider than a chunk", Matrix{9.5, 0, 0, 0.9, -20.5, 3.3}, true, 255},
    };
    for (const Case& c : cases) {
        SoftwareRaster::Transformed t;
        t.source = source;
        // Only the 35 x 20 part starting one column and two rows in is drawn, so the reads never
        // start at the source's corner.
        t.sourceRect = {1, 2, 35, 20};
        t.toTarget = c.toTarget;
        t.clip = {0, 0, 300, 70};
        t.smoothing = c.smoothing;
        t.alpha = c.alpha;
        SDL_Surface* once = pixels::newSurface(300, 70);
        SDL_Surface* runs = pixels::newSurface(300, 70);
        // Both drawings come from the same transform, each on its own blank 300 x 70 surface; this
        // first one draws all 70 rows in a single call.
        auto drawing = RasterDrawing::make(t, once);
        ASSERT_TRUE(drawing) << c.what;
        drawing->rows(0, 70);
        drawing = RasterDrawing::make(t, runs);
        int from = 0;
        // Runs of 1, 2, 3 and 4 rows repeat: rows 0-1, 1-3, 3-6, 6-10, 10-11 and so on. Seven
        // rounds of 10 rows end exactly at row 70.
        for (int run = 1; from < 70; from += run, run = run % 4 + 1)
            drawing->rows(from, from + run);
        // The runs must give exactly the same pixels as the single call.
        EXPECT_EQ(pixelsOf(once), pixelsOf(runs)) << c.what;
        SDL_FreeSurface(once);
        SDL_FreeSurface(runs);
    }
    SDL_FreeSurface(source);
}

}  // namespace
