#pragma once

#include <nlohmann/json.hpp>

// The scripted hints of the built-in levels: mostly the first chapter's lessons in walking,
// switching, undoing, clouds and jumps, then one line for each new rule after it.
class BuiltInTooltips {
  public:
    BuiltInTooltips() = delete;

    // A fresh list of the level's own tooltip records in the order they are played, or null for
    // a level without hints of its own.
    static nlohmann::json forLevel(int level);
};
