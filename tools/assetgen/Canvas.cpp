/*
 * Wraps a cairo ARGB32 image surface and its drawing context, and moves pixels between that
 * surface and SDL_image for reading and writing files. The constructor makes the surface first and
 * the context on it, and the destructor releases them in the reverse order. PNG output goes
 * straight through cairo. JPEG output and loading copy pixel by pixel through an SDL surface,
 * converting between cairo's premultiplied 32-bit words and SDL's straight-alpha layouts. Each
 * failure prints a line to stderr and returns a fallback value; nothing throws.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace assetgen {

Canvas::Canvas(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)),
      width_(width),
      height_(height) {}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

bool Canvas::savePng(const std::string& path) const {
    // Flushing makes sure all pending cairo drawing has reached the pixel memory before it is
    // written out.
    cairo_surface_flush(surface_);
    const cairo_status_t status = cairo_surface_write_to_png(surface_, path.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(),
                     cairo_status_to_string(status));
        return false;
    }
    return true;
}

bool Canvas::saveJpeg(const std::string& path, int quality) const {
    cairo_surface_flush(surface_);
    // A JPEG has no alpha: the picture is flattened over black, which is what the game shows
    // behind every full-canvas picture.
    SDL_Surface* rgb =
        SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 24, SDL_PIXELFORMAT_RGB24);
    if (rgb == nullptr) {
        std::fprintf(stderr, "assetgen: cannot make a surface for %s: %s\n", path.c_str(),
                     SDL_GetError());
        return false;
    }
    // Rows are addressed by cairo's stride on this side and SDL's pitch on the other, because
    // either may be wider than the row's pixel bytes.
    const unsigned char* src = cairo_image_surface_get_data(surface_);
    const int srcStride = cairo_image_surface_get_stride(surface_);
    auto* dst = static_cast<unsigned char*>(rgb->pixels);
    for (int y = 0; y < height_; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(src + y * srcStride);
        unsigned char* out = dst + y * rgb->pitch;
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];  // premultiplied, so over black it is the colour itself
            // An ARGB32 pixel is one native-endian word with alpha in the top byte, so shifts of
            // 16, 8 and 0 pick red, green and blue on any byte order. For example, p = 0x80402010
            // writes 0x40, 0x20 and 0x10, and its alpha is dropped.
            out[3 * x] = static_cast<unsigned char>((p >> 16) & 0xff);
            out[3 * x + 1] = static_cast<unsigned char>((p >> 8) & 0xff);
            out[3 * x + 2] = static_cast<unsigned char>(p & 0xff);
        }
    }
    // The SDL surface is freed before rc is checked, so it is released on both the success and the
    // failure path.
    const int rc = IMG_SaveJPG(rgb, path.c_str(), quality);
    SDL_FreeSurface(rgb);
    if (rc != 0) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

cairo_surface_t* Canvas::loadFile(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        std::fprintf(stderr, "assetgen: cannot read %s: %s\n", path.c_str(), IMG_GetError());
        // A failed read returns an empty 0 x 0 surface instead of null, so callers can still query
        // its size and paint it. Callers own the result on every path and release it with
        // cairo_surface_destroy.
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
    // ARGB8888 keeps each pixel as one 32-bit word with the same channel positions as cairo's
    // ARGB32, so the copy below only has to premultiply.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        std::fprintf(stderr, "assetgen: cannot convert %s: %s\n", path.c_str(), SDL_GetError());
        return cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, argb->w, argb->h);
    unsigned char* dst = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < argb->h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(
            static_cast<unsigned char*>(argb->pixels) + y * argb->pitch);
        auto* out = reinterpret_cast<uint32_t*>(dst + y * stride);
        for (int x = 0; x < argb->w; ++x) {
            const uint32_t p = in[x];
            const uint32_t a = p >> 24;
            // Premultiplies with rounding to nearest. For c = 200 and a = 128, (25600 + 127) / 255
            // gives 100 (exactly 100.39). For a = 255, c comes back unchanged.
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            out[x] = (a << 24) | (pre((p >> 16) & 0xff) << 16) | (pre((p >> 8) & 0xff) << 8) |
                     pre(p & 0xff);
        }
    }
    // The pixels were written directly rather than through cairo, so cairo must be told before
    // anything reads the surface.
    cairo_surface_mark_dirty(surface);
    SDL_FreeSurface(argb);
    return surface;
}

}  // namespace assetgen
