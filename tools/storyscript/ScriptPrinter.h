#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// Prints the story scenes of a level list, level by level: as a script to read aloud, with each
// speaker's and listener's card expression, or as one JSON object a line per level with a story
// ("index", then "story", "storyMiddle", "storyAfter" as lists of lines, "music", "bg").
class ScriptPrinter {
  public:
    ScriptPrinter() = delete;

    // Records in level order; levels without any scene are left out.
    static std::string script(const std::vector<nlohmann::json>& levels);
    static std::string jsonLines(const std::vector<nlohmann::json>& levels);
    // The expression a card shows for a frame number ("worried", "serene"); "?" for none.
    static std::string expression(int character, int frameNumber);
};
