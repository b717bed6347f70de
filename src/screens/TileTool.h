#pragma once

#include "rules/SquareType.h"
#include "screens/EditTool.h"

// Sets a square's kind and colour.
class TileTool : public EditTool {
  public:
    TileTool(SquareType kind, int colour);

    void place(Square& square) override;

    const SquareType type;
    const int col;
};
