/*
 * Keeps a framed window inside the display's usable area after it opens and after it leaves full
 * screen. gave records the game's size, and opened or windowedAgain mark a check as due with a
 * timestamp. check waits until the window is windowed and its frame is known or has been awaited
 * long enough. Only an opened check passes the given size to refitWindow.
 */
#include "platform/ScreenFit.h"

#include "platform/WindowFit.h"

namespace platform {

namespace {
// A manager that frames windows says how within moments of showing one; one that has said
// nothing by then is taken to draw no frame.
constexpr Uint32 FRAME_WAIT_MS = 1000;
}  // namespace

void ScreenFit::gave(NativeWindow::Size size) {
    given_ = size;
}

void ScreenFit::opened(Uint32 now) {
    due_ = Due::OPENED;
    since_ = now;
}

void ScreenFit::windowedAgain(Uint32 now) {
    // A window that never was windowed still has the game's size.
    if (due_ != Due::OPENED) due_ = Due::WINDOWED_AGAIN;
    since_ = now;
}

void ScreenFit::check(SDL_Window* window, int canvasWidth, int canvasHeight, Uint32 now) {
    if (due_ == Due::NOTHING || !window) return;
    const Uint32 notWindowed = SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    // A full-screen, maximized or minimized window leaves the check due until it is windowed
    // again.
    if (SDL_GetWindowFlags(window) & notWindowed) return;
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
        frame = {};
    const bool frameKnown = frame.top || frame.left || frame.bottom || frame.right;
    // An all-zero border means no frame is reported yet. After 1000 ms the window is fitted as
    // frameless; the unsigned subtraction stays right across tick wraparound.
    if (!frameKnown && now - since_ < FRAME_WAIT_MS) return;
    const std::optional<NativeWindow::Size> given =
        due_ == Due::OPENED ? std::optional(given_) : std::nullopt;
    // This is cleared before the lookups below, so a failed lookup drops this check instead of
    // retrying it.
    due_ = Due::NOTHING;
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect usable;
    // A negative index, when the window's display is unknown, falls back to display 0.
    if (SDL_GetDisplayUsableBounds(display < 0 ? 0 : display, &usable) != 0) return;
    SDL_Rect client;
    SDL_GetWindowPosition(window, &client.x, &client.y);
    SDL_GetWindowSize(window, &client.w, &client.h);
    const std::optional<SDL_Rect> fit =
        refitWindow(canvasWidth, canvasHeight, client, frame, usable, given);
    if (!fit) return;
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION,
                "Runtime: the %dx%d window at (%d, %d) is fitted to the usable %dx%d at (%d, %d) "
                "as %dx%d at (%d, %d)",
                client.w, client.h, client.x, client.y, usable.w, usable.h, usable.x, usable.y,
                fit->w, fit->h, fit->x, fit->y);
    SDL_SetWindowSize(window, fit->w, fit->h);
    SDL_SetWindowPosition(window, fit->x, fit->y);
}

}  // namespace platform
