/*
 * Draws a display tree through an SDL renderer. Where a target surface is given and the software
 * raster supports it, drawing goes to a batch of its own instead, and that batch runs only after
 * whatever SDL was given earlier. Each frame, beginFrame reads the output size, resets the
 * counters and every so often sweeps the picture and node caches. drawNode then walks the tree,
 * folding matrix, alpha, colour transform and blend into a Context for each node. Text, tinted
 * bitmaps, glows and faded layers are baked into pictures kept in the node cache under a signature
 * of what they show, so they are rebuilt only when that signature changes.
 */
#include "platform/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/GlowBaker.h"
#include "platform/PixelOps.h"
#include "platform/SoftwareRaster.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/TextField.h"
#include "platform/TextRaster.h"

namespace platform {

namespace {

// Slots of the node texture cache; glows take one slot per filter from SLOT_GLOW on.
constexpr int SLOT_TEXT = 0;
constexpr int SLOT_LAYER = 1;
constexpr int SLOT_TINT = 2;
// A node with n filters uses slots 3 to 3 + n - 1, one for each filter index.
constexpr int SLOT_GLOW = 3;
// Node textures unused for this many frames are dropped.
constexpr uint64_t NODE_TEXTURE_FRAMES = 600;
// beginFrame sweeps on every 120th frame, so the 600-frame age limit is checked only that often.
constexpr uint64_t SWEEP_EVERY = 120;
// Plain copies of smaller pictures are placed as SDL's software renderer places them.
constexpr int SMALL_PICTURE = 64000;
// Off-screen textures are cut to this size, or to the renderer's limit where that is less.
constexpr int MAX_OFFSCREEN = 4096;

// Each side is the lesser of 4096 and the renderer's limit: a renderer that reports 16384 gives
// 4096, one that reports 2048 gives 2048.
RenderLimit offscreenLimit(SDL_Renderer* sdl) {
    const RenderLimit reported = RenderLimit::of(sdl);
    return {std::min(MAX_OFFSCREEN, reported.width), std::min(MAX_OFFSCREEN, reported.height)};
}

// Folds v into h together with shifted copies of h, so the order in which values are mixed changes
// the result.
uint64_t mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h;
}
uint64_t mix(uint64_t h, double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    return mix(h, bits);
}
uint64_t mix(uint64_t h, const Matrix& m) {
    for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
        h = mix(h, v);
    return h;
}

// What a node and everything below it looks like, apart from the node's own placement.
uint64_t subtreeSignature(const DisplayObject& n) {
    uint64_t h = mix(uint64_t(0), n.contentVersion());
    if (auto b = dynamic_cast<const Bitmap*>(&n)) {
        // Both the data object's address and its version are mixed in, so swapping in other data
        // or editing the same data changes the signature.
        h = mix(h, uint64_t(reinterpret_cast<uintptr_t>(b->bitmapData().get())));
        h = mix(h, b->bitmapData() ? b->bitmapData()->version() : 0);
        h = mix(h, uint64_t(b->smoothing()));
    }
    if (auto c = n.asContainer()) {
        for (const auto& child : c->children()) {
            // Each child's placement, alpha, visibility and blend are mixed in, then its own
            // subtree; the node's own placement is left out.
            h = mix(h, child->matrix());
            h = mix(h, child->alpha());
            // Visibility goes in bit 0 and the blend mode above it, as one value.
            h = mix(h, uint64_t(child->visible()) | uint64_t(child->blendMode()) << 1);
            h = mix(h, subtreeSignature(*child));
        }
    }
    return h;
}

// Texture colour and alpha mods only scale channels down; offsets and brightening need the
// pixels themselves changed.
bool needsTint(const ColorTransform& ct) {
    // alphaMultiplier above 1 is not tested here; modulation() clamps its product to 255.
    return ct.redOffset != 0 || ct.greenOffset != 0 || ct.blueOffset != 0 || ct.alphaOffset != 0 ||
           ct.redMultiplier > 1 || ct.greenMultiplier > 1 || ct.blueMultiplier > 1;
}

// All eight fields go in, so any change to the transform rebakes a tinted picture.
uint64_t tintSignature(const ColorTransform& ct) {
    uint64_t h = 0;
    for (double v : {ct.redMultiplier, ct.greenMultiplier, ct.blueMultiplier, ct.alphaMultiplier,
                     ct.redOffset, ct.greenOffset, ct.blueOffset, ct.alphaOffset})
        h = mix(h, v);
    return h;
}

// These six fields decide when a glow is baked again.
uint64_t glowSignature(const GlowFilter& f) {
    uint64_t h = mix(uint64_t(f.color), f.alpha);
    h = mix(h, f.blurX);
    h = mix(h, f.blurY);
    h = mix(h, f.strength);
    return mix(h, uint64_t(f.quality));
}

Uint8 to8(double v) {
    return Uint8(std::clamp(std::lround(v), 0l, 255l));
}

// Within 0.001 of 1; scales this close are treated as unscaled when deciding on snapping,
// smoothing and plain copies.
bool nearOne(double v) {
    return std::abs(v - 1) < 1e-3;
}

// Only ADD, SCREEN and MULTIPLY change SDL's blend, and SCREEN is drawn as additive; every other
// mode, LAYER included, keeps the parent's blend.
SDL_BlendMode blendFor(BlendMode m, SDL_BlendMode inherited) {
    switch (m) {
        case BlendMode::ADD:
        case BlendMode::SCREEN:
            return SDL_BLENDMODE_ADD;
        case BlendMode::MULTIPLY:
            return SDL_BLENDMODE_MUL;
        default:
            return inherited;
    }
}

// Exact float equality, used to drop points repeated after they are transformed.
bool samePoint(SDL_FPoint a, SDL_FPoint b) {
    return a.x == b.x && a.y == b.y;
}

// A polygon that is convex and winds once around (a star's turns all point the same way too).
bool isConvex(const std::vector<SDL_FPoint>& p) {
    const size_t n = p.size();
    if (n < 3) return false;
    double turning = 0;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        SDL_FPoint a = p[(i + n - 1) % n], b = p[i], c = p[(i + 1) % n];
        double e1x = b.x - a.x, e1y = b.y - a.y, e2x = c.x - b.x, e2y = c.y - b.y;
        double cross = e1x * e2y - e1y * e2x;
        double dot = e1x * e2x + e1y * e2y;
        // Nearly straight turns set no sign, so collinear runs do not count against convexity.
        if (std::abs(cross) > 1e-9) {
            int s = cross > 0 ? 1 : -1;
            if (sign && s != sign) return false;
            sign = s;
        }
        // The signed turns add up to 2π, positive or negative, for a simple convex polygon; a
        // pentagram turns one way throughout but adds up to 4π, so it is rejected.
        turning += std::atan2(cross, dot);
    }
    // Tolerance of 0.01 radians on the total.
    return std::abs(std::abs(turning) - 2 * M_PI) < 1e-2;
}

