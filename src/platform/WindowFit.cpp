/*
 * Places the window's client area on the usable part of the display. fitWindow shrinks the canvas
 * to the room left beside the frame, keeping its aspect, and centres it with its frame.
 * refitWindow calls fitWindow, then decides whether a window already shown must move or may grow
 * back.
 */
#include "platform/WindowFit.h"

namespace platform {

SDL_Rect fitWindow(int canvasWidth, int canvasHeight, const std::optional<SDL_Rect>& usable,
                   const WindowFrame& frame) {
    const SDL_Rect unchanged{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, canvasWidth,
                             canvasHeight};
    if (!usable) return unchanged;
    const int roomW = usable->w - frame.left - frame.right;
    const int roomH = usable->h - frame.top - frame.bottom;
    if (roomW <= 0 || roomH <= 0) return unchanged;
    int w = canvasWidth, h = canvasHeight;
    if (w > roomW || h > roomH) {
        // Whole pixels from integer sums, so a fitting side is never a pixel short.
        if (long(roomW) * canvasHeight <= long(roomH) * canvasWidth) {
            w = roomW;
            h = int(long(roomW) * canvasHeight / canvasWidth);
        } else {
            h = roomH;
            w = int(long(roomH) * canvasWidth / canvasHeight);
        }
    }
    // The leftover room is split evenly, so 800x400 in 800x600 of room sits 100 pixels below the
    // top of that room.
    return {usable->x + frame.left + (roomW - w) / 2, usable->y + frame.top + (roomH - h) / 2, w,
            h};
}

bool framedInside(const SDL_Rect& client, const WindowFrame& frame, const SDL_Rect& usable) {
    return client.x - frame.left >= usable.x && client.y - frame.top >= usable.y &&
           client.x + client.w + frame.right <= usable.x + usable.w &&
           client.y + client.h + frame.bottom <= usable.y + usable.h;
}

std::optional<SDL_Rect> refitWindow(int canvasWidth, int canvasHeight, const SDL_Rect& client,
                                    const WindowFrame& frame, const SDL_Rect& usable,
                                    const std::optional<NativeWindow::Size>& given) {
    const SDL_Rect fit = fitWindow(canvasWidth, canvasHeight, usable, frame);
    // A position left for SDL to centre means the usable area has no room, so nothing is moved.
    if (fit.x == SDL_WINDOWPOS_CENTERED) return std::nullopt;
    // A size another program gave it since, even with the game's fit still due, is theirs.
    const bool sizeIsOurs = given && *given == NativeWindow::Size{client.w, client.h};
    // The window grows back only when both of its sides are short of the fit.
    const bool roomForMore = sizeIsOurs && client.w < fit.w && client.h < fit.h;
    if (framedInside(client, frame, usable) && !roomForMore) return std::nullopt;
    return fit;
}

}  // namespace platform
