/*
 * Whole-surface passes over 32-bit ARGB pixels, with alpha in the top byte and blue in the bottom.
 * Each pass walks the rows through row(), so pitch padding is skipped. premultiply and
 * unpremultiply convert between straight and premultiplied colour in place, and newSurface and
 * duplicate make the ARGB8888 surfaces these passes expect.
 */
#include "platform/PixelOps.h"

#include <cmath>
#include <cstring>

namespace platform::pixels {

namespace {

// Multiplies an 8-bit channel by an 8-bit alpha with rounding.
inline uint32_t mul255(uint32_t c, uint32_t a) {
    uint32_t t = c * a + 128;
    // Adding t's high byte before the second shift makes the shift a rounded division by 255. With
    // c 255 and a 255, t is 65153 and the result is 255, where t >> 8 alone gives 254.
    return (t + (t >> 8)) >> 8;
}

}  // namespace

void premultiply(SDL_Surface* s) {
    if (!s) return;
    for (int y = 0; y < s->h; ++y) {
        uint32_t* p = row(s, y);
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = p[x];
            uint32_t a = v >> 24;
            if (a == 255) continue;
            if (a == 0) {
                // A fully transparent pixel becomes transparent black, its only premultiplied
                // form.
                p[x] = 0;
                continue;
            }
            p[x] = (a << 24) | (mul255((v >> 16) & 0xff, a) << 16) |
                   (mul255((v >> 8) & 0xff, a) << 8) | mul255(v & 0xff, a);
        }
    }
}

void unpremultiply(SDL_Surface* s) {
    if (!s) return;
    for (int y = 0; y < s->h; ++y) {
        uint32_t* p = row(s, y);
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = p[x];
            uint32_t a = v >> 24;
            if (a == 255 || a == 0) continue;
            auto un = [a](uint32_t c) {
                // Rounded division by alpha, clamped because a channel above its alpha would come
                // out past 255. With c 64 and a 128, (16320 + 64) / 128 gives 128.
                uint32_t r = (c * 255 + a / 2) / a;
                return r > 255 ? 255u : r;
            };
            p[x] = (a << 24) | (un((v >> 16) & 0xff) << 16) | (un((v >> 8) & 0xff) << 8) |
                   un(v & 0xff);
        }
    }
}

void colorTransform(SDL_Surface* s, const ColorTransform& ct) {
    if (!s) return;
    // One lookup table per channel: 256 multiplications instead of one per pixel.
    uint8_t table[4][256];
    // Index 0 is blue and index 3 is alpha, matching each byte's place in a pixel from low to
    // high.
    const double mult[4] = {ct.blueMultiplier, ct.greenMultiplier, ct.redMultiplier,
                            ct.alphaMultiplier};
    const double offset[4] = {ct.blueOffset, ct.greenOffset, ct.redOffset, ct.alphaOffset};
    for (int c = 0; c < 4; ++c)
        for (int v = 0; v < 256; ++v) {
            double r = std::round(v * mult[c] + offset[c]);
            // Rounded, then clamped to 0..255: a multiplier of 0.5 and an offset of 10 map 200 to
            // 110.
            table[c][v] = uint8_t(r < 0 ? 0 : r > 255 ? 255 : r);
        }
    for (int y = 0; y < s->h; ++y) {
        uint32_t* p = row(s, y);
        for (int x = 0; x < s->w; ++x) {
            uint32_t v = p[x];
            p[x] = uint32_t(table[3][v >> 24]) << 24 | uint32_t(table[2][(v >> 16) & 0xff]) << 16 |
                   uint32_t(table[1][(v >> 8) & 0xff]) << 8 | table[0][v & 0xff];
        }
    }
}

bool isOpaque(const SDL_Surface* s) {
    if (!s) return false;
    for (int y = 0; y < s->h; ++y) {
        const uint32_t* p = row(s, y);
        uint32_t all = 0xff000000u;
        for (int x = 0; x < s->w; ++x)
            all &= p[x];
        // The AND keeps an alpha bit only where every pixel of the row has it. A surface with no
        // rows counts as opaque.
        if ((all & 0xff000000u) != 0xff000000u) return false;
    }
    return true;
}

SDL_Surface* newSurface(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
    // The whole pitch times height is zeroed, padding included. SDL_BLENDMODE_NONE makes later
    // blits from this surface copy rather than blend.
    if (s->pixels) std::memset(s->pixels, 0, size_t(s->pitch) * size_t(s->h));
    return s;
}

SDL_Surface* duplicate(const SDL_Surface* s) {
    if (!s) return nullptr;
    SDL_Surface* d = newSurface(s->w, s->h);
    if (!d) return nullptr;
    for (int y = 0; y < s->h; ++y)
        std::memcpy(row(d, y), row(s, y), size_t(s->w) * 4);
    return d;
}

}  // namespace platform::pixels
