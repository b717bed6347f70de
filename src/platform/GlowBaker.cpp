/*
 * Builds a one-colour glow from a source's alpha. The alpha is copied to floats and box-blurred,
 * along rows and then columns, once per pass. It is then scaled by strength and opacity and
 * written out with the filter colour. padFor derives its margin from the same box widths and pass
 * count.
 */
#include "platform/GlowBaker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/PixelOps.h"

namespace platform {

namespace {

int passes(const GlowFilter& f) {
    // Each pass is one horizontal and one vertical box blur, and quality is held to 1 to 3 passes.
    return std::clamp(f.quality, 1, 3);
}

// Box width in pixels for a blur amount; a width of 1 leaves the channel as it is.
int boxWidth(double blur) {
    // Written as !(blur > 1) so that NaN also gives width 1.
    if (!(blur > 1)) return 1;
    return std::min(255, int(std::lround(blur)));
}

// One running-sum box blur along a line of n values spaced `stride` apart, in place.
void boxLine(float* data, int n, int stride, int width, std::vector<float>& tmp) {
    if (width <= 1 || n <= 0) return;
    // The copy is needed because the loop below overwrites data while the window still needs the
    // old values.
    tmp.resize(size_t(n));
    for (int i = 0; i < n; ++i)
        tmp[size_t(i)] = data[i * stride];
    // The window covers i-left through i+right, so width 4 gives left 2 and right 1. Places past
    // the line's ends add nothing but still count in the division, so the ends fade.
    int left = width / 2;
    int right = width - left - 1;
    float sum = 0;
    for (int i = -left; i <= right; ++i)
        if (i >= 0 && i < n) sum += tmp[size_t(i)];
    float inv = 1.0f / float(width);
    for (int i = 0; i < n; ++i) {
        data[i * stride] = sum * inv;
        int out = i - left;
        int in = i + right + 1;
        if (out >= 0) sum -= tmp[size_t(out)];
        if (in < n) sum += tmp[size_t(in)];
    }
}

}  // namespace

GlowBaker::Pad GlowBaker::padFor(const GlowFilter& f) {
    int q = passes(f);
    // Each pass spreads at most half a box plus one. With blurX 4 at quality 3, that is (2+1)*3 =
    // 9.
    return {(boxWidth(f.blurX) / 2 + 1) * q, (boxWidth(f.blurY) / 2 + 1) * q};
}

SDL_Surface* GlowBaker::bake(const SDL_Surface* source, const GlowFilter& f) {
    if (!source) return nullptr;
    const int w = source->w;
    const int h = source->h;
    SDL_Surface* out = pixels::newSurface(w, h);
    if (!out || w == 0 || h == 0) return out;

    std::vector<float> alpha(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
        const uint32_t* src = pixels::row(source, y);
        for (int x = 0; x < w; ++x)
            alpha[size_t(y) * size_t(w) + size_t(x)] = float(src[x] >> 24);
    }
    std::vector<float> tmp;
    const int bx = boxWidth(f.blurX);
    const int by = boxWidth(f.blurY);
    for (int pass = 0; pass < passes(f); ++pass) {
        for (int y = 0; y < h; ++y)
            boxLine(&alpha[size_t(y) * size_t(w)], w, 1, bx, tmp);
        for (int x = 0; x < w; ++x)
            boxLine(&alpha[size_t(x)], h, w, by, tmp);
    }

    const auto strength = float(std::max(0.0, f.strength));
    const auto opacity = float(std::clamp(f.alpha, 0.0, 1.0));
    const uint32_t rgb = f.color & 0xffffff;
    for (int y = 0; y < h; ++y) {
        uint32_t* dst = pixels::row(out, y);
        const float* a = &alpha[size_t(y) * size_t(w)];
        for (int x = 0; x < w; ++x) {
            // Strength is capped at 255 before opacity is applied. Alpha 100 with strength 2 and
            // opacity 0.5 gives 100.
            float v = std::min(255.0f, a[x] * strength) * opacity;
            auto a8 = uint32_t(v + 0.5f);
            // A pixel rounding to zero alpha is written as 0, not as the colour with zero alpha.
            dst[x] = a8 ? (a8 << 24) | rgb : 0;
        }
    }
    return out;
}

}  // namespace platform
