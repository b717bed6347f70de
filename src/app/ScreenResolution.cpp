/*
 * Returns the desktop display mode's size, or else the stage canvas size, or else 1280 by 800 when
 * no runtime has been created yet.
 */
#include "app/ScreenResolution.h"

#include <SDL.h>

#include "platform/Runtime.h"
#include "platform/Stage.h"

ScreenSize screenResolution() {
    platform::Runtime& runtime = platform::Runtime::instance();
    ScreenSize canvas{1280, 800};
    if (runtime.created()) {
        canvas = {runtime.stage().canvasWidth(), runtime.stage().canvasHeight()};
    }
    if (!runtime.created() || runtime.headless()) return canvas;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) return canvas;
    return {mode.w, mode.h};
}
