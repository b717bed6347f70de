/*
 * Builds one story level's JSON record, leaving out empty scenes and a null music name.
 */
#include "levels/StoryScene.h"

#include <nlohmann/json.hpp>

nlohmann::json StoryScene::record() const {
    // Level 0 is recorded as num 1.
    nlohmann::json record = {{"num", level + 1}, {"bg", bg}};
    if (!story.empty()) record["story"] = story;
    if (!storyMiddle.empty()) record["storyMiddle"] = storyMiddle;
    if (!storyAfter.empty()) record["storyAfter"] = storyAfter;
    if (music) record["music"] = music;
    return record;
}
