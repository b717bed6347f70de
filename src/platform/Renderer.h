#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Geom.h"
#include "platform/NodeTextureCache.h"
#include "platform/RasterBatch.h"
#include "platform/RenderLimit.h"
#include "platform/TextureCache.h"

namespace platform {

class Bitmap;
class BitmapData;
class DisplayObject;
class Graphics;
class Stage;
class TextField;

// The one place that walks the display list and draws it through an SDL renderer: the window's,
// the headless frame's, or a software renderer over a picture (BitmapData::draw).
class Renderer {
  public:
    // What the last frame cost, for tests and benchmarks.
    struct Stats {
        int copies = 0;    // axis-aligned texture copies
        int geometry = 0;  // textured or coloured geometry calls
        int fills = 0;     // rectangle fills
        int baked = 0;     // textures made for text, glows and layers
        int raster = 0;    // turned, scaled or faded pictures drawn straight into the target
    };

    // target: the surface a software renderer draws into, when there is one; turned, scaled and
    // faded pictures and translucent fills are then drawn straight into it (SDL's own paths for
    // them are several times slower per pixel).
    explicit Renderer(SDL_Renderer* sdl, SDL_Surface* target = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Clears to the background colour and draws the stage through its canvas-to-window transform.
    void renderStage(const Stage& stage, uint32_t backgroundRGB);
    // Draws a node's content and children with m and alpha in place of its own transform, alpha,
    // visibility, filters and blend mode.
    void drawRoot(const DisplayObject& node, const Matrix& m, double alpha);
    // Draws a picture with a transform and alpha (not cached: drawn once).
    void drawPicture(const BitmapData& data, const Matrix& m, double alpha, bool smoothing);

    SDL_Renderer* sdl() const { return sdl_; }
    const Stats& stats() const { return stats_; }
    // Textures held for pictures and for nodes.
    size_t cachedTextures() const { return pictures_.size() + nodes_.size(); }
    // Drops the textures of pictures and nodes that are gone.
    void sweep();

    // Renders a node as drawRoot would into a new transparent w x h surface, with straight
    // colour unless premultiplied is asked for; nullptr on failure.
    static SDL_Surface* renderToSurface(const DisplayObject& node, const Matrix& m, int w, int h,
                                        bool premultiplied = false);

  private:
    struct Context {
        Matrix m;
        double alpha = 1;
        ColorTransform ct;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    };
    struct Quad {
        // nullptr for a cached picture: its texture is made when SDL draws it.
        SDL_Texture* texture;
        int texWidth;
        int texHeight;
        SDL_Rect src;
        Rectangle local;  // where the source rectangle lies in the node's space
        bool opaque;
        bool smoothing;
        bool snap;
        // The cached picture drawn; else nullptr.
        const std::shared_ptr<BitmapData>* picture;
    };

    void beginFrame();
    void drawNode(const DisplayObject& node, const Context& parent);
    void drawContent(const DisplayObject& node, const Context& ctx);
    void drawChildren(const DisplayObject& node, const Context& ctx);
    void drawGraphics(const Graphics& g, const Context& ctx);
    void drawBitmap(const Bitmap& b, const Context& ctx);
    void drawText(const TextField& t, const Context& ctx);
    void drawGlows(const DisplayObject& node, const Context& ctx);
    void drawLayer(const DisplayObject& node, const Context& ctx);
    void drawQuad(const Quad& q, const Context& ctx);
    // Queues the quad to be drawn straight into the target when that is the faster way; false
    // when not.
    bool rasterQuad(const Quad& q, const Matrix& m, SDL_Color mod, SDL_BlendMode blend);
    // Draws what is queued for the target, after what SDL was given before it. Called before
    // anything more is given to SDL and at the end of every drawing.
    void flushRaster();
    // Where an axis-aligned quad is copied to.
    static SDL_FRect copyRect(const Quad& q, const Matrix& m);
    // The colour and alpha multipliers a quad is drawn with; alpha 0 draws nothing.
    static SDL_Color modulation(const Context& ctx);
    // A baked layer's premultiplied pixels blended straight into the target.
    void rasterLayer(const NodeTextureCache::Texture& t, const Context& ctx);
    void fillPolygons(const std::vector<std::vector<SDL_FPoint>>& polys, SDL_Color color,
                      SDL_BlendMode blend);
    void strokePath(const std::vector<SDL_FPoint>& pts, bool closed, float thickness,
                    SDL_Color color, SDL_BlendMode blend);
    bool outsideView(const Rectangle& windowBounds) const;

    SDL_Renderer* sdl_;
    SDL_Surface* target_;
    TextureCache pictures_;
    NodeTextureCache nodes_;
    RasterBatch batch_;
    Stats stats_;
    uint64_t frame_ = 0;
    int viewWidth_ = 0;
    int viewHeight_ = 0;
    // The largest texture made off screen (a layer, a glow).
    RenderLimit offscreen_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<SDL_FRect> rects_;
};

}  // namespace platform
