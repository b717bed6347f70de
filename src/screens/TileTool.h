#pragma once

#include "screens/EditTool.h"
#include "world/SquareType.h"

// Sets a square's kind and colour.
class TileTool : public EditTool {
  public:
    TileTool(SquareType kind, int colour);

    void place(Square& square) override;

    const SquareType type;
    const int col;
};
