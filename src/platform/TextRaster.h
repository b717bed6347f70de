#pragma once

#include <SDL.h>

namespace platform {

class TextField;

// Draws the lines of a text field that are in view (from its scroll position) into a new
// box-sized ARGB8888 surface, in the field's colour, gutter included.
class TextRaster {
  public:
    // nullptr when the box is empty or nothing can be drawn.
    static SDL_Surface* render(const TextField& field);
};

}  // namespace platform
