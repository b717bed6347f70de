#pragma once

#include <SDL.h>

#include <optional>

#include "platform/NativeWindow.h"

namespace platform {

// What a window manager's frame adds around a window's client area, on each side, in pixels.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
};

// Where the window's client area goes and how big: the canvas size when the usable area has room
// for it and its frame, else scaled down, keeping the canvas's aspect, to fit. Centred in the
// usable area, frame and all. With no usable area known (the query failed), or none left beside
// the frame, it is the canvas size, centred by SDL.
SDL_Rect fitWindow(int canvasWidth, int canvasHeight, const std::optional<SDL_Rect>& usable,
                   const WindowFrame& frame);

// Whether the client area and its frame lie wholly within the usable area.
bool framedInside(const SDL_Rect& client, const WindowFrame& frame, const SDL_Rect& usable);

// Where a shown window goes once its real frame is known: nowhere new when it lies within the
// usable area, else fitted there. A window whose size is still the one the game gave it (`given`,
// none once the window has been windowed again) also grows back towards the canvas size when the
// usable area has room for more. Nothing when the usable area has no room for any window.
std::optional<SDL_Rect> refitWindow(int canvasWidth, int canvasHeight, const SDL_Rect& client,
                                    const WindowFrame& frame, const SDL_Rect& usable,
                                    const std::optional<NativeWindow::Size>& given);

}  // namespace platform
