#include "platform/SoftwareRaster.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/ParallelRows.h"

namespace platform::SoftwareRaster {

namespace {

constexpr int FRACTION_BITS = 16;
constexpr int64_t ONE = int64_t(1) << FRACTION_BITS;
constexpr int64_t HALF = ONE / 2;
// Two 8-bit channels of a pixel, each in a 16-bit lane, so that one multiply scales both.
constexpr uint32_t LANES = 0x00ff00ffu;

// Every channel of a pixel times k / 255, rounded.
inline uint32_t scale255(uint32_t p, uint32_t k) {
    uint32_t rb = (p & LANES) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & LANES)) >> 8) & LANES;
    uint32_t ag = ((p >> 8) & LANES) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & LANES)) & ~LANES;
    return rb | ag;
}

// p + (q - p) * f / 256 in every channel, f in 0..255.
inline uint32_t lerp(uint32_t p, uint32_t q, uint32_t f) {
    const uint32_t rb = (((p & LANES) * (256 - f) + (q & LANES) * f) >> 8) & LANES;
    const uint32_t ag = (((p >> 8) & LANES) * (256 - f) + ((q >> 8) & LANES) * f) & ~LANES;
    return rb | ag;
}

// A premultiplied colour over the target pixel.
inline uint32_t over(uint32_t src, uint32_t dst) {
    return src + scale255(dst, 255 - (src >> 24));
}

inline uint32_t add(uint32_t src, uint32_t dst) {
    uint32_t out = dst & 0xff000000u;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min(255u, ((src >> shift) & 0xff) + ((dst >> shift) & 0xff)) << shift;
    return out;
}

inline const uint32_t* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             ptrdiff_t(y) * s->pitch);
}

inline uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + ptrdiff_t(y) * s->pitch);
}

// Narrows [from, to) to the x for which lo <= start + step * x < hi.
void narrow(double start, double step, double lo, double hi, double& from, double& to) {
    if (std::abs(step) < 1e-12) {
        if (start < lo || start >= hi) to = from;
        return;
    }
    double a = (lo - start) / step;
    double b = (hi - start) / step;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
}

struct Sampler {
    const SDL_Surface* s;
    int x0, y0, x1, y1;  // the last column and row inside

    uint32_t nearest(int64_t u, int64_t v) const {
        const int x = std::clamp(int(u >> FRACTION_BITS), x0, x1);
        const int y = std::clamp(int(v >> FRACTION_BITS), y0, y1);
        return row(s, y)[x];
    }

    uint32_t bilinear(int64_t u, int64_t v) const {
        u -= HALF;
        v -= HALF;
        const int x = int(u >> FRACTION_BITS);
        const int y = int(v >> FRACTION_BITS);
        const auto fx = uint32_t((u >> (FRACTION_BITS - 8)) & 0xff);
        const auto fy = uint32_t((v >> (FRACTION_BITS - 8)) & 0xff);
        const int xa = std::clamp(x, x0, x1), xb = std::clamp(x + 1, x0, x1);
        const uint32_t* top = row(s, std::clamp(y, y0, y1));
        const uint32_t* bottom = row(s, std::clamp(y + 1, y0, y1));
        return lerp(lerp(top[xa], top[xb], fx), lerp(bottom[xa], bottom[xb], fx), fy);
    }
};

// Colour multipliers below 255 on a premultiplied pixel.
inline uint32_t tint(uint32_t p, uint32_t r, uint32_t g, uint32_t b) {
    return (p & 0xff000000u) | (((p >> 16) & 0xff) * r / 255) << 16 |
           (((p >> 8) & 0xff) * g / 255) << 8 | ((p & 0xff) * b / 255);
}

}  // namespace

bool supports(const SDL_Surface* target, SDL_BlendMode blend) {
    return target && target->format->format == SDL_PIXELFORMAT_ARGB8888 &&
           (blend == SDL_BLENDMODE_BLEND || blend == SDL_BLENDMODE_ADD ||
            blend == SDL_BLENDMODE_NONE);
}

