#include "platform/WindowShowing.h"

namespace platform {

void WindowShowing::asked(Uint32 now) {
    phase_ = Phase::ASKING;
    since_ = now;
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
            if (!takenUp && now - since_ < TAKE_UP_MS) return Step::WAIT;
            phase_ = Phase::IDLE;
            return Step::SETTLED;
    }
    return Step::WAIT;
}

bool WindowShowing::settle() {
    if (phase_ != Phase::SETTLING) return false;
    phase_ = Phase::IDLE;
    return true;
}

}  // namespace platform
