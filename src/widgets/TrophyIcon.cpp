/*
 * Picks a trophy's icon from the trophy sheet by the record's [column, row] tile pair, falling
 * back to the question-mark cell at column 3, row 3.
 */
#include "widgets/TrophyIcon.h"

#include <nlohmann/json.hpp>

#include "framework/SpriteSheet.h"
#include "framework/Velm.h"

platform::BitmapDataPtr TrophyIcon::of(const nlohmann::json& record) {
    const velm::SpriteSheet sheet("achievements.png", CELL, CELL, GUTTER);
    const nlohmann::json* tile =
        record.is_object() && record.contains("tile") ? &record["tile"] : nullptr;
    // Both entries must be non-negative integers: [2, 5] gives tile(2, 5), while [2], [-1, 0] or
    // ["2", 5] are logged and give the question mark.
    const bool usable = tile && tile->is_array() && tile->size() == 2 &&
                        (*tile)[0].is_number_integer() && (*tile)[1].is_number_integer() &&
                        (*tile)[0].get<int>() >= 0 && (*tile)[1].get<int>() >= 0;
    if (!usable) {
        velm::Velm::log("### Trophy record without a usable \"tile\": " + record.dump());
        return sheet.tile(UNKNOWN_COLUMN, UNKNOWN_ROW);
    }
    return sheet.tile((*tile)[0].get<int>(), (*tile)[1].get<int>());
}
