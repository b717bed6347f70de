#pragma once

#include <nlohmann/json_fwd.hpp>

// What the application reads of the level list: how many levels there are, how they fall into
// chapters (chapter 3 is the bonus chapter) and each level's loose record.
class LevelList {
  public:
    virtual ~LevelList() = default;

    virtual int numberOfLevels() const = 0;
    // Levels from the chapter's first level up to the next chapter's first (or the list's end).
    virtual int chapterLength(int chapter) const = 0;
    // The record at index i; nullptr outside the list.
    virtual const nlohmann::json* level(int i) const = 0;
};
