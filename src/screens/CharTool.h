#pragma once

#include "screens/EditTool.h"

// Moves one of the three characters onto a square and makes the square a tile of the
// character's colour. A character is moved, never copied.
class CharTool : public EditTool {
  public:
    // 0 Vud, 1 Virovave, 2 Vuzeve.
    explicit CharTool(int character);

    void place(Square& square) override;

    const int col;
};
