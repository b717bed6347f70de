#pragma once

#include <SDL.h>

#include "platform/NativeWindow.h"

namespace platform {

// Keeps a window that a window manager frames on the screen. The frame is known only once the
// manager has shown the window, and the manager puts the frame's corner where the window's own
// was asked for, so a window opened to leave room for a guessed title bar can still reach past
// the screen's edge. Once the frame is known, after the window opens and whenever it leaves full
// screen, a window whose frame leaves the usable area is fitted into it, keeping the canvas's
// aspect; the stage shows the whole canvas in whatever size the window ends up. Between those
// moments a window the player moves or resizes is left where they put it.
class ScreenFit {
  public:
    // The game has made the window this size.
    void gave(NativeWindow::Size size);
    // The window has just opened at the size the game chose.
    void opened(Uint32 now);
    // The window has just left full screen.
    void windowedAgain(Uint32 now);
    // Fits the window when a check is due, it is windowed and its frame is known, or a frame has
    // been waited for long enough to take it as having none.
    void check(SDL_Window* window, int canvasWidth, int canvasHeight, Uint32 now);

  private:
    enum class Due { NOTHING, OPENED, WINDOWED_AGAIN };
    Due due_ = Due::NOTHING;
    Uint32 since_ = 0;
    NativeWindow::Size given_;
};

}  // namespace platform
