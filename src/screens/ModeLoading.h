#pragma once

#include <memory>

#include "framework/Mode.h"

// The loading screen, shown while a screen's pictures and sounds are on their way.
class ModeLoading : public velm::Mode {
  public:
    static const std::shared_ptr<ModeLoading>& getInstance();
};
