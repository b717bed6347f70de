#pragma once

#include <SDL.h>

#include "platform/NativeWindow.h"

namespace platform {

// The largest picture a renderer can draw into or from. A window's drawable is such a picture:
// a window beyond it is not drawn, or with a software GL, ends the program in the GL's threads.
struct RenderLimit {
    // Where a renderer names no limit (SDL's software renderer does not), and for the canvas.
    static constexpr int LARGEST_SIDE = 16384;

    int width = LARGEST_SIDE;
    int height = LARGEST_SIDE;

    // What the renderer reports, each side it leaves open taken as LARGEST_SIDE.
    static RenderLimit of(const SDL_RendererInfo& info);
    static RenderLimit of(SDL_Renderer* renderer);
    // The size with each side brought within the limit (and to at least one pixel).
    NativeWindow::Size fit(NativeWindow::Size size) const;
    bool holds(NativeWindow::Size size) const { return fit(size) == size; }
};

}  // namespace platform
