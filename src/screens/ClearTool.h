#pragma once

#include "screens/EditTool.h"

// The eraser: takes one thing off the square under the cursor.
class ClearTool : public EditTool {
  public:
    ClearTool();

    void place(Square& square) override;
};
