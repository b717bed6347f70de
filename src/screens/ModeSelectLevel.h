#pragma once

#include <memory>

#include "framework/Mode.h"

// The level select: the chapter's levels as numbered tiles on the walkable board.
class ModeSelectLevel : public velm::Mode {
  public:
    static const std::shared_ptr<ModeSelectLevel>& getInstance();
};
