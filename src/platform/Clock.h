#pragma once

#include <cstdint>

namespace platform {

// The program's one clock, in whole milliseconds since start. Tests and the headless runner
// switch it to manual and advance it by hand, so every frame is repeatable.
class Clock {
  public:
    static int getTimer();
    static void setManual(bool manual);
    static bool manual();
    static void advance(int ms);
    static void set(int ms);
};

inline int getTimer() {
    return Clock::getTimer();
}

}  // namespace platform
