#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/BitmapData.h"

// The icon of a trophy record: the cell its "tile" [column, row] names in the trophy sheet.
class TrophyIcon {
  public:
    TrophyIcon() = delete;

    static constexpr int CELL = 113;
    static constexpr int GUTTER = 1;
    // The question mark, shown for a record without a usable "tile".
    static constexpr int UNKNOWN_COLUMN = 3;
    static constexpr int UNKNOWN_ROW = 3;

    // A new copy of the cell; a missing or malformed "tile" is logged and gives the question
    // mark.
    static platform::BitmapDataPtr of(const nlohmann::json& record);
};
