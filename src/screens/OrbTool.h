#pragma once

#include "screens/EditTool.h"

// Puts an orb on a square, whatever its kind.
class OrbTool : public EditTool {
  public:
    OrbTool();

    void place(Square& square) override;
};