bool isAxisRect(const std::vector<SDL_FPoint>& p) {
    if (p.size() != 4) return false;
    for (size_t i = 0; i < 4; ++i) {
        SDL_FPoint a = p[i], b = p[(i + 1) % 4];
        // An edge must be horizontal or vertical; a zero-length edge passes.
        if (a.x != b.x && a.y != b.y) return false;
    }
    // The first two edges must run in different directions, which rules out four points on one
    // line.
    return (p[0].x == p[1].x) != (p[1].x == p[2].x);
}

// A rectangle snapped to whole pixels, so that neighbouring bands meet without gaps.
bool pixelRect(float x0, float y0, float x1, float y1, SDL_FRect& out) {
    // Corners are rounded, not floored: a band from y 2.4 to 3.6 covers rows 2 to 4, and one from
    // 2.1 to 2.4 rounds to zero height and is dropped.
    float l = std::round(std::min(x0, x1)), r = std::round(std::max(x0, x1));
    float t = std::round(std::min(y0, y1)), b = std::round(std::max(y0, y1));
    if (r <= l || b <= t) return false;
    out = {l, t, r - l, b - t};
    return true;
}

struct Edge {
    float x0, y0, x1, y1;
    // Only called with y inside the edge's span; horizontal edges are never stored, so y1 > y0 and
    // the division is safe from zero.
    float xAt(float y) const { return x0 + (x1 - x0) * (y - y0) / (y1 - y0); }
};

// Splits even-odd filled polygons into horizontal bands of trapezoids: whole-pixel rectangles
// where both sides are vertical, two triangles otherwise.
void trapezoids(const std::vector<std::vector<SDL_FPoint>>& polys, SDL_Color color,
                std::vector<SDL_FRect>& rects, std::vector<SDL_Vertex>& tris) {
    std::vector<Edge> edges;
    std::vector<float> ys;
    for (const auto& p : polys) {
        for (size_t i = 0; i < p.size(); ++i) {
            SDL_FPoint a = p[i], b = p[(i + 1) % p.size()];
            // Every vertex's y bounds a band, horizontal edges included, though those edges are
            // then left out because they never cross a band.
            ys.push_back(a.y);
            if (a.y == b.y) continue;
            // Stored top to bottom, so that y0 < y1.
            if (a.y > b.y) std::swap(a, b);
            edges.push_back({a.x, a.y, b.x, b.y});
        }
    }
    // Crossing edges split bands too, so that edges keep their order within a band.
    for (size_t i = 0; i < edges.size(); ++i) {
        for (size_t j = i + 1; j < edges.size(); ++j) {
            const Edge &e = edges[i], &f = edges[j];
            float lo = std::max(e.y0, f.y0), hi = std::min(e.y1, f.y1);
            if (hi <= lo) continue;
            float d0 = e.xAt(lo) - f.xAt(lo), d1 = e.xAt(hi) - f.xAt(hi);
            // Only a strict change of sign counts as a crossing, and it is placed where the x gap
            // reaches zero: gaps of 2 at lo and -2 at hi put it halfway.
            if ((d0 < 0 && d1 > 0) || (d0 > 0 && d1 < 0))
                ys.push_back(lo + (hi - lo) * d0 / (d0 - d1));
        }
    }
    // Sorted and without duplicates, each pair of neighbouring values bounds one band.
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());

    struct Cross {
        float xa, xb, xm;
    };
    std::vector<Cross> xs;
    for (size_t k = 0; k + 1 < ys.size(); ++k) {
        float ya = ys[k], yb = ys[k + 1];
        // Bands thinner than 0.0001 are skipped.
        if (yb - ya < 1e-4f) continue;
        // Edges are chosen and sorted at the band's middle, where no two cross, so they still pair
        // correctly when they meet at a band's end.
        float ym = (ya + yb) / 2;
        xs.clear();
        for (const Edge& e : edges)
            if (e.y0 <= ym && ym < e.y1) xs.push_back({e.xAt(ya), e.xAt(yb), e.xAt(ym)});
        std::sort(xs.begin(), xs.end(), [](const Cross& a, const Cross& b) { return a.xm < b.xm; });
        // Even-odd rule: sorted crossings pair up as entering and leaving, 0 with 1 and 2 with 3,
        // and an odd one left over is ignored.
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            const Cross &l = xs[i], &r = xs[i + 1];
            // With both sides vertical the band is a snapped rectangle; otherwise its four corners
            // become two triangles.
            if (l.xa == l.xb && r.xa == r.xb) {
                SDL_FRect rect;
                if (pixelRect(l.xa, ya, r.xa, yb, rect)) rects.push_back(rect);
                continue;
            }
            SDL_Vertex v[4] = {{{l.xa, ya}, color, {0, 0}},
                               {{r.xa, ya}, color, {0, 0}},
                               {{r.xb, yb}, color, {0, 0}},
                               {{l.xb, yb}, color, {0, 0}}};
            tris.insert(tris.end(), {v[0], v[1], v[2], v[0], v[2], v[3]});
        }
    }
}

}  // namespace

