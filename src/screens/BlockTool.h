#pragma once

#include "screens/EditTool.h"

// Puts a crystal block on a square, with or without a light bomb; on a block already there it
// only sets the bomb. Never on a hole, never under a character, never two blocks on a square.
class BlockTool : public EditTool {
  public:
    explicit BlockTool(bool hasLightBomb);

    void place(Square& square) override;

    const bool hasLightBomb;
};
