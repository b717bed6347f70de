/*
 * Owns a picture's pixels as one ARGB8888 SDL surface, with a version that every pixel change
 * bumps; a null surface means disposed, and every method checks for it. Pictures come from a size
 * and fill, from a surface taken over, or from a file that loadFile reads, checks as PNG or JPEG
 * within the allowed size and only then decodes, leaving a per-thread reason for lastError on
 * failure. copyPixels, fillRect and setPixel32 write pixels directly, while draw blends through a
 * software renderer. Each ends in markChanged, which also drops what prepareDrawing worked out
 * ahead.
 */
#include "platform/BitmapData.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "platform/DisplayObject.h"
#include "platform/PictureSize.h"
#include "platform/PixelOps.h"
#include "platform/RegularFile.h"
#include "platform/Renderer.h"

namespace platform {

namespace {

// Larger pictures are refused: nothing the game shows comes near, and a typo must not eat memory.
constexpr int MAX_SIDE = 16384;

// Per thread, as pictures are also decoded on a thread of their own.
std::string& errorText() {
    thread_local std::string text;
    return text;
}

// A rectangle in whole pixels, clipped to a w x h picture; false when nothing is left.
bool clipRect(const Rectangle& r, int w, int h, SDL_Rect& out) {
    // The negated test also refuses NaN sizes, since any comparison with NaN is false.
    if (!(r.width > 0 && r.height > 0)) return false;
    // Edges are rounded, not truncated: x 2.4 and width 3.3 give columns from 2 up to round(5.7) =
    // 6, a width of 4.
    double x0 = std::max(0.0, std::round(r.x)), y0 = std::max(0.0, std::round(r.y));
    double x1 = std::min(double(w), std::round(r.x + r.width));
    double y1 = std::min(double(h), std::round(r.y + r.height));
    // This also catches a rectangle wholly outside the picture, where clipping leaves x1 at or
    // before x0.
    if (!(x1 > x0 && y1 > y0)) return false;
    out = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    return true;
}

// Draws onto a transparent picture the way the software blender needs: in premultiplied colour,
// on a copy, so that pictures being drawn read this one unchanged.
template <class Paint>
void drawComposited(SDL_Surface*& surface, bool transparent, Paint paint) {
    // If duplicating fails, nothing is drawn and the picture stays as it was.
    SDL_Surface* target = transparent ? pixels::duplicate(surface) : surface;
    if (!target) return;
    if (transparent) pixels::premultiply(target);
    SDL_Renderer* sw = SDL_CreateSoftwareRenderer(target);
    if (!sw) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "BitmapData.draw: no renderer: %s",
                    SDL_GetError());
    } else {
        {
            // The inner scope ends the Renderer before the SDL renderer it uses is destroyed.
            Renderer r(sw, target);
            paint(r);
            // Flushes queued drawing into the surface before the renderer goes away.
            SDL_RenderFlush(sw);
        }
        SDL_DestroyRenderer(sw);
    }
    // The caller's pointer is switched to the copy, so a transparent picture's surface changes
    // address on every draw.
    if (transparent) {
        pixels::unpremultiply(target);
        SDL_FreeSurface(surface);
        surface = target;
    }
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillARGB)
    : transparent_(transparent) {
    // A refused size leaves surface_ null, so the object behaves as disposed: 0 x 0, with every
    // write doing nothing.
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                    "BitmapData: bad size %dx%d, making an empty picture", width, height);
        return;
    }
    surface_ = pixels::newSurface(width, height);
    if (!surface_) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "BitmapData: cannot make %dx%d: %s", width,
                    height, SDL_GetError());
        return;
    }
    // An opaque picture always stores alpha 0xff.
    if (!transparent_) fillARGB |= 0xff000000u;
    // A fill of 0 is skipped, which leaves the pixels as newSurface made them.
    if (fillARGB) SDL_FillRect(surface_, nullptr, fillARGB);
}

BitmapData::BitmapData(SDL_Surface* surface) {
    if (!surface) return;
    // This is decided from the source's format before conversion, since the ARGB8888 copy always
    // has an alpha mask.
    transparent_ = surface->format->Amask != 0 || surface->format->palette != nullptr;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!converted) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "BitmapData: cannot convert a picture: %s",
                    SDL_GetError());
    } else {
        // With no blending, later blits from this surface copy alpha as it is instead of mixing
        // it.
        SDL_SetSurfaceBlendMode(converted, SDL_BLENDMODE_NONE);
        surface_ = converted;
    }
    // The source is freed even when conversion fails, so ownership always passes here; that
    // failure leaves the picture disposed.
    SDL_FreeSurface(surface);
}

BitmapData::~BitmapData() {
    if (surface_) SDL_FreeSurface(surface_);
}

