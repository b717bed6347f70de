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
// showing is settled once a manager has taken the window up; a window none has taken up in time
// is judged as one no manager holds, and is looked at again, at a calm pace, for a manager that
// takes it up later, which then settles the showing as if it had come at once.
class WindowShowing {
  public:
    // How long a request is given before it is made again, and how often a window no manager
    // holds is looked at for one that has taken it up.
    static constexpr Uint32 ASK_AGAIN_MS = 1000;
    // How long a window shown without a manager is given for one to take it up before it is
    // judged as one that none holds.
    static constexpr Uint32 TAKE_UP_MS = 3000;

    enum class Step {
        WAIT,       // nothing to do yet
        ASK_AGAIN,  // make the request again
        SHOWN,      // the window has just been seen shown: tell SDL, once
        UNHELD,     // no manager took the shown window up in time: judge it as none holds it
        SETTLED,    // a manager has taken the shown window up: once
    };

    // The first request has just been made.
    void asked(Uint32 now);
    // Whether look() is to be given the display server's answers now: while the window is asked
    // for or settling, and at the calm pace while no manager holds it.
    bool due(Uint32 now) const;
    // What to do, given whether the window is shown now and whether a manager has taken it up;
    // nothing more once the showing has settled.
    Step look(bool shown, bool takenUp, Uint32 now);
    // A switch the game makes once the window is shown is judged as it comes, so it ends the
    // showing's wait: settled where a manager has taken the window up, else unheld. True when
    // there was a wait to end.
    bool settle(bool takenUp, Uint32 now);
    // Between the first request and the look that sees the window shown.
    bool asking() const { return phase_ == Phase::ASKING; }
    // Shown, and waited on for a manager to take it up before anything is judged of it.
    bool settling() const { return phase_ == Phase::SETTLING; }
    // Between the first request and the showing's settling or its judgement as unheld.
    bool pending() const { return asking() || settling(); }
    // Taken up by a manager, or shown where the display server cannot be asked.
    bool settled() const { return phase_ == Phase::IDLE; }

  private:
    enum class Phase { IDLE, ASKING, SETTLING, UNHELD };
    Phase phase_ = Phase::IDLE;
    Uint32 since_ = 0;
};

}  // namespace platform
