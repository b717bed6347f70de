#pragma once

#include <SDL.h>

#include <optional>

namespace platform {

// Where the window opens and how big: the canvas size when the display has room for it and its
// title bar, else scaled down, keeping the canvas's aspect, to fit. Centred in the usable area.
// With no usable area known (the query failed) it is the canvas size, centred by SDL.
SDL_Rect fitWindow(int canvasWidth, int canvasHeight, const std::optional<SDL_Rect>& usable,
                   int titleBar);

}  // namespace platform
