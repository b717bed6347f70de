#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/Geom.h"

struct SDL_Surface;

namespace platform {

class DisplayObject;

// A picture in memory: 32-bit ARGB pixels, transparent or opaque. The renderer uploads it to a
// texture when its version changes.
class BitmapData {
  public:
    // An opaque picture ignores the fill's alpha.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillARGB = 0xffffffff);
    // Takes ownership of a surface, converting it to ARGB8888.
    explicit BitmapData(SDL_Surface* surface);
    ~BitmapData();
    BitmapData(const BitmapData&) = delete;
    BitmapData& operator=(const BitmapData&) = delete;

    // nullptr (and a reason in lastError()) when the file cannot be read as a picture.
    static std::shared_ptr<BitmapData> loadFile(const std::string& path);
    static const std::string& lastError();

    int width() const;
    int height() const;
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width()), double(height())}; }

    // Replaces the pixels of the rectangle at destPoint with the source's, alpha included,
    // without blending; clipped to both pictures.
    void copyPixels(const BitmapData& source, const Rectangle& sourceRect, Point destPoint);
    void fillRect(const Rectangle& r, uint32_t argb);
    // Draws a display object (with its children) or a picture over this one, blending, with the
    // given transform from the source's space and an extra alpha.
    void draw(const DisplayObject& source, const Matrix& m = {}, double alpha = 1.0);
    void draw(const BitmapData& source, const Matrix& m = {}, double alpha = 1.0);
    uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, uint32_t argb);
    // Frees the pixels; the picture then has size 0 x 0 and draws nothing.
    void dispose();
    bool disposed() const { return surface_ == nullptr; }

    SDL_Surface* surface() const { return surface_; }
    uint64_t version() const { return version_; }
    // Drops what was prepared for drawing the old pixels.
    void markChanged();

    // Works out ahead what the first drawing of the pixels needs, on the thread holding the
    // picture alone (the decoder's): whether every pixel is opaque and, when asked for and some
    // are not, the pixels with colour multiplied by alpha. Kept until the pixels change.
    void prepareDrawing(bool premultiplied);
    // Whether every pixel is opaque, when prepared for the current pixels.
    std::optional<bool> preparedOpaque() const { return preparedOpaque_; }
    // The premultiplied pixels prepared for the current ones; nullptr when there are none.
    const SDL_Surface* preparedPremultiplied() const { return preparedPremultiplied_.get(); }

  private:
    struct FreeSurface {
        void operator()(SDL_Surface* s) const;
    };

    SDL_Surface* surface_ = nullptr;
    bool transparent_ = true;
    uint64_t version_ = 1;
    std::optional<bool> preparedOpaque_;
    std::unique_ptr<SDL_Surface, FreeSurface> preparedPremultiplied_;
};

using BitmapDataPtr = std::shared_ptr<BitmapData>;

}  // namespace platform
