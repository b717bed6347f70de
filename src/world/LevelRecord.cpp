/*
 * Builds the default record: a JSON object whose "board" holds seven rows of ten '.' characters.
 */
#include "world/LevelRecord.h"

#include <nlohmann/json.hpp>
#include <string>

LevelRecord emptyLevelRecord() {
    LevelRecord rows = LevelRecord::array();
    for (int row = 0; row < 7; ++row)
        rows.push_back(std::string(10, '.'));
    return LevelRecord{{"board", rows}};
}
