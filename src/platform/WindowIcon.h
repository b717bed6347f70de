#pragma once

#include <SDL.h>

namespace platform {

class BitmapData;

// Desktops show a window's icon as a square: the picture, scaled to fit and centred on a clear
// square of SIDE pixels.
class WindowIcon {
  public:
    static constexpr int SIDE = 128;

    // A new ARGB8888 surface the caller frees; nullptr when the picture is empty or the surface
    // cannot be made.
    static SDL_Surface* square(const BitmapData& picture);
};

}  // namespace platform
