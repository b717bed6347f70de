#pragma once

// Something that wants its own step while it animates.
class TickSubscriber {
  public:
    virtual ~TickSubscriber() = default;
    virtual void tick() = 0;
};
