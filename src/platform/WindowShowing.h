#pragma once

#include <SDL.h>

namespace platform {

// Shows the game's window without waiting on a window manager. SDL asks for the map and then
// waits for it without limit; a manager still starting, or one being replaced, may never act on
// that request, and the game would hang unseen, deaf to TERM. So the window is made hidden, the
// game asks for the map itself and looks at what the display server shows, asking again at a
// calm pace while the window is not shown; SDL is told only once it is.
class WindowShowing {
  public:
    // How long a request is given before it is made again.
    static constexpr Uint32 ASK_AGAIN_MS = 1000;

    enum class Step {
        WAIT,       // nothing to do yet
        ASK_AGAIN,  // make the request again
        SHOWN,      // the window has just been seen shown: tell SDL, once
    };

    // The first request has just been made.
    void asked(Uint32 now);
    // What to do, given whether the window is shown now; nothing more once it has been shown.
    Step look(bool shown, Uint32 now);
    // Between the first request and the look that sees the window shown.
    bool pending() const { return pending_; }

  private:
    bool pending_ = false;
    Uint32 since_ = 0;
};

}  // namespace platform
