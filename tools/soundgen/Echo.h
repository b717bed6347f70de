#pragma once

#include "Signal.h"

// Ping-pong delay: each repeat crosses to the other side, a little darker and quieter.
class Echo {
  public:
    Echo(double delaySeconds, double feedback) : delaySeconds_(delaySeconds), feedback_(feedback) {}

    // Returns only the repeats of `input`, `tailSeconds` longer than it.
    Stereo process(const Stereo& input, double tailSeconds) const;

  private:
    double delaySeconds_;
    double feedback_;
};
