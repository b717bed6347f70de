#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The story of one story level: the scene before it, the rare scenes during and after it, and
// the level's music and background. Each scene is a script of pairs of lines: a "char" line
// saying who stands on stage, then the line spoken.
struct StoryScene {
    int level = 0;
    // The music track's name without ".mp3"; null for a level that plays the black cloud's.
    const char* music = nullptr;
    int bg = 0;
    std::vector<std::string> story;
    std::vector<std::string> storyMiddle;
    std::vector<std::string> storyAfter;

    // The story record: "num", the scenes it has, "music" when it has one, and "bg".
    nlohmann::json record() const;
};
