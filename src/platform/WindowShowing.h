#pragma once

#include <SDL.h>

namespace platform {

// Shows the game's window without waiting on a window manager. SDL asks for the map and then
// waits for it without limit; a manager still starting, or one being replaced, may never act on
// that request, and the game would hang unseen, deaf to TERM. So the window is made hidden, the
// game asks for the map itself and looks at what the display server shows, asking again at a
// calm pace while the window is not shown; SDL is told only once it is.
//
// A request made while no manager holds the screen (one replaced by another, or not started yet)
// is carried out by the display server itself, and a manager that starts moments later takes
// the shown window up as it is, knowing nothing of what SDL asked of it meanwhile. So the
// showing is settled only once a manager has taken the window up, or none has in time to be
// waited for; until then nothing is judged of the state asked for while the window was hidden.
class WindowShowing {
  public:
    // How long a request is given before it is made again.
    static constexpr Uint32 ASK_AGAIN_MS = 1000;
    // How long a window shown without a manager is given for one to take it up.
    static constexpr Uint32 TAKE_UP_MS = 3000;

    enum class Step {
        WAIT,       // nothing to do yet
        ASK_AGAIN,  // make the request again
        SHOWN,      // the window has just been seen shown: tell SDL, once
        SETTLED,    // a manager has taken the shown window up, or none did in time: once
    };

    // The first request has just been made.
    void asked(Uint32 now);
    // What to do, given whether the window is shown now and whether a manager has taken it up;
    // nothing more once the showing has settled.
    Step look(bool shown, bool takenUp, Uint32 now);
    // A switch the game makes once the window is shown is judged as it comes, so it settles the
    // showing; true when there was one to settle.
    bool settle();
    // Between the first request and the look that sees the window shown.
    bool asking() const { return phase_ == Phase::ASKING; }
    // Between the first request and the showing's settling.
    bool pending() const { return phase_ != Phase::IDLE; }

  private:
    enum class Phase { IDLE, ASKING, SETTLING };
    Phase phase_ = Phase::IDLE;
    Uint32 since_ = 0;
};

}  // namespace platform
