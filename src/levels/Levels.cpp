/*
 * Completes and queries the level catalogue. build runs the subclass's initLevels, then
 * mergeStories, then markBonusLevels, because both later passes work on the records initLevels
 * creates. The queries map between global level indexes and chapter positions through
 * chapterStartLevel, which is read as the ascending first index of each chapter. Out-of-range
 * input is logged and answered with level 0, chapter 0, a zero length or nullptr.
 */
#include "levels/Levels.h"

#include <string>

#include "framework/Velm.h"

namespace {

constexpr const char* STORY_FIELDS[] = {"story", "storyMiddle", "storyAfter", "bg", "music"};

}  // namespace

void Levels::initLevels() {}

void Levels::build() {
    initLevels();
    mergeStories();
    markBonusLevels();
}

void Levels::mergeStories() {
    // Walks only the indexes both lists have, so the tail of the longer list is untouched.
    // Non-object entries, such as the null stories of levels without a scene, are skipped.
    for (size_t i = 0; i < story.size() && i < levels.size(); ++i) {
        if (!story[i].is_object() || !levels[i].is_object()) continue;
        for (const char* field : STORY_FIELDS) {
            auto found = story[i].find(field);
            if (found != story[i].end()) levels[i][field] = *found;
        }
    }
}

// bonus turns on at the first object record with "firstSpiceLevel" and never turns off; in
// LevelsWF2 this marks 75 through 92. The title tooltip goes after the level's own hints, and only
// if none already has that text, so a second pass adds no copy.
void Levels::markBonusLevels() {
    bool bonus = false;
    for (LevelRecord& record : levels) {
        if (!record.is_object()) continue;
        if (record.contains("firstSpiceLevel")) bonus = true;
        if (!bonus) continue;
        record["spice"] = true;
        nlohmann::json& tooltips = record["tooltips"];
        if (!tooltips.is_array()) tooltips = nlohmann::json::array();
        bool hasTitle = false;
        for (const nlohmann::json& tooltip : tooltips) {
            hasTitle = hasTitle ||
                       (tooltip.is_object() && tooltip.value("text", "") == TITLE_TOOLTIP_TEXT);
        }
        if (!hasTitle) {
            tooltips.push_back({{"text", TITLE_TOOLTIP_TEXT}, {"showAfterCompletion", true}});
        }
    }
}

int Levels::numberOfLevels() const {
    return static_cast<int>(levels.size());
}

const LevelRecord* Levels::level(int i) const {
    if (i < 0 || i >= numberOfLevels()) return nullptr;
    return &levels[static_cast<size_t>(i)];
}

int Levels::chapterStart(int chapter) const {
    if (chapter < 0 || chapter >= static_cast<int>(chapterStartLevel.size())) {
        velm::Velm::log("No chapter " + std::to_string(chapter) + ", counting from level 0");
        return 0;
    }
    return chapterStartLevel[static_cast<size_t>(chapter)];
}

const LevelRecord* Levels::levelInChapter(int chapter, int i) const {
    return level(chapterStart(chapter) + i);
}

std::array<int, 2> Levels::chapterLevelSplit(int level) const {
    const int chapters = static_cast<int>(chapterStartLevel.size());
    if (chapters == 0) {
        velm::Velm::log("No chapters: level " + std::to_string(level) + " counts in chapter 0");
        return {0, level};
    }
    // Picks the first chapter whose successor starts after level. With starts {0, 30, 55, 75},
    // level 60 passes only the test against 75 and gives {2, 5}; level 80 passes none and gives
    // {3, 5}.
    int chapter = chapters - 1;
    for (int i = 0; i + 1 < chapters; ++i) {
        if (level < chapterStartLevel[static_cast<size_t>(i) + 1]) {
            chapter = i;
            break;
        }
    }
    return {chapter, level - chapterStart(chapter)};
}

int Levels::chapterLength(int chapter) const {
    const int chapters = static_cast<int>(chapterStartLevel.size());
    if (chapter < 0 || chapter >= chapters) {
        velm::Velm::log("No chapter " + std::to_string(chapter) + " in the list of chapters");
        // Without chapter starts every level counts in chapter 0.
        return chapters == 0 && chapter == 0 ? numberOfLevels() : 0;
    }
    const int start = chapterStart(chapter);
    // The last chapter runs to the end of levels: with 93 levels and a start of 75 it holds 18.
    if (chapter + 1 == chapters) return numberOfLevels() - start;
    return chapterStart(chapter + 1) - start;
}
