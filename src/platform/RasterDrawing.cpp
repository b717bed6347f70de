/*
 * Draws one transformed picture into a target, any range of rows at a time. make refuses a matrix
 * with no inverse or an empty box, and keeps the inverse, which maps target pixel centres back
 * into the source. The constructor picks one of three paths: a straight copy for whole-pixel
 * shifts, per-column sampling tables for unturned scaling or mirroring, or per-pixel stepping for
 * turned or skewed pictures. rows clips to the box and dispatches, and every path passes its
 * colours to emit for modulation and blending. The drawing paths only read the object.
 */
#include "platform/RasterDrawing.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "platform/RasterPixels.h"

namespace platform {

using namespace raster;

namespace {

// Narrows [from, to) to the x for which lo <= start + step * x < hi.
void narrow(double start, double step, double lo, double hi, double& from, double& to) {
    // With a step near zero the value is the same for every x, so [from, to) either stays whole or
    // becomes empty.
    if (std::abs(step) < 1e-12) {
        if (start < lo || start >= hi) to = from;
        return;
    }
    // Solves the two bounds for x; a negative step reverses them, hence the swap. Start 10.5, step
    // 0.5, lo 0 and hi 20 give x from -21 to 19.
    double a = (lo - start) / step;
    double b = (hi - start) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

}  // namespace

std::unique_ptr<RasterDrawing> RasterDrawing::make(const SoftwareRaster::Transformed& p,
                                                   SDL_Surface* target) {
    const Matrix& m = p.toTarget;
    const SDL_Rect& r = p.sourceRect;
    if (!p.source || std::abs(m.a * m.d - m.b * m.c) < 1e-12 || r.w <= 0 || r.h <= 0)
        return nullptr;
    const Rectangle bounds =
        m.transformBounds({double(r.x), double(r.y), double(r.w), double(r.h)});
    // The transformed bounds are rounded outwards to whole pixels, then met with the clip and the
    // target. Bounds at x 10.3 of width 20.4 give columns 10 to 30.
    const int left = std::max({p.clip.x, 0, int(std::floor(bounds.x))});
    const int top = std::max({p.clip.y, 0, int(std::floor(bounds.y))});
    const int right =
        std::min({p.clip.x + p.clip.w, target->w, int(std::ceil(bounds.x + bounds.width))});
    const int bottom =
        std::min({p.clip.y + p.clip.h, target->h, int(std::ceil(bounds.y + bounds.height))});
    if (left >= right || top >= bottom) return nullptr;
    return std::unique_ptr<RasterDrawing>(
        new RasterDrawing(p, target, m.inverted(), {left, top, right - left, bottom - top}));
}

RasterDrawing::RasterDrawing(const SoftwareRaster::Transformed& p, SDL_Surface* target,
                             const Matrix& inv, SDL_Rect box)
    : p_(p),
      target_(target),
      inv_(inv),
      box_(box),
      last_{p.sourceRect.x + p.sourceRect.w - 1, p.sourceRect.y + p.sourceRect.h - 1},
      shifted_(inv.a == 1 && inv.d == 1 && inv.b == 0 && inv.c == 0 &&
               inv.tx == std::round(inv.tx) && inv.ty == std::round(inv.ty)) {
    // Column tables are built only for axis-aligned inverses. When columns_ stays empty, rows uses
    // turnedRows.
    if (!shifted_ && inv.b == 0 && inv.c == 0) prepareColumns();
}

bool RasterDrawing::coversBox() const {
    // Only an unblended, unmodulated whole-pixel copy sets every box pixel regardless of what lay
    // beneath.
    return shifted_ && p_.blend == SDL_BLENDMODE_NONE && p_.alpha == 255 && p_.red == 255 &&
           p_.green == 255 && p_.blue == 255;
}

long RasterDrawing::rows(int from, int to) const {
    from = std::max(from, box_.y);
    to = std::min(to, box_.y + box_.h);
    if (from >= to) return 0;
    if (shifted_) return shiftedRows(from, to);
    if (!columns_.empty()) return scaledRows(from, to);
    return turnedRows(from, to);
}

RasterDrawing::Column RasterDrawing::column(int left, int right, uint32_t weight) {
    Column c{left, right, weight, {}, -1};
    // The first four lanes weigh the left pixel's channels and the last four the right's, as
    // sampleAcross unpacks a pair. A weight of 64 gives 192 four times, then 64 four times.
    std::fill(c.weights, c.weights + 4, uint16_t(256 - weight));
    std::fill(c.weights + 4, c.weights + 8, uint16_t(weight));
    return c;
}

void RasterDrawing::prepareColumns() {
    const SDL_Rect& r = p_.sourceRect;
    for (int x = box_.x; x < box_.x + box_.w; ++x) {
        // The source x under the centre of target column x.
        const double u = inv_.a * (x + 0.5) + inv_.tx;
        if (u < r.x || u >= r.x + r.w) {
            // Columns left of the source are counted, so that columns_[0] lines up with target
            // column box_.x + firstColumn_.
            if (columns_.empty()) ++firstColumn_;
            continue;
        }
        if (!p_.smoothing) {
            const int i = std::clamp(int(std::floor(u)), r.x, last_[0]);
            columns_.push_back(column(i, i, 0));
            continue;
        }
        // Mixes the two pixels whose centres straddle u: u 10.75 gives pixels 10 and 11, the right
        // weighted 64 of 256. At the source edges the clamps can make both the same pixel.
        const double left = std::floor(u - 0.5);
        columns_.push_back(column(std::clamp(int(left), r.x, last_[0]),
                                  std::clamp(int(left) + 1, r.x, last_[0]),
                                  uint32_t((u - 0.5 - left) * 256) & 0xff));
    }
    for (size_t i = 0; i + 1 < columns_.size(); ++i) {
        Column& c = columns_[i];
        const Column& next = columns_[i + 1];
        const int step = next.left - c.left;
        // Both columns must read neighbouring pairs, and a four-pixel read from left must stay
        // inside the source row. Otherwise step stays -1 and the pixels are gathered one by one.
        if (c.right == c.left + 1 && next.right == next.left + 1 && step >= 0 && step <= 2 &&
            c.left + 3 < p_.source->w)
            c.step = step;
    }
}

// Unturned, unscaled and on whole pixels: each target row reads one source row straight.
long RasterDrawing::shiftedRows(int from, int to) const {
    // Target pixel (x, y) reads source pixel (x + dx, y + dy).
    const int dx = int(std::lround(inv_.tx)), dy = int(std::lround(inv_.ty));
    const SDL_Rect& r = p_.sourceRect;
    const int xs = std::max(box_.x, r.x - dx), xe = std::min(box_.x + box_.w, r.x + r.w - dx);
    if (xs >= xe) return 0;
    uint32_t buffer[CHUNK];
    long visited = 0;
    for (int y = std::max(from, r.y - dy); y < std::min(to, r.y + r.h - dy); ++y) {
        const uint32_t* src = row(p_.source, y + dy) + dx;
        uint32_t* dst = row(target_, y);
        for (int x = xs; x < xe; x += CHUNK) {
            const int n = std::min(CHUNK, xe - x);
            // Plain source-over reads the source row directly. Otherwise the colours go through
            // the buffer, because emit changes them in place and the source must stay untouched.
            if (plainBlend()) {
                overRow(src + x, dst + x, n);
            } else {
                std::copy(src + x, src + x + n, buffer);
                emit(buffer, dst + x, n);
            }
        }
        visited += xe - xs;
    }
    return visited;
}

// Unturned pictures, scaled or mirrored: a row of the target mixes two source rows, each first
// sampled across at the columns. Neighbouring target rows mostly share source rows, so the rows
// sampled across are kept for the next, a chunk of columns at a time.
long RasterDrawing::scaledRows(int from, int to) const {
    const SDL_Rect& r = p_.sourceRect;
    const int count = int(columns_.size());
    uint32_t across[2][CHUNK];
    uint32_t mixed[CHUNK];
    long visited = 0;
    for (int start = 0; start < count; start += CHUNK) {
        const int n = std::min(CHUNK, count - start);
        const Column* c = columns_.data() + start;
        // The source row each buffer holds, sampled across.
        int held[2] = {-1, -1};
        const auto sample = [&](int slot, int sourceRow) {
            sampleAcross(row(p_.source, sourceRow), c, n, across[slot]);
            held[slot] = sourceRow;
        };
        for (int y = from; y < to; ++y) {
            const double v = inv_.d * (y + 0.5) + inv_.ty;
            if (v < r.y || v >= r.y + r.h) continue;
            // Smoothing mixes the rows whose centres straddle v; without it only the nearest row
            // is read, with fy 0. A v of 20.75 gives rows 20 and 21 with fy 64.
            const double above = p_.smoothing ? std::floor(v - 0.5) : std::floor(v);
            const int upper = std::clamp(int(above), r.y, last_[1]);
            const int lower = std::clamp(int(above) + 1, r.y, last_[1]);
            const uint32_t fy = p_.smoothing ? uint32_t((v - 0.5 - above) * 256) & 0xff : 0;
            // A row already in either buffer is reused. At a scale of 1, this row's lower row is
            // the next row's upper, so each target row samples just one new source row.
            int top = held[0] == upper ? 0 : held[1] == upper ? 1 : -1;
            int bottom = fy == 0 ? -1 : held[0] == lower ? 0 : held[1] == lower ? 1 : -1;
            if (top < 0) {
                // A fresh upper row goes into the buffer not holding the lower row, so neither
                // overwrites the other.
                top = bottom == 0 ? 1 : 0;
                sample(top, upper);
            }
            if (fy != 0 && bottom < 0) {
                bottom = 1 - top;
                sample(bottom, lower);
            }
            if (fy == 0)
                std::copy(across[top], across[top] + n, mixed);
            else
                mixRows(across[top], across[bottom], fy, n, mixed);
            emit(mixed, row(target_, y) + box_.x + firstColumn_ + start, n);
            // Counted once per row, on the first chunk, for every column.
            if (start == 0) visited += count;
        }
    }
    return visited;
}

// The colours of n columns along a source row: each column's two pixels mixed by its weight.
void RasterDrawing::sampleAcross(const uint32_t* line, const Column* c, int n, uint32_t* out) {
    int i = 0;
#ifdef __SSE2__
    const auto load4 = [](const uint32_t* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    // Two columns at a time, channels in 16-bit lanes, with the same truncations as lerp().
    const __m128i zero = _mm_setzero_si128();
    for (; i + 2 <= n; i += 2) {
        // The two columns' pixels: read at once when they lie close together along the row.
        __m128i four;
        switch (c[i].step) {
            case 0:
                // Step 0: both columns read the same pair, so pixels left and left + 1 are
                // repeated.
                four = _mm_shuffle_epi32(load4(line + c[i].left), _MM_SHUFFLE(1, 0, 1, 0));
                break;
            case 1:
                // Step 1: the pairs overlap, giving pixels left, left + 1, left + 1 and left + 2.
                four = _mm_shuffle_epi32(load4(line + c[i].left), _MM_SHUFFLE(2, 1, 1, 0));
                break;
            case 2:
                four = load4(line + c[i].left);
                break;
            default:
                four = _mm_set_epi32(int(line[c[i + 1].right]), int(line[c[i + 1].left]),
                                     int(line[c[i].right]), int(line[c[i].left]));
        }
        // Each channel times its weight is at most 255 x 256, and a left and right product
        // together stay within 65280, so the 16-bit lanes never wrap.
        const __m128i first =
            _mm_mullo_epi16(_mm_unpacklo_epi8(four, zero),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(c[i].weights)));
        const __m128i second =
            _mm_mullo_epi16(_mm_unpackhi_epi8(four, zero),
                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(c[i + 1].weights)));
        // Left half plus right half of each, in the low four lanes.
        const __m128i a = _mm_srli_epi16(_mm_add_epi16(first, _mm_srli_si128(first, 8)), 8);
        const __m128i b = _mm_srli_epi16(_mm_add_epi16(second, _mm_srli_si128(second, 8)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i),
                         _mm_packus_epi16(_mm_unpacklo_epi64(a, b), zero));
    }
#endif
    // Columns left after the pairs, or all of them without SSE2.
    for (; i < n; ++i)
        out[i] = lerp(line[c[i].left], line[c[i].right], c[i].weight);
}

// Turned or skewed pictures: each pixel's centre maps to its own source point, sampled at
// the nearest pixel as SDL's software geometry does.
long RasterDrawing::turnedRows(int from, int to) const {
    const SDL_Rect& r = p_.sourceRect;
    // The source point moves by (a, b) per target pixel, held in fixed point so the inner loop
    // only adds.
    const int64_t du = std::llround(inv_.a * ONE);
    const int64_t dv = std::llround(inv_.b * ONE);
    uint32_t buffer[CHUNK];
    long visited = 0;
    for (int y = from; y < to; ++y) {
        // Source coordinates of the centre of pixel 0 of this row, and the span of pixels
        // whose centres map inside the source rectangle.
        const double cy = y + 0.5;
        // The inverse applied to (0.5, y + 0.5), the centre of target pixel 0 on this row.
        const double u0 = inv_.c * cy + inv_.tx + inv_.a * 0.5;
        const double v0 = inv_.d * cy + inv_.ty + inv_.b * 0.5;
        double left = box_.x, right = box_.x + box_.w;
        narrow(u0, inv_.a, r.x, r.x + r.w, left, right);
        narrow(v0, inv_.b, r.y, r.y + r.h, left, right);
        // Both ends are rounded up, so only pixels whose centres map inside the source are drawn.
        const int xs = std::max(box_.x, int(std::ceil(left)));
        const int xe = std::min(box_.x + box_.w, int(std::ceil(right)));
        if (xs >= xe) continue;
        int64_t u = std::llround((u0 + inv_.a * xs) * ONE);
        int64_t v = std::llround((v0 + inv_.b * xs) * ONE);
        uint32_t* dst = row(target_, y);
        for (int x = xs; x < xe; x += CHUNK) {
            const int n = std::min(CHUNK, xe - x);
            for (int i = 0; i < n; ++i, u += du, v += dv) {
                // Dropping the fraction bits picks the nearest source pixel by floor. The clamps
                // absorb rounding that could carry a sample just outside the source rectangle.
                const int sx = std::clamp(int(u >> FRACTION_BITS), r.x, last_[0]);
                const int sy = std::clamp(int(v >> FRACTION_BITS), r.y, last_[1]);
                buffer[i] = row(p_.source, sy)[sx];
            }
            emit(buffer, dst + x, n);
        }
        visited += xe - xs;
    }
    return visited;
}

bool RasterDrawing::plainBlend() const {
    return p_.blend == SDL_BLENDMODE_BLEND && p_.alpha == 255 && p_.red == 255 && p_.green == 255 &&
           p_.blue == 255;
}

// Modulates n sampled colours and puts them onto the target row.
void RasterDrawing::emit(uint32_t* colours, uint32_t* dst, int n) const {
    // Alpha modulation scales all four channels, so the colour stays premultiplied. The tint
    // follows, and the blend mode then decides how the colour meets the target.
    if (p_.alpha != 255) scaleRow(colours, n, p_.alpha);
    if (p_.red != 255 || p_.green != 255 || p_.blue != 255)
        for (int i = 0; i < n; ++i)
            colours[i] = tint(colours[i], p_.red, p_.green, p_.blue);
    switch (p_.blend) {
        case SDL_BLENDMODE_NONE:
            std::copy(colours, colours + n, dst);
            break;
        case SDL_BLENDMODE_ADD:
            for (int i = 0; i < n; ++i)
                dst[i] = add(colours[i], dst[i]);
            break;
        // Every blend mode other than none and add is drawn as source-over.
        default:
            overRow(colours, dst, n);
    }
}

}  // namespace platform
