#pragma once

#include <nlohmann/json_fwd.hpp>

#include "platform/Sprite.h"

// The dark panel that names a trophy just earned ("Achievement unlocked:", with its icon, name,
// description and the five karma points it brings) or a bonus puzzle just opened ("Bonus puzzle
// unlocked:" and the puzzle's title). Reads the record's "name", "desc", "tile" and, for a bonus
// puzzle, the presence of "isBonusLevel". Its parts are named after the record's fields
// ("icon", "heading", "name", "desc", "star", "plus").
class TrophyPopup : public platform::Sprite {
  public:
    static constexpr double WIDTH = 500;
    static constexpr double HEIGHT = 130;

    explicit TrophyPopup(const nlohmann::json& record);
};
