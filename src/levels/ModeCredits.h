#pragma once

#include <memory>

#include "framework/Mode.h"

// The credits screen, shown after the story's last level.
class ModeCredits : public velm::Mode {
  public:
    static const std::shared_ptr<ModeCredits>& getInstance();
};