// The picture cache is tied to the SDL renderer and the batch to the target surface, which may be
// null; off-screen sizes are capped once, here.
Renderer::Renderer(SDL_Renderer* sdl, SDL_Surface* target)
    : sdl_(sdl), target_(target), pictures_(sdl), batch_(target), offscreen_(offscreenLimit(sdl)) {}

Renderer::~Renderer() = default;

void Renderer::beginFrame() {
    // A failed query zeroes the view size, which outsideView and the raster clip rectangles both
    // use.
    if (SDL_GetRendererOutputSize(sdl_, &viewWidth_, &viewHeight_) != 0) {
        viewWidth_ = 0;
        viewHeight_ = 0;
    }
    stats_ = Stats{};
    // frame_ counts from 1; every 120th frame sweeps.
    if (++frame_ % SWEEP_EVERY == 0) sweep();
}

void Renderer::sweep() {
    pictures_.sweep();
    // The cutoff is frame_ minus 600, held at 0 during the first 600 frames so that the unsigned
    // subtraction cannot wrap.
    nodes_.sweep(frame_ > NODE_TEXTURE_FRAMES ? frame_ - NODE_TEXTURE_FRAMES : 0);
}

void Renderer::renderStage(const Stage& stage, uint32_t backgroundRGB) {
    beginFrame();
    const SDL_Color background{Uint8(backgroundRGB >> 16), Uint8(backgroundRGB >> 8),
                               Uint8(backgroundRGB), 255};
    if (target_ && SoftwareRaster::supports(target_, SDL_BLENDMODE_NONE)) {
        // Unlike SDL's clear, which streams the frame past the cache, this leaves it in the
        // drawing threads' caches, and an opaque background over it drops it.
        batch_.fill({0, 0, target_->w, target_->h}, background);
    } else {
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, background.r, background.g, background.b, background.a);
        SDL_RenderClear(sdl_);
        // Drawn at once: a GL takes the window's size from the display server when it first
        // draws in a frame, and the runtime has just made sure of that size.
        SDL_RenderFlush(sdl_);
    }
    Context ctx;
    // The stage itself draws no content; its matrix maps the canvas onto the window for its
    // children.
    ctx.m = stage.canvasToWindow();
    drawChildren(stage, ctx);
    // Raster drawing queued after the last SDL call is run here, so that it lands.
    flushRaster();
}

// Draws node as the root with the given matrix and alpha, skipping its own visibility, placement,
// colour transform, blend and filters, which drawNode would apply.
void Renderer::drawRoot(const DisplayObject& node, const Matrix& m, double alpha) {
    beginFrame();
    Context ctx;
    ctx.m = m;
    ctx.alpha = std::clamp(alpha, 0.0, 1.0);
    // Alpha is clamped to 0..1, and nothing is drawn at 0.
    if (ctx.alpha <= 0) return;
    drawContent(node, ctx);
    drawChildren(node, ctx);
    flushRaster();
}

void Renderer::drawPicture(const BitmapData& data, const Matrix& m, double alpha, bool smoothing) {
    if (data.disposed() || data.width() == 0 || data.height() == 0) return;
    beginFrame();
    SDL_Texture* t = TextureCache::upload(sdl_, data.surface());
    if (!t) return;
    Context ctx;
    ctx.m = m;
    ctx.alpha = std::clamp(alpha, 0.0, 1.0);
    const int w = data.width(), h = data.height();
    // No picture is given, so rasterQuad declines and the texture goes to SDL.
    drawQuad({t,
              w,
              h,
              {0, 0, w, h},
              {0, 0, double(w), double(h)},
              !data.transparent(),
              smoothing,
              false,
              nullptr},
             ctx);
    // Flushed before the texture is destroyed, so that SDL's queued copy still has it.
    SDL_RenderFlush(sdl_);
    SDL_DestroyTexture(t);
}

SDL_Surface* Renderer::renderToSurface(const DisplayObject& node, const Matrix& m, int w, int h,
                                       bool premultiplied) {
    SDL_Surface* s = pixels::newSurface(w, h);
    if (!s) return nullptr;
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(s);
    if (!sw) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Renderer: no off-screen renderer: %s",
                    SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    {
        // In a scope of its own, so the nested Renderer is gone before its SDL renderer is
        // destroyed.
        Renderer r(sw, s);
        r.drawRoot(node, m, 1.0);
        SDL_RenderFlush(sw);
    }
    SDL_DestroyRenderer(sw);
    // Blending onto the cleared surface left premultiplied colour.
    if (!premultiplied) pixels::unpremultiply(s);
    return s;
}

