/*
 * Checks that WindowIcon::square turns a one-colour picture of any shape into a SIDE-by-SIDE
 * surface, scaled to fit and centred, with every point outside the picture fully transparent.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>

#include "platform/BitmapData.h"
#include "platform/PixelOps.h"
#include "platform/WindowIcon.h"

namespace {

using platform::BitmapData;
using platform::WindowIcon;

uint32_t pixelAt(SDL_Surface* s, int x, int y) {
    return platform::pixels::row(s, y)[x];
}

TEST(WindowIcon, APictureIsScaledToFitAndCentredOnAClearSquare) {
    const int side = WindowIcon::SIDE;
    // For 40x20 the picture scales to SIDE wide and SIDE/2 tall and fills rows SIDE/4 to 3*SIDE/4,
    // so (2, SIDE/2) lies inside it and (SIDE/2, SIDE/4-2) lies on the clear band above it.
    const struct {
        int width;
        int height;
        // A point inside the picture and one on the clear square beside it.
        int inX, inY, outX, outY;
    } cases[] = {
        {40, 20, 2, side / 2, side / 2, side / 4 - 2},
        {20, 40, side / 2, 2, side / 4 - 2, side / 2},
        {300, 300, 0, 0, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        const BitmapData picture(c.width, c.height, false, 0xffcc2200);
        SDL_Surface* icon = WindowIcon::square(picture);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->w, side);
        EXPECT_EQ(icon->h, side);
        EXPECT_EQ(pixelAt(icon, side / 2, side / 2), 0xffcc2200u);
        EXPECT_EQ(pixelAt(icon, c.inX, c.inY), 0xffcc2200u);
        // A square picture covers the whole icon and leaves no clear point to check; an outX of -1
        // marks that case.
        if (c.outX >= 0) {
            EXPECT_EQ(pixelAt(icon, c.outX, c.outY) >> 24, 0u);
        }
        SDL_FreeSurface(icon);
    }
}

}  // namespace
