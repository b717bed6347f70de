/*
 * The default record is one empty board, built once and shared.
 */
#include "world/LevelScreenServices.h"

#include <nlohmann/json.hpp>

const LevelRecord& LevelScreenServices::currentLevelObj() const {
    static const LevelRecord empty = emptyLevelRecord();
    return empty;
}
