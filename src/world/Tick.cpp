/*
 * Keeps one shared list of raw subscriber pointers and steps each one in turn. sendTick walks the
 * list by index and rechecks after each call, so subscribers may join or leave while the list is
 * being ticked.
 */
#include "world/Tick.h"

#include <algorithm>

Tick& Tick::getInstance() {
    static Tick instance;
    return instance;
}

// Removes the single entry, if there is one; subscribe never adds duplicates.
void Tick::unsubscribe(TickSubscriber* subscriber) {
    const auto found = std::find(subscribers_.begin(), subscribers_.end(), subscriber);
    if (found != subscribers_.end()) subscribers_.erase(found);
}

void Tick::sendTick() {
    std::size_t i = 0;
    while (i < subscribers_.size()) {
        TickSubscriber* current = subscribers_[i];
        // A null entry is stepped over.
        if (current) current->tick();
        // The list shrank below i, so the loop condition ends the pass.
        if (i >= subscribers_.size()) continue;
        // Unchanged means it stayed; otherwise it left and its successor moved into place i.
        if (subscribers_[i] == current) ++i;
    }
}

// Adding a pointer that is already listed does nothing.
void Tick::subscribe(TickSubscriber* subscriber) {
    if (std::find(subscribers_.begin(), subscribers_.end(), subscriber) == subscribers_.end())
        subscribers_.push_back(subscriber);
}

void Tick::reset() {
    subscribers_.clear();
}
