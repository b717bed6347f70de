/*
 * Builds a square icon. The picture's longer side is scaled to SIDE, each side is rounded and kept
 * at least one pixel, and the picture is stretched with linear filtering into the centre of a new
 * surface.
 */
#include "platform/WindowIcon.h"

#include <algorithm>
#include <cmath>

#include "platform/BitmapData.h"
#include "platform/PixelOps.h"

namespace platform {

SDL_Surface* WindowIcon::square(const BitmapData& picture) {
    SDL_Surface* source = picture.surface();
    if (!source || source->w <= 0 || source->h <= 0) return nullptr;
    SDL_Surface* icon = pixels::newSurface(SIDE, SIDE);
    if (!icon) return nullptr;
    const double scale = double(SIDE) / std::max(source->w, source->h);
    SDL_Rect place;
    place.w = std::max(1, static_cast<int>(std::lround(source->w * scale)));
    place.h = std::max(1, static_cast<int>(std::lround(source->h * scale)));
    // A 256x64 picture has a scale of 0.5, so it lands as 128x32 at x 0, y 48.
    place.x = (SIDE - place.w) / 2;
    place.y = (SIDE - place.h) / 2;
    // Both are ARGB8888: the picture's pixels are copied as they are, smoothly scaled.
    if (SDL_SoftStretchLinear(source, nullptr, icon, &place) != 0) {
        SDL_FreeSurface(icon);
        return nullptr;
    }
    return icon;
}

}  // namespace platform