void Renderer::drawNode(const DisplayObject& node, const Context& parent) {
    if (!node.visible()) return;
    Context ctx;
    ctx.alpha = parent.alpha * node.alpha();
    // Nodes whose combined alpha rounds to 0 in eight bits are skipped with their children: 0.5 *
    // 0.003 = 0.0015, and times 255 that is 0.38.
    if (ctx.alpha * 255 < 0.5) return;
    ctx.m = parent.m.concat(node.matrix());
    // An identity colour transform reuses the parent's and saves a concat.
    ctx.ct =
        node.colorTransform().isIdentity() ? parent.ct : parent.ct.concat(node.colorTransform());
    ctx.blend = blendFor(node.blendMode(), parent.blend);

    // Glows are drawn first, so they lie beneath the node.
    if (!node.filters().empty()) drawGlows(node, ctx);
    const DisplayObjectContainer* c = node.asContainer();
    // A faded LAYER node with children is drawn as one flattened picture faded as a whole, so
    // overlapping children do not show through one another; in any other case LAYER draws
    // normally.
    if (node.blendMode() == BlendMode::LAYER && ctx.alpha < 1 && c && c->numChildren() > 0) {
        drawLayer(node, ctx);
        return;
    }
    drawContent(node, ctx);
    drawChildren(node, ctx);
}

void Renderer::drawChildren(const DisplayObject& node, const Context& ctx) {
    if (const DisplayObjectContainer* c = node.asContainer())
        for (const DisplayObjectPtr& child : c->children())
            drawNode(*child, ctx);
}

// A container draws only a Sprite's graphics and leaves its children to drawChildren; leaves draw
// by their type, and other types draw nothing.
void Renderer::drawContent(const DisplayObject& node, const Context& ctx) {
    if (const DisplayObjectContainer* c = node.asContainer()) {
        if (auto s = dynamic_cast<const Sprite*>(c)) drawGraphics(s->graphics(), ctx);
        return;
    }
    if (auto b = dynamic_cast<const Bitmap*>(&node)) {
        drawBitmap(*b, ctx);
    } else if (auto t = dynamic_cast<const TextField*>(&node)) {
        drawText(*t, ctx);
    } else if (auto s = dynamic_cast<const Shape*>(&node)) {
        drawGraphics(s->graphics(), ctx);
    }
}

// A window-space rectangle that only touches the view's edge also counts as outside.
bool Renderer::outsideView(const Rectangle& r) const {
    return r.x >= viewWidth_ || r.y >= viewHeight_ || r.x + r.width <= 0 || r.y + r.height <= 0;
}

