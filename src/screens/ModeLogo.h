#pragma once

#include <memory>

#include "framework/Mode.h"

// The maker's logo, the first screen of every run.
class ModeLogo : public velm::Mode {
  public:
    static const std::shared_ptr<ModeLogo>& getInstance();
};