std::shared_ptr<BitmapData> BitmapData::loadFile(const std::string& path) {
    RegularFile::Outcome outcome = RegularFile::Outcome::MISSING;
    std::string why;
    const std::optional<std::string> bytes =
        RegularFile::read(path, PictureSize::MAX_FILE_BYTES, outcome, why);
    if (!bytes) {
        errorText() = "cannot read picture '" + path + "': " + why;
        return nullptr;
    }
    // The size is read from the bytes before decoding, so an oversized picture is refused before
    // its pixels are allocated.
    const std::optional<PictureSize> size = PictureSize::of(*bytes);
    if (!size) {
        errorText() = "cannot read picture '" + path + "': not a PNG or JPEG picture";
        return nullptr;
    }
    if (!size->fits()) {
        errorText() = "refused picture '" + path + "': " + std::to_string(size->width) + "x" +
                      std::to_string(size->height) + " pixels is larger than any picture may be";
        return nullptr;
    }
    // The 1 lets SDL_image close the memory stream; the bytes stay owned by the local string,
    // which outlives the call.
    SDL_Surface* s =
        IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1);
    if (!s) {
        errorText() = "cannot read picture '" + path + "': " + IMG_GetError();
        return nullptr;
    }
    // The constructor takes over s, so s is not freed here even when conversion fails.
    auto data = std::make_shared<BitmapData>(s);
    if (data->disposed()) {
        errorText() = "cannot convert picture '" + path + "': " + SDL_GetError();
        return nullptr;
    }
    // After a successful load, lastError on this thread reads empty.
    errorText().clear();
    return data;
}

const std::string& BitmapData::lastError() {
    return errorText();
}

int BitmapData::width() const {
    return surface_ ? surface_->w : 0;
}
int BitmapData::height() const {
    return surface_ ? surface_->h : 0;
}

void BitmapData::copyPixels(const BitmapData& source, const Rectangle& sourceRect,
                            Point destPoint) {
    if (!surface_ || !source.surface_) return;
    SDL_Rect src;
    if (!clipRect(sourceRect, source.width(), source.height(), src)) return;
    // Clipping the source moves the destination with it.
    int dx = int(std::round(destPoint.x)) + src.x - int(std::round(sourceRect.x));
    int dy = int(std::round(destPoint.y)) + src.y - int(std::round(sourceRect.y));
    // A destination left of the picture trims as many columns from the source's left: dx -2 moves
    // src.x on by 2 and narrows src.w by 2.
    if (dx < 0) {
        src.x -= dx;
        src.w += dx;
        dx = 0;
    }
    if (dy < 0) {
        src.y -= dy;
        src.h += dy;
        dy = 0;
    }
    // Then the right and bottom edges are trimmed to what fits in this picture.
    src.w = std::min(src.w, width() - dx);
    src.h = std::min(src.h, height() - dy);
    if (src.w <= 0 || src.h <= 0) return;

    // An opaque target must not take transparent pixels from a transparent source, so each copied
    // pixel gets alpha 0xff.
    const uint32_t forceAlpha = transparent_ ? 0 : 0xff000000u;
    const size_t bytes = size_t(src.w) * 4;
    // Rows are walked so that copying within one picture never reads what it already wrote.
    const bool upwards = &source == this && dy > src.y;
    for (int i = 0; i < src.h; ++i) {
        int r = upwards ? src.h - 1 - i : i;
        uint32_t* to = pixels::row(surface_, dy + r) + dx;
        const uint32_t* from = pixels::row(source.surface_, src.y + r) + src.x;
        std::memmove(to, from, bytes);
        if (forceAlpha)
            for (int x = 0; x < src.w; ++x)
                to[x] |= forceAlpha;
    }
    markChanged();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    if (!surface_) return;
    SDL_Rect rect;
    if (!clipRect(r, width(), height(), rect)) return;
    // As in the constructor, an opaque picture keeps alpha 0xff whatever the fill.
    if (!transparent_) argb |= 0xff000000u;
    SDL_FillRect(surface_, &rect, argb);
    markChanged();
}

void BitmapData::draw(const DisplayObject& source, const Matrix& m, double alpha) {
    if (!surface_) return;
    drawComposited(surface_, transparent_, [&](Renderer& r) { r.drawRoot(source, m, alpha); });
    markChanged();
}

void BitmapData::draw(const BitmapData& source, const Matrix& m, double alpha) {
    // A disposed source draws nothing and leaves the version unchanged.
    if (!surface_ || source.disposed()) return;
    drawComposited(surface_, transparent_,
                   [&](Renderer& r) { r.drawPicture(source, m, alpha, false); });
    markChanged();
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    // A read outside the picture, or from a disposed one, gives 0, which hitTestContent treats as
    // fully transparent.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
    return pixels::row(surface_, y)[x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return;
    // An opaque picture forces alpha 0xff here as well.
    pixels::row(surface_, y)[x] = transparent_ ? argb : argb | 0xff000000u;
    markChanged();
}

void BitmapData::markChanged() {
    // The new version tells the renderer to upload again, and clearing both prepared results keeps
    // them from describing old pixels.
    ++version_;
    preparedOpaque_.reset();
    preparedPremultiplied_.reset();
}

void BitmapData::prepareDrawing(bool premultiplied) {
    if (!surface_) return;
    // Opaqueness is worked out even when premultiplied pixels are not asked for.
    preparedOpaque_ = pixels::isOpaque(surface_);
    // Premultiplying leaves fully opaque pixels unchanged, so no copy is made for them.
    if (!premultiplied || *preparedOpaque_) return;
    // reset frees any earlier prepared copy through FreeSurface.
    preparedPremultiplied_.reset(pixels::duplicate(surface_));
    pixels::premultiply(preparedPremultiplied_.get());
}

void BitmapData::FreeSurface::operator()(SDL_Surface* s) const {
    SDL_FreeSurface(s);
}

void BitmapData::dispose() {
    // Disposing a second time does nothing; the first dispose bumps the version so the renderer
    // sees the change.
    if (!surface_) return;
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
    markChanged();
}

}  // namespace platform
