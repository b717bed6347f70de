/*
 * Keeps one process-wide clock state. Real time is steady-clock milliseconds since the state's
 * first use; manual time is a counter that only advance and set move.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

namespace {

using SteadyClock = std::chrono::steady_clock;

struct ClockState {
    SteadyClock::time_point start = SteadyClock::now();
    bool manual = false;
    int manualMs = 0;
};

ClockState& state() {
    static ClockState s;
    return s;
}

int realMs() {
    auto elapsed = SteadyClock::now() - state().start;
    return static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace

int Clock::getTimer() {
    return state().manual ? state().manualMs : realMs();
}

void Clock::setManual(bool manual) {
    ClockState& s = state();
    if (manual == s.manual) return;
    // Carries on from the current reading, so time never jumps back at the switch.
    if (manual) {
        s.manualMs = realMs();
    } else {
        // Moving start back by the manual reading makes real time resume from it: a manual 5000
        // reads 5000 just after.
        s.start = SteadyClock::now() - std::chrono::milliseconds(s.manualMs);
    }
    s.manual = manual;
}

bool Clock::manual() {
    return state().manual;
}

void Clock::advance(int ms) {
    // Steps of zero or less are ignored, so advance never turns time back, though set can.
    if (ms > 0) state().manualMs += ms;
}

void Clock::set(int ms) {
    state().manualMs = ms;
}

}  // namespace platform
