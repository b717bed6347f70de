#pragma once

#include <array>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/LevelList.h"
#include "world/LevelRecord.h"

// The catalogue of puzzles: level records in play order, cut into titled chapters, and story
// records whose scenes, music and background belong to the level of the same index. A subclass
// fills the lists in initLevels and has them completed by build() when it is constructed.
class Levels : public LevelList {
  public:
    // A scripted hint whose text the tooltips replace by the level's title.
    static constexpr const char* TITLE_TOOLTIP_TEXT = "*TITLE*";

    virtual void initLevels();
    int numberOfLevels() const override;
    const LevelRecord* level(int i) const override;
    // The level at index i of the chapter; a chapter outside the list starts at level 0.
    virtual const LevelRecord* levelInChapter(int chapter, int i) const;
    // [chapter, index within the chapter]; a negative level falls in chapter 0, one past the end
    // in the last chapter.
    virtual std::array<int, 2> chapterLevelSplit(int level) const;
    int chapterLength(int chapter) const override;

    std::vector<nlohmann::json> story;
    std::vector<LevelRecord> levels;
    std::vector<std::string> chapterTitle;
    std::vector<int> chapterStartLevel;

  protected:
    Levels() = default;
    // Fills the lists (initLevels), copies each story record's scenes, music and background
    // into the level of the same index, and marks every level from the one with
    // "firstSpiceLevel" on as a bonus level ("spice") that shows its title as a tooltip.
    void build();

  private:
    void mergeStories();
    void markBonusLevels();
    int chapterStart(int chapter) const;
};
