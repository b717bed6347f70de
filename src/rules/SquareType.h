#pragma once

// The kind of one board square. The numbers are stable: level codes and tile-sheet cells use them.
enum class SquareType {
    NOTHING = 0,
    TILE,
    EXIT,
    EXCLUSIVE,
    BLACK_CLOUD,
    WHITE_CLOUD,
    LIGHT_BOMB,
};
