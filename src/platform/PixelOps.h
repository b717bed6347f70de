#pragma once

#include <SDL.h>

#include <cstdint>

#include "platform/Geom.h"

namespace platform::pixels {

// Whole-surface passes over ARGB8888 pixels, used around off-screen drawing: the software
// blender composites correctly only when the destination holds premultiplied colour.
void premultiply(SDL_Surface* s);
void unpremultiply(SDL_Surface* s);
// True when every pixel has alpha 255, so the picture can be copied without blending.
bool isOpaque(const SDL_Surface* s);
// Applies a colour transform to every pixel, in place.
void colorTransform(SDL_Surface* s, const ColorTransform& ct);
// A new ARGB8888 surface of the given size, all pixels transparent black; nullptr on failure.
SDL_Surface* newSurface(int width, int height);
// A copy of the whole surface as a new ARGB8888 surface; nullptr on failure.
SDL_Surface* duplicate(const SDL_Surface* s);

inline uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
}
inline const uint32_t* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
}

}  // namespace platform::pixels
