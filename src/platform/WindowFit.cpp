#include "platform/WindowFit.h"

namespace platform {

SDL_Rect fitWindow(int canvasWidth, int canvasHeight, const std::optional<SDL_Rect>& usable,
                   int titleBar) {
    const SDL_Rect unchanged{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, canvasWidth,
                             canvasHeight};
    if (!usable) return unchanged;
    const int roomW = usable->w;
    const int roomH = usable->h - titleBar;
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
    return {usable->x + (roomW - w) / 2, usable->y + titleBar + (roomH - h) / 2, w, h};
}

}  // namespace platform
