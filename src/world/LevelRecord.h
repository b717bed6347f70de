#pragma once

#include <nlohmann/json_fwd.hpp>

// One entry of the level list: a loose record of optional named fields ("board",
// "levelSerialized", "special", "finalLevel", ...), read through DynamicUtil.
using LevelRecord = nlohmann::json;

// A record whose only field "board" holds seven rows of ten "." (every square a hole).
LevelRecord emptyLevelRecord();
