#pragma once

#include <vector>

#include "world/TickSubscriber.h"

// The squares that need a step of their own while something on them animates (a crumble, a
// fading beam). Subscribers are compared by identity and listed at most once.
class Tick {
  public:
    static Tick& getInstance();

    void unsubscribe(TickSubscriber* subscriber);
    // Ticks every subscriber once; one that leaves during its own tick does not make the next
    // one skipped, and one that joins during the pass is ticked in the same pass.
    void sendTick();
    void subscribe(TickSubscriber* subscriber);
    void reset();

    const std::vector<TickSubscriber*>& subscribers() const { return subscribers_; }

  private:
    Tick() { reset(); }

    std::vector<TickSubscriber*> subscribers_;
};
