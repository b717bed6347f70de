#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <cstdint>

#include "platform/PixelOps.h"

namespace {

using namespace platform;

// Every channel value under every alpha becomes c * a / 255 rounded to the nearest, the alpha
// itself unchanged: one pixel per pair, each channel a different value.
TEST(PixelOps, PremultiplyingRoundsEveryChannelUnderEveryAlpha) {
    SDL_Surface* s = pixels::newSurface(256, 256);
    ASSERT_TRUE(s);
    const auto channels = [](uint32_t c) { return c << 16 | (255 - c) << 8 | (c ^ 0x5a); };
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t c = 0; c < 256; ++c)
            pixels::row(s, int(a))[c] = a << 24 | channels(c);
    pixels::premultiply(s);
    const auto times = [](uint32_t c, uint32_t a) {
        return uint32_t(std::lround(double(c) * double(a) / 255.0));
    };
    int wrong = 0;
    for (uint32_t a = 0; a < 256; ++a)
        for (uint32_t c = 0; c < 256; ++c) {
            const uint32_t expected =
                a << 24 | times(c, a) << 16 | times(255 - c, a) << 8 | times(c ^ 0x5a, a);
            const uint32_t got = pixels::row(s, int(a))[c];
            if (got != expected && ++wrong <= 5)
                ADD_FAILURE() << std::hex << "alpha " << a << " channel " << c << ": " << got
                              << " instead of " << expected;
        }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(s);
}

}  // namespace
