#pragma once

#include <nlohmann/json.hpp>

// The boards of the built-in levels, each in the form its level keeps: a level code
// ("levelSerialized"), or seven board rows ("board") with the squares of its orbs
// ("powerPellets") and blocks ("crystals").
class BuiltInBoards {
  public:
    BuiltInBoards() = delete;

    static constexpr int LEVELS = 93;

    // The board fields of the level, as an object to merge into its record; an empty object for
    // an index outside the list.
    static nlohmann::json forLevel(int level);
};
