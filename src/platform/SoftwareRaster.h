#pragma once

#include <SDL.h>

#include "platform/Geom.h"

namespace platform {

// Drawing straight into an ARGB8888 surface for the software renderer, whose own paths for
// turned, scaled or faded pictures and for translucent fills are several times slower per pixel
// than a plain copy. Colours blend as SDL blends them: over the target ("blend"), added to it
// ("add") or copied ("none", for opaque pictures).
namespace SoftwareRaster {

// Whether the target and blend mode can be drawn on.
bool supports(const SDL_Surface* target, SDL_BlendMode blend);

struct Transformed {
    // ARGB8888 with colour already multiplied by alpha.
    const SDL_Surface* source = nullptr;
    SDL_Rect sourceRect{};
    // From source pixel coordinates to target pixel coordinates.
    Matrix toTarget;
    // Target pixels outside are left alone.
    SDL_Rect clip{};
    // Channel multipliers, as texture colour and alpha mods.
    Uint8 red = 255, green = 255, blue = 255, alpha = 255;
    // Bilinear sampling; else the nearest pixel.
    bool smoothing = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

// Each target pixel whose centre maps inside the source rectangle gets the source colour there.
// Returns the number of target pixels visited.
long drawTransformed(const Transformed& picture, SDL_Surface* target);

// A rectangle of one colour and alpha, blended over the target (clipped to it).
void blendFill(SDL_Surface* target, const SDL_Rect& rect, SDL_Color color);

}  // namespace SoftwareRaster

}  // namespace platform