namespace {

// Boxes of at least this many pixels are drawn by several threads, in bands of rows.
constexpr long PARALLEL_PIXELS = 64000;
constexpr int ROWS_PER_BAND = 8;

// Calls draw(from, to) over the rows [top, bottom), in bands on several threads when the box is
// large enough to be worth it.
template <class Draw>
void forBands(long area, int top, int bottom, const Draw& draw) {
    ParallelRows& workers = ParallelRows::instance();
    const int bands = std::min((bottom - top) / ROWS_PER_BAND, workers.threads() * 2);
    if (area < PARALLEL_PIXELS || bands < 2) {
        draw(top, bottom);
        return;
    }
    workers.run(bands, [&](int band) {
        draw(top + (bottom - top) * band / bands, top + (bottom - top) * (band + 1) / bands);
    });
}

// One picture being drawn: the target box it may touch and how target pixels map back.
class Drawing {
  public:
    Drawing(const Transformed& p, SDL_Surface* target, const Matrix& inv, SDL_Rect box)
        : p_(p),
          target_(target),
          inv_(inv),
          box_(box),
          sampler_{p.source, p.sourceRect.x, p.sourceRect.y, p.sourceRect.x + p.sourceRect.w - 1,
                   p.sourceRect.y + p.sourceRect.h - 1},
          tinted_(p.red != 255 || p.green != 255 || p.blue != 255),
          du_(std::llround(inv.a * ONE)),
          dv_(std::llround(inv.b * ONE)),
          shifted_(inv.a == 1 && inv.d == 1 && inv.b == 0 && inv.c == 0 &&
                   inv.tx == std::round(inv.tx) && inv.ty == std::round(inv.ty)) {
        if (!shifted_ && inv.b == 0 && inv.c == 0) prepareColumns();
    }

    // Draws the rows [from, to) of the box; returns the pixels visited.
    long rows(int from, int to) const {
        if (shifted_) return shiftedRows(from, to);
        if (!columns_.empty()) return scaledRows(from, to);
        long visited = 0;
        const SDL_Rect& r = p_.sourceRect;
        for (int y = from; y < to; ++y) {
            // Source coordinates of the centre of pixel 0 of this row, and the span of pixels
            // whose centres map inside the source rectangle.
            const double cy = y + 0.5;
            const double u0 = inv_.c * cy + inv_.tx + inv_.a * 0.5;
            const double v0 = inv_.d * cy + inv_.ty + inv_.b * 0.5;
            double left = box_.x, right = box_.x + box_.w;
            narrow(u0, inv_.a, r.x, r.x + r.w, left, right);
            narrow(v0, inv_.b, r.y, r.y + r.h, left, right);
            const int xs = std::max(box_.x, int(std::ceil(left)));
            const int xe = std::min(box_.x + box_.w, int(std::ceil(right)));
            if (xs >= xe) continue;
            int64_t u = std::llround((u0 + inv_.a * xs) * ONE);
            int64_t v = std::llround((v0 + inv_.b * xs) * ONE);
            uint32_t* dst = row(target_, y);
            for (int x = xs; x < xe; ++x, u += du_, v += dv_) {
                const uint32_t c = sampler_.nearest(u, v);
                if (c != 0) put(dst[x], c);
            }
            visited += xe - xs;
        }
        return visited;
    }

  private:
    // Where each target column of the box samples the source, for unturned pictures.
    struct Column {
        int left;
        int right;
        uint32_t weight;  // of the right-hand pixel, 0 to 255
    };

    void prepareColumns() {
        const SDL_Rect& r = p_.sourceRect;
        for (int x = box_.x; x < box_.x + box_.w; ++x) {
            const double u = inv_.a * (x + 0.5) + inv_.tx;
            if (u < r.x || u >= r.x + r.w) {
                if (columns_.empty()) ++firstColumn_;
                continue;
            }
            if (!p_.smoothing) {
                const int i = std::clamp(int(std::floor(u)), r.x, r.x + r.w - 1);
                columns_.push_back({i, i, 0});
                continue;
            }
            const double left = std::floor(u - 0.5);
            columns_.push_back({std::clamp(int(left), r.x, r.x + r.w - 1),
                                std::clamp(int(left) + 1, r.x, r.x + r.w - 1),
                                uint32_t((u - 0.5 - left) * 256) & 0xff});
        }
    }

    // Unturned pictures, scaled or mirrored: a row of the target reads one or two source rows.
    long scaledRows(int from, int to) const {
        const SDL_Rect& r = p_.sourceRect;
        long visited = 0;
        for (int y = from; y < to; ++y) {
            const double v = inv_.d * (y + 0.5) + inv_.ty;
            if (v < r.y || v >= r.y + r.h) continue;
            const double above = p_.smoothing ? std::floor(v - 0.5) : std::floor(v);
            const uint32_t* top = row(p_.source, std::clamp(int(above), r.y, r.y + r.h - 1));
            const uint32_t* bottom = row(p_.source, std::clamp(int(above) + 1, r.y, r.y + r.h - 1));
            const uint32_t fy = p_.smoothing ? uint32_t((v - 0.5 - above) * 256) & 0xff : 0;
            uint32_t* dst = row(target_, y) + box_.x + firstColumn_;
            for (const Column& c : columns_) {
                uint32_t colour = lerp(top[c.left], top[c.right], c.weight);
                if (fy != 0)
                    colour = lerp(colour, lerp(bottom[c.left], bottom[c.right], c.weight), fy);
                put(*dst++, colour);
            }
            visited += long(columns_.size());
        }
        return visited;
    }

