#include "world/LevelScreenServices.h"

const LevelRecord& LevelScreenServices::currentLevelObj() const {
    static const LevelRecord empty = emptyLevelRecord();
    return empty;
}
