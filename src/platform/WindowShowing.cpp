/*
 * Runs the showing as a small state machine. asked() starts ASKING, and look() moves it to
 * SETTLING once the window is shown. From SETTLING it goes to IDLE when a manager takes the window
 * up, or to UNHELD after TAKE_UP_MS; UNHELD also ends in IDLE once a manager takes it up. settle()
 * ends SETTLING early.
 */
#include "platform/WindowShowing.h"

namespace platform {

void WindowShowing::asked(Uint32 now) {
    phase_ = Phase::ASKING;
    since_ = now;
}

bool WindowShowing::due(Uint32 now) const {
    switch (phase_) {
        case Phase::IDLE:
            return false;
        case Phase::UNHELD:
            // Unsigned subtraction keeps the wait right even when the SDL tick count wraps.
            return now - since_ >= ASK_AGAIN_MS;
        case Phase::ASKING:
        case Phase::SETTLING:
            return true;
    }
    return false;
}

WindowShowing::Step WindowShowing::look(bool shown, bool takenUp, Uint32 now) {
    switch (phase_) {
        case Phase::IDLE:
            return Step::WAIT;
        case Phase::ASKING:
            if (shown) {
                phase_ = Phase::SETTLING;
                since_ = now;
                return Step::SHOWN;
            }
            if (now - since_ < ASK_AGAIN_MS) return Step::WAIT;
            since_ = now;
            return Step::ASK_AGAIN;
        case Phase::SETTLING:
            // The break goes to the IDLE step below the switch, which returns SETTLED.
            if (takenUp) break;
            if (now - since_ < TAKE_UP_MS) return Step::WAIT;
            phase_ = Phase::UNHELD;
            since_ = now;
            return Step::UNHELD;
        case Phase::UNHELD:
            if (takenUp) break;
            // Restarting since_ keeps due() false for another ASK_AGAIN_MS, which sets the calm
            // pace of these looks.
            since_ = now;
            return Step::WAIT;
    }
    phase_ = Phase::IDLE;
    return Step::SETTLED;
}

bool WindowShowing::settle(bool takenUp, Uint32 now) {
    if (phase_ != Phase::SETTLING) return false;
    phase_ = takenUp ? Phase::IDLE : Phase::UNHELD;
    since_ = now;
    return true;
}

}  // namespace platform