    // Unturned, unscaled and on whole pixels: each target row reads one source row straight.
    long shiftedRows(int from, int to) const {
        const int dx = int(std::lround(inv_.tx)), dy = int(std::lround(inv_.ty));
        const SDL_Rect& r = p_.sourceRect;
        const int xs = std::max(box_.x, r.x - dx), xe = std::min(box_.x + box_.w, r.x + r.w - dx);
        if (xs >= xe) return 0;
        long visited = 0;
        for (int y = std::max(from, r.y - dy); y < std::min(to, r.y + r.h - dy); ++y) {
            const uint32_t* src = row(p_.source, y + dy) + dx;
            uint32_t* dst = row(target_, y);
            for (int x = xs; x < xe; ++x)
                put(dst[x], src[x]);
            visited += xe - xs;
        }
        return visited;
    }

    void put(uint32_t& dst, uint32_t c) const {
        if (p_.alpha != 255) c = scale255(c, p_.alpha);
        if (tinted_) c = tint(c, p_.red, p_.green, p_.blue);
        const uint32_t a = c >> 24;
        if (p_.blend == SDL_BLENDMODE_NONE || (a == 255 && p_.blend == SDL_BLENDMODE_BLEND))
            dst = c;
        else if (a == 0)
            return;
        else if (p_.blend == SDL_BLENDMODE_ADD)
            dst = add(c, dst);
        else
            dst = over(c, dst);
    }

    const Transformed& p_;
    SDL_Surface* target_;
    Matrix inv_;
    SDL_Rect box_;
    Sampler sampler_;
    bool tinted_;
    int64_t du_;
    int64_t dv_;
    bool shifted_;
    // Filled for unturned pictures only: the columns inside the picture, from firstColumn_ on.
    std::vector<Column> columns_;
    int firstColumn_ = 0;
};

}  // namespace

long drawTransformed(const Transformed& p, SDL_Surface* target) {
    const Matrix& m = p.toTarget;
    const SDL_Rect& r = p.sourceRect;
    if (!p.source || std::abs(m.a * m.d - m.b * m.c) < 1e-12 || r.w <= 0 || r.h <= 0) return 0;
    const Rectangle bounds =
        m.transformBounds({double(r.x), double(r.y), double(r.w), double(r.h)});
    const int left = std::max({p.clip.x, 0, int(std::floor(bounds.x))});
    const int top = std::max({p.clip.y, 0, int(std::floor(bounds.y))});
    const int right =
        std::min({p.clip.x + p.clip.w, target->w, int(std::ceil(bounds.x + bounds.width))});
    const int bottom =
        std::min({p.clip.y + p.clip.h, target->h, int(std::ceil(bounds.y + bounds.height))});
    if (left >= right || top >= bottom) return 0;

    const Drawing drawing(p, target, m.inverted(), {left, top, right - left, bottom - top});
    long visited = 0;
    std::mutex count;
    forBands(long(right - left) * (bottom - top), top, bottom, [&](int from, int to) {
        const long drawn = drawing.rows(from, to);
        const std::lock_guard<std::mutex> lock(count);
        visited += drawn;
    });
    return visited;
}

void blendFill(SDL_Surface* target, const SDL_Rect& rect, SDL_Color color) {
    const int left = std::max(rect.x, 0), top = std::max(rect.y, 0);
    const int right = std::min(rect.x + rect.w, target->w);
    const int bottom = std::min(rect.y + rect.h, target->h);
    if (left >= right || top >= bottom) return;
    const uint32_t straight =
        uint32_t(color.a) << 24 | uint32_t(color.r) << 16 | uint32_t(color.g) << 8 | color.b;
    const uint32_t c = (straight & 0xff000000u) | (scale255(straight, color.a) & 0x00ffffffu);
    const auto fill = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            uint32_t* dst = row(target, y);
            for (int x = left; x < right; ++x)
                dst[x] = over(c, dst[x]);
        }
    };
    forBands(long(right - left) * (bottom - top), top, bottom, fill);
}

}  // namespace platform::SoftwareRaster
