#pragma once

#include <optional>
#include <string>

#include "rules/SquareType.h"
#include "world/Constants.h"

// Opening web pages and the tile-sheet cell of a square kind.
class Util {
  public:
    Util() = delete;

    // The cell picturing a kind in a colour while the board plays the given special mode;
    // nothing for a hole, or a tile, exit or black cloud of a colour outside 0..3.
    static std::optional<TileCell> spriteForTile(SquareType kind, int color, int specialMode);
    // The same for the board's current special mode.
    static std::optional<TileCell> spriteForTile(SquareType kind, int color);
    static void openUrl(const std::string& url);
};
