#pragma once

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

// Per-pixel arithmetic of the software raster, on ARGB8888 pixels whose colour is multiplied by
// alpha.
namespace platform::raster {

constexpr int FRACTION_BITS = 16;
constexpr int64_t ONE = int64_t(1) << FRACTION_BITS;
// Two 8-bit channels of a pixel, each in a 16-bit lane, so that one multiply scales both.
constexpr uint32_t LANES = 0x00ff00ffu;
// Pixels sampled before they are blended together.
constexpr int CHUNK = 256;

// The per-pixel helpers are forced inline: at -O2 the compiler would call some of them, and a
// call per pixel costs more than the arithmetic.

// Every channel of a pixel times k / 255, rounded.
[[gnu::always_inline]] inline uint32_t scale255(uint32_t p, uint32_t k) {
    uint32_t rb = (p & LANES) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & LANES)) >> 8) & LANES;
    uint32_t ag = ((p >> 8) & LANES) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & LANES)) & ~LANES;
    return rb | ag;
}

// p + (q - p) * f / 256 in every channel, f in 0..255.
[[gnu::always_inline]] inline uint32_t lerp(uint32_t p, uint32_t q, uint32_t f) {
    const uint32_t rb = (((p & LANES) * (256 - f) + (q & LANES) * f) >> 8) & LANES;
    const uint32_t ag = (((p >> 8) & LANES) * (256 - f) + ((q >> 8) & LANES) * f) & ~LANES;
    return rb | ag;
}

// A premultiplied colour over a target pixel. Premultiplied channels never exceed alpha, so no
// channel carries into the next.
[[gnu::always_inline]] inline uint32_t over(uint32_t src, uint32_t dst) {
    return src + scale255(dst, 255 - (src >> 24));
}

inline uint32_t add(uint32_t src, uint32_t dst) {
    uint32_t out = dst & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min(255u, ((src >> shift) & 0xff) + ((dst >> shift) & 0xff)) << shift;
    return out;
}

// Colour multipliers below 255 on a premultiplied pixel.
inline uint32_t tint(uint32_t p, uint32_t r, uint32_t g, uint32_t b) {
    return (p & 0xff000000u) | (((p >> 16) & 0xff) * r / 255) << 16 |
           (((p >> 8) & 0xff) * g / 255) << 8 | ((p & 0xff) * b / 255);
}

// n premultiplied colours over n target pixels; the same sums as over(), four at a time.
void overRow(const uint32_t* src, uint32_t* dst, int n);
// n colours each scaled by k / 255 as scale255() does, four at a time.
void scaleRow(uint32_t* colours, int n, uint32_t k);
// Two rows of n colours mixed fy / 256 of the way from the first to the second, as lerp() does,
// four at a time.
void mixRows(const uint32_t* top, const uint32_t* bottom, uint32_t fy, int n, uint32_t* out);

[[gnu::always_inline]] inline const uint32_t* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             ptrdiff_t(y) * s->pitch);
}

[[gnu::always_inline]] inline uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
}

}  // namespace platform::raster