void Renderer::drawQuad(const Quad& q, const Context& ctx) {
    const Matrix& m = ctx.m;
    // Culled by its transformed local bounds before any texture work is done.
    if (outsideView(m.transformBounds(q.local))) return;
    const auto [r, g, b, a] = modulation(ctx);
    if (a == 0) return;
    SDL_BlendMode blend = ctx.blend;
    // An opaque source at full alpha needs no blending, so a plain copy is used.
    if (blend == SDL_BLENDMODE_BLEND && q.opaque && a == 255) blend = SDL_BLENDMODE_NONE;
    // The batch takes the quad when it can, and only otherwise does SDL get a texture.
    if (rasterQuad(q, m, {r, g, b, a}, blend)) return;
    // A cached picture is uploaded only once SDL draws it: headless, our raster mostly does.
    SDL_Texture* texture = q.texture ? q.texture : pictures_.texture(*q.picture);
    if (!texture) return;
    // Pending raster drawing runs first, so that SDL's draw lands on top of it.
    flushRaster();
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureScaleMode(texture, q.smoothing ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);

    if (m.isAxisAligned()) {
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetTextureColorMod(texture, r, g, b);
        const SDL_FRect dst = copyRect(q, m);
        SDL_RenderCopyF(sdl_, texture, &q.src, &dst);
        ++stats_.copies;
        return;
    }
    if (m.b == 0 && m.c == 0 && m.a != 0 && m.d != 0) {
        // Mirrored but not turned: a flipped copy costs far less than geometry.
        SDL_SetTextureAlphaMod(texture, a);
        SDL_SetTextureColorMod(texture, r, g, b);
        // Both edges are worked out and then ordered, because a negative scale puts x1 left of x0:
        // with a = -1, tx = 100 and a quad spanning 0..40, x runs from 60 to 100.
        const double x0 = m.a * q.local.x + m.tx, x1 = m.a * (q.local.x + q.local.width) + m.tx;
        const double y0 = m.d * q.local.y + m.ty, y1 = m.d * (q.local.y + q.local.height) + m.ty;
        SDL_FRect dst{float(std::min(x0, x1)), float(std::min(y0, y1)), float(std::abs(x1 - x0)),
                      float(std::abs(y1 - y0))};
        if (q.snap) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        const int flip = (m.a < 0 ? SDL_FLIP_HORIZONTAL : 0) | (m.d < 0 ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(sdl_, texture, &q.src, &dst, 0, nullptr, SDL_RendererFlip(flip));
        ++stats_.copies;
        return;
    }
    // Rotated or skewed: the slow path, with the tint in the vertex colours.
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    const SDL_Color color{r, g, b, a};
    // The source rectangle as 0..1 texture coordinates: src x 32 and w 32 on a 128-wide texture
    // give u from 0.25 to 0.5.
    const float u0 = float(q.src.x) / float(q.texWidth), v0 = float(q.src.y) / float(q.texHeight);
    const float u1 = float(q.src.x + q.src.w) / float(q.texWidth),
                v1 = float(q.src.y + q.src.h) / float(q.texHeight);
    const double x0 = q.local.x, y0 = q.local.y, x1 = x0 + q.local.width, y1 = y0 + q.local.height;
    auto vertex = [&](double x, double y, float u, float v) {
        Point p = m.apply(x, y);
        return SDL_Vertex{{float(p.x), float(p.y)}, color, {u, v}};
    };
    const SDL_Vertex v[4] = {vertex(x0, y0, u0, v0), vertex(x1, y0, u1, v0), vertex(x1, y1, u1, v1),
                             vertex(x0, y1, u0, v1)};
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(sdl_, texture, v, 4, indices, 6);
    ++stats_.geometry;
}

// Reads only a, d and the translation, so it suits axis-aligned matrices; snapping rounds the
// corner but not the size.
SDL_FRect Renderer::copyRect(const Quad& q, const Matrix& m) {
    SDL_FRect dst{float(m.a * q.local.x + m.tx), float(m.d * q.local.y + m.ty),
                  float(m.a * q.local.width), float(m.d * q.local.height)};
    if (q.snap) {
        dst.x = std::round(dst.x);
        dst.y = std::round(dst.y);
    }
    return dst;
}

// Colour offsets are ignored here, since needsTint sends such transforms to baking. The alpha
// offset is faded by the context alpha along with the multiplier: alpha 0.5, multiplier 1 and
// offset 20 give 127.5 + 10 = 137.5, rounded to 138.
SDL_Color Renderer::modulation(const Context& ctx) {
    const ColorTransform& ct = ctx.ct;
    return {to8(255 * ct.redMultiplier), to8(255 * ct.greenMultiplier),
            to8(255 * ct.blueMultiplier),
            to8(255 * ctx.alpha * ct.alphaMultiplier + ct.alphaOffset * ctx.alpha)};
}

bool Renderer::rasterQuad(const Quad& q, const Matrix& m, SDL_Color mod, SDL_BlendMode blend) {
    // Only cache pictures can go to the batch, and never a picture that is itself the target.
    if (!target_ || !q.picture || (*q.picture)->surface() == target_ ||
        !SoftwareRaster::supports(target_, blend))
        return false;
    // Maps source pixels into local space: for src 10..20 drawn into local 0..20, kx is 2 and the
    // offset is -20, so source x 10 lands on 0.
    const double kx = q.local.width / q.src.w, ky = q.local.height / q.src.h;
    SoftwareRaster::Transformed t;
    t.toTarget = m.concat(Matrix{kx, 0, 0, ky, q.local.x - q.src.x * kx, q.local.y - q.src.y * ky});
    const bool faded = mod.a != 255 || mod.r != 255 || mod.g != 255 || mod.b != 255;
    const bool unscaled = nearOne(t.toTarget.a) && nearOne(t.toTarget.d);
    const bool copy = t.toTarget.isAxisAligned() && unscaled && !faded;
    // Small, unscaled, untinted copies take copyRect's corner cut to whole pixels, as SDL's
    // software renderer places them; when the cut size differs from the source, SDL draws the quad
    // instead.
    if (copy && q.src.w * q.src.h < SMALL_PICTURE) {
        // Where SDL's software renderer would copy it: the corner cut to whole pixels.
        const SDL_FRect dst = copyRect(q, m);
        if (int(dst.w) != q.src.w || int(dst.h) != q.src.h) return false;
        t.toTarget = Matrix{1, 0, 0, 1, double(int(dst.x) - q.src.x), double(int(dst.y) - q.src.y)};
    } else if (q.snap && t.toTarget.b == 0 && t.toTarget.c == 0 && unscaled) {
        const Point corner = t.toTarget.apply(q.src.x, q.src.y);
        t.toTarget.tx += std::round(corner.x) - corner.x;
        t.toTarget.ty += std::round(corner.y) - corner.y;
    }
    // Premultiplied pixels from the picture cache; without them, SDL draws the quad.
    t.source = pictures_.premultiplied(*q.picture);
    if (!t.source) return false;
    t.sourceRect = q.src;
    t.clip = {0, 0, viewWidth_, viewHeight_};
    t.red = mod.r;
    t.green = mod.g;
    t.blue = mod.b;
    t.alpha = mod.a;
    t.smoothing = q.smoothing;
    t.blend = blend;
    batch_.draw(t);
    // Both kinds go to the batch and are only counted apart.
    ++(copy ? stats_.copies : stats_.raster);
    return true;
}

void Renderer::flushRaster() {
    if (batch_.empty()) return;
    // What SDL was given before must land first.
    SDL_RenderFlush(sdl_);
    batch_.run();
}

void Renderer::drawBitmap(const Bitmap& bitmap, const Context& ctx) {
    const BitmapDataPtr& data = bitmap.bitmapData();
    const bool unscaled = nearOne(ctx.m.a) && nearOne(ctx.m.d);
    // AUTO snaps only when the scale is near 1.
    const bool snap = bitmap.pixelSnapping() == PixelSnapping::ALWAYS ||
                      (bitmap.pixelSnapping() == PixelSnapping::AUTO && unscaled);
    if (needsTint(ctx.ct)) {
        if (!data || data->disposed()) return;
        // Keyed on the data's address and version plus the tint, so new data, an edit or a new
        // transform each bake again.
        uint64_t sig = mix(uint64_t(reinterpret_cast<uintptr_t>(data.get())), data->version());
        sig = mix(sig, tintSignature(ctx.ct));
        const NodeTextureCache::Texture* t = nodes_.find(bitmap, SLOT_TINT, sig, frame_);
        // On a miss the picture is copied, tinted and uploaded; a failed copy is stored as an
        // empty entry, which draws nothing until the signature changes.
        if (!t) {
            NodeTextureCache::Texture made;
            if (SDL_Surface* s = pixels::duplicate(data->surface())) {
                pixels::colorTransform(s, ctx.ct);
                made = {TextureCache::upload(sdl_, s), s->w, s->h, 0, 0};
                SDL_FreeSurface(s);
                ++stats_.baked;
            }
            t = nodes_.store(bitmap, SLOT_TINT, sig, frame_, made);
        }
        if (!t->texture) return;
        Context tinted = ctx;
        // The colours are baked in, so the transform is cleared for drawing, while the context
        // alpha still fades the quad.
        tinted.ct = ColorTransform{};
        drawQuad({t->texture,
                  t->width,
                  t->height,
                  {0, 0, t->width, t->height},
                  {0, 0, double(t->width), double(t->height)},
                  false,
                  bitmap.smoothing(),
                  snap,
                  nullptr},
                 tinted);
        return;
    }
    // An untinted bitmap draws from the picture cache, and &data lets rasterQuad use its pixels.
    const TextureCache::Texture* t = pictures_.get(data);
    if (!t) return;
    drawQuad({nullptr,
              t->width,
              t->height,
              {0, 0, t->width, t->height},
              {0, 0, double(t->width), double(t->height)},
              t->opaque,
              bitmap.smoothing(),
              snap,
              &data},
             ctx);
}

void Renderer::drawText(const TextField& field, const Context& ctx) {
    const bool tint = needsTint(ctx.ct);
    // The field's content version and scroll position decide the bake, plus the tint when one is
    // baked in.
    uint64_t sig = mix(field.contentVersion(), uint64_t(field.scrollV()));
    if (tint) sig = mix(sig, tintSignature(ctx.ct));
    const NodeTextureCache::Texture* t = nodes_.find(field, SLOT_TEXT, sig, frame_);
    if (!t) {
        NodeTextureCache::Texture made;
        if (SDL_Surface* s = TextRaster::render(field)) {
            // Only offsets or brightening are baked in; plain multipliers are applied by
            // modulation() at draw time.
            if (tint) pixels::colorTransform(s, ctx.ct);
            made.texture = TextureCache::upload(sdl_, s);
            made.width = s->w;
            made.height = s->h;
            SDL_FreeSurface(s);
            ++stats_.baked;
        }
        t = nodes_.store(field, SLOT_TEXT, sig, frame_, made);
    }
    if (!t->texture) return;
    // Unscaled text is snapped and drawn unsmoothed so the glyphs stay sharp; scaled text is
    // smoothed instead.
    const bool unscaled = nearOne(ctx.m.a) && nearOne(ctx.m.d);
    drawQuad({t->texture,
              t->width,
              t->height,
              {0, 0, t->width, t->height},
              {0, 0, double(t->width), double(t->height)},
              false,
              !unscaled,
              unscaled,
              nullptr},
             ctx);
}

void Renderer::drawGlows(const DisplayObject& node, const Context& ctx) {
    const std::vector<GlowFilter>& filters = node.filters();
    uint64_t content = 0;
    for (size_t i = 0; i < filters.size(); ++i) {
        // The subtree signature is worked out once, and only when there is a filter.
        if (i == 0) content = subtreeSignature(node);
        const GlowFilter& f = filters[i];
        const int slot = SLOT_GLOW + int(i);
        const uint64_t sig = mix(content, glowSignature(f));
        const NodeTextureCache::Texture* t = nodes_.find(node, slot, sig, frame_);
        if (!t) {
            NodeTextureCache::Texture made;
            // The bounds are in the node's own space: the glow is baked untransformed and placed
            // by the context matrix when it is drawn.
            Rectangle b = node.boundsUnder(Matrix{});
            if (!b.isEmpty()) {
                GlowBaker::Pad pad = GlowBaker::padFor(f);
                // The bounds are padded by what the filter spreads: bounds 0..100 with a pad of 10
                // give x0 = -10 and a width of 120.
                int x0 = int(std::floor(b.x)) - pad.x, y0 = int(std::floor(b.y)) - pad.y;
                // Capped at the off-screen limit, which cuts off the right or bottom of larger
                // glows.
                int w = std::min(offscreen_.width, int(std::ceil(b.x + b.width)) + pad.x - x0);
                int h = std::min(offscreen_.height, int(std::ceil(b.y + b.height)) + pad.y - y0);
                SDL_Surface* drawn =
                    renderToSurface(node, Matrix{1, 0, 0, 1, double(-x0), double(-y0)}, w, h);
                SDL_Surface* glow = GlowBaker::bake(drawn, f);
                if (glow) {
                    // x0 and y0 are kept so the glow is drawn at its padded corner in local space.
                    made = {TextureCache::upload(sdl_, glow), w, h, double(x0), double(y0)};
                    ++stats_.baked;
                }
                SDL_FreeSurface(drawn);
                SDL_FreeSurface(glow);
            }
            t = nodes_.store(node, slot, sig, frame_, made);
        }
        // A failed bake is cached empty and skipped rather than rebuilt every frame.
        if (!t->texture) continue;
        const bool unscaled = nearOne(ctx.m.a) && nearOne(ctx.m.d);
        drawQuad({t->texture,
                  t->width,
                  t->height,
                  {0, 0, t->width, t->height},
                  {t->x, t->y, double(t->width), double(t->height)},
                  false,
                  !unscaled,
                  unscaled,
                  nullptr},
                 ctx);
    }
}

void Renderer::drawLayer(const DisplayObject& node, const Context& ctx) {
    // Window-space bounds cut to the view, so only the visible part is rendered.
    Rectangle b = node.boundsUnder(ctx.m);
    const double left = std::max(0.0, b.x), top = std::max(0.0, b.y);
    const double right = std::min(double(viewWidth_), b.x + b.width);
    const double bottom = std::min(double(viewHeight_), b.y + b.height);
    if (right <= left || bottom <= top) return;
    const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
    const int w = std::min(offscreen_.width, int(std::ceil(right)) - x0);
    const int h = std::min(offscreen_.height, int(std::ceil(bottom)) - y0);

    // The layer is rendered already transformed, so the full matrix and the cut rectangle join the
    // signature, and moving the node bakes it again.
    uint64_t sig = mix(subtreeSignature(node), ctx.m);
    sig = mix(mix(sig, uint64_t(x0) << 32 | uint32_t(y0)), uint64_t(w) << 32 | uint32_t(h));
    const NodeTextureCache::Texture* t = nodes_.find(node, SLOT_LAYER, sig, frame_);
    // Headless, the layer is blended in by our own raster, which wants premultiplied pixels: a
    // texture would cost a conversion both ways every time the layer changes.
    const bool raster = target_ && SoftwareRaster::supports(target_, ctx.blend);
    if (!t) {
        NodeTextureCache::Texture made;
        // Shifts window space so that the cut corner becomes the surface's origin.
        Matrix toLayer = Matrix{1, 0, 0, 1, double(-x0), double(-y0)}.concat(ctx.m);
        if (SDL_Surface* s = renderToSurface(node, toLayer, w, h, raster)) {
            // For the raster the premultiplied surface itself is kept; otherwise it is uploaded
            // and freed.
            made = {nullptr, w, h, double(x0), double(y0), nullptr};
            if (raster) {
                made.pixels = s;
            } else {
                made.texture = TextureCache::upload(sdl_, s);
                SDL_FreeSurface(s);
            }
            ++stats_.baked;
        }
        t = nodes_.store(node, SLOT_LAYER, sig, frame_, made);
    }
    if (t->pixels) {
        rasterLayer(*t, ctx);
        return;
    }
    if (!t->texture) return;
    Context flat = ctx;
    // Already in window space, so it is drawn with an identity matrix at its corner, snapped and
    // unsmoothed.
    flat.m = Matrix{};
    drawQuad({t->texture,
              t->width,
              t->height,
              {0, 0, t->width, t->height},
              {t->x, t->y, double(t->width), double(t->height)},
              false,
              false,
              true,
              nullptr},
             flat);
}

// Queues the premultiplied layer pixels on the batch at their window corner, faded by the
// context's alpha and multipliers.
void Renderer::rasterLayer(const NodeTextureCache::Texture& t, const Context& ctx) {
    const SDL_Color mod = modulation(ctx);
    if (mod.a == 0) return;
    SoftwareRaster::Transformed p;
    p.source = t.pixels;
    p.sourceRect = {0, 0, t.width, t.height};
    p.toTarget = Matrix{1, 0, 0, 1, t.x, t.y};
    p.clip = {0, 0, viewWidth_, viewHeight_};
    p.red = mod.r;
    p.green = mod.g;
    p.blue = mod.b;
    p.alpha = mod.a;
    p.blend = ctx.blend;
    batch_.draw(p);
    ++stats_.raster;
}

void Renderer::drawGraphics(const Graphics& g, const Context& ctx) {
    const ColorTransform& ct = ctx.ct;
    // Fill and line colours take the whole colour transform, offsets included, and are faded by
    // the context alpha: alpha 1 with an identity transform at context alpha 0.5 gives 128.
    auto colorOf = [&](uint32_t rgb, double alpha) {
        return SDL_Color{to8(((rgb >> 16) & 0xff) * ct.redMultiplier + ct.redOffset),
                         to8(((rgb >> 8) & 0xff) * ct.greenMultiplier + ct.greenOffset),
                         to8((rgb & 0xff) * ct.blueMultiplier + ct.blueOffset),
                         to8((255 * alpha * ct.alphaMultiplier + ct.alphaOffset) * ctx.alpha)};
    };
    auto toWindow = [&](const Graphics::Path& path) {
        std::vector<SDL_FPoint> pts;
        pts.reserve(path.points.size());
        for (const Point& p : path.points) {
            Point w = ctx.m.apply(p.x, p.y);
            SDL_FPoint f{float(w.x), float(w.y)};
            // Consecutive points that are equal after the transform are dropped, so zero-length
            // edges never reach the shape tests.
            if (pts.empty() || !samePoint(pts.back(), f)) pts.push_back(f);
        }
        return pts;
    };
    std::vector<std::vector<SDL_FPoint>> polys;
    for (const Graphics::Command& cmd : g.commands()) {
        if (cmd.kind == Graphics::Command::Kind::FILL) {
            SDL_Color color = colorOf(cmd.fill.color, cmd.fill.alpha);
            if (color.a == 0) continue;
            polys.clear();
            for (const Graphics::Path& path : cmd.fill.polygons) {
                auto pts = toWindow(path);
                // A closing point equal to the first is dropped, so each corner is listed once, as
                // isAxisRect expects.
                if (pts.size() > 1 && samePoint(pts.front(), pts.back())) pts.pop_back();
                if (pts.size() >= 3) polys.push_back(std::move(pts));
            }
            if (!polys.empty()) fillPolygons(polys, color, ctx.blend);
        } else {
            const Graphics::LineCommand& line = cmd.line;
            SDL_Color color = colorOf(line.color, line.alpha);
            // Negative thickness means no line; zero still draws one pixel wide, below.
            if (color.a == 0 || line.thickness < 0) continue;
            // The width scales by the square root of the matrix's area factor: a uniform scale of
            // 2 has determinant 4 and doubles the width.
            const double scale = std::sqrt(std::abs(ctx.m.a * ctx.m.d - ctx.m.b * ctx.m.c));
            const auto thickness = float(std::max(1.0, line.thickness * scale));
            strokePath(toWindow(line.path), line.path.closed, thickness, color, ctx.blend);
        }
    }
}

void Renderer::fillPolygons(const std::vector<std::vector<SDL_FPoint>>& polys, SDL_Color color,
                            SDL_BlendMode blend) {
    // An opaque colour needs no blending.
    if (blend == SDL_BLENDMODE_BLEND && color.a == 255) blend = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawBlendMode(sdl_, blend);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    rects_.clear();
    vertices_.clear();
    if (polys.size() == 1 && isAxisRect(polys[0])) {
        const auto& p = polys[0];
        SDL_FRect r;
        // Built from opposite corners 0 and 2; a rectangle that rounds to zero width or height
        // draws nothing.
        if (!pixelRect(p[0].x, p[0].y, p[2].x, p[2].y, r)) return;
        const SDL_Rect whole{int(r.x), int(r.y), int(r.w), int(r.h)};
        // Translucent rectangles go to the batch whenever there is a target; opaque ones only
        // where the raster supports the target.
        if (target_ && blend == SDL_BLENDMODE_BLEND) {
            // SDL's translucent fill is several times slower than this.
            batch_.blendFill(whole, color);
            ++stats_.fills;
            return;
        }
        if (target_ && blend == SDL_BLENDMODE_NONE && SoftwareRaster::supports(target_, blend)) {
            batch_.fill(whole, color);
            ++stats_.fills;
            return;
        }
        rects_.push_back(r);
    } else if (polys.size() == 1 && isConvex(polys[0])) {
        const auto& p = polys[0];
        // A convex polygon becomes a fan of triangles from its first corner, n corners giving n -
        // 2 triangles.
        for (size_t i = 1; i + 1 < p.size(); ++i)
            for (SDL_FPoint q : {p[0], p[i], p[i + 1]})
                vertices_.push_back({q, color, {0, 0}});
    } else {
        // Several polygons, or a concave one, go through trapezoids, whose even-odd rule leaves
        // holes open.
        trapezoids(polys, color, rects_, vertices_);
    }
    // Pending raster drawing lands first, beneath this fill.
    flushRaster();
    if (!rects_.empty()) {
        SDL_RenderFillRectsF(sdl_, rects_.data(), int(rects_.size()));
        ++stats_.fills;
    }
    if (!vertices_.empty()) {
        SDL_RenderGeometry(sdl_, nullptr, vertices_.data(), int(vertices_.size()), nullptr, 0);
        ++stats_.geometry;
    }
}

void Renderer::strokePath(const std::vector<SDL_FPoint>& pts, bool closed, float thickness,
                          SDL_Color color, SDL_BlendMode blend) {
    if (pts.empty()) return;
    if (blend == SDL_BLENDMODE_BLEND && color.a == 255) blend = SDL_BLENDMODE_NONE;
    SDL_SetRenderDrawBlendMode(sdl_, blend);
    SDL_SetRenderDrawColor(sdl_, color.r, color.g, color.b, color.a);
    rects_.clear();
    vertices_.clear();
    const float half = thickness / 2;
    // An open path of n points has n - 1 segments and a closed one n, so a single open point draws
    // nothing.
    const size_t segments = closed ? pts.size() : pts.size() - 1;
    for (size_t i = 0; i < segments; ++i) {
        SDL_FPoint a = pts[i], b = pts[(i + 1) % pts.size()];
        SDL_FRect r;
        // An axis-parallel segment becomes a snapped rectangle: from (0,5) to (10,5) at thickness
        // 2 it covers x -1..11 and y 4..6.
        if (a.y == b.y || a.x == b.x) {
            // Square ends close the corners of rectangles.
            if (pixelRect(std::min(a.x, b.x) - half, std::min(a.y, b.y) - half,
                          std::max(a.x, b.x) + half, std::max(a.y, b.y) + half, r))
                rects_.push_back(r);
            continue;
        }
        float dx = b.x - a.x, dy = b.y - a.y;
        float len = std::sqrt(dx * dx + dy * dy);
        // (dx, dy) becomes the direction scaled to half the thickness; the corners step out along
        // it and along its normal, so diagonal segments get square ends too.
        dx = dx / len * half;
        dy = dy / len * half;
        SDL_FPoint p0{a.x - dx - dy, a.y - dy + dx}, p1{b.x + dx - dy, b.y + dy + dx};
        SDL_FPoint p2{b.x + dx + dy, b.y + dy - dx}, p3{a.x - dx + dy, a.y - dy - dx};
        // Two triangles for each segment.
        for (SDL_FPoint q : {p0, p1, p2, p0, p2, p3})
            vertices_.push_back({q, color, {0, 0}});
    }
    // Pending raster drawing lands first, beneath the stroke.
    flushRaster();
    if (!rects_.empty()) {
        SDL_RenderFillRectsF(sdl_, rects_.data(), int(rects_.size()));
        ++stats_.fills;
    }
    if (!vertices_.empty()) {
        SDL_RenderGeometry(sdl_, nullptr, vertices_.data(), int(vertices_.size()), nullptr, 0);
        ++stats_.geometry;
    }
}

}  // namespace platform
