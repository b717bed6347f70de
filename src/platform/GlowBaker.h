#pragma once

#include <SDL.h>

#include "platform/Filters.h"

namespace platform {

// Turns the alpha of a drawn picture into a soft halo of one colour. The source must already
// carry room around its content (padFor) for the blur to spread into.
class GlowBaker {
  public:
    struct Pad {
        int x = 0;
        int y = 0;
    };
    // Pixels the halo can reach beyond the content on each side.
    static Pad padFor(const GlowFilter& f);
    // A new ARGB8888 surface of the source's size: the filter's colour with the blurred,
    // strengthened alpha of the source; nullptr when the source is missing.
    static SDL_Surface* bake(const SDL_Surface* source, const GlowFilter& f);
};

}  // namespace platform
