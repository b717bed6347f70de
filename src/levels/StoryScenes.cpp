/*
 * Concatenates the three chapters' scenes, in that order, into one list built on first use, and
 * finds a level's scenes by linear search.
 */
#include "levels/StoryScenes.h"

const std::vector<StoryScene>& StoryScenes::all() {
    static const std::vector<StoryScene> scenes = [] {
        std::vector<StoryScene> chapters;
        for (auto&& chapter : {afterTheCrash(), beforeTheStorm(), toTheFuture()})
            chapters.insert(chapters.end(), chapter.begin(), chapter.end());
        return chapters;
    }();
    return scenes;
}

const StoryScene* StoryScenes::of(int level) {
    for (const StoryScene& scene : all())
        if (scene.level == level) return &scene;
    return nullptr;
}
