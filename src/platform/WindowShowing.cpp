#include "platform/WindowShowing.h"

namespace platform {

void WindowShowing::asked(Uint32 now) {
    pending_ = true;
    since_ = now;
}

WindowShowing::Step WindowShowing::look(bool shown, Uint32 now) {
    if (!pending_) return Step::WAIT;
    if (shown) {
        pending_ = false;
        return Step::SHOWN;
    }
    if (now - since_ < ASK_AGAIN_MS) return Step::WAIT;
    since_ = now;
    return Step::ASK_AGAIN;
}

}  // namespace platform
