#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "levels/LevelsWF2.h"
#include "levels/StoryLine.h"
#include "levels/StoryScenes.h"
#include "world/GameEntity.h"
#include "world/GameWorld.h"
#include "world/HeadlessDriver.h"

namespace {

// Story letters of the characters by colour index: Vud, Virovave, Vuzeve.
constexpr const char* LETTERS = "BIM";

// Who stands on stage in the scene before a board and yet sits that board out. The first
// chapter's scenes all put Vuzeve beside a lone human to guide him or her; later scenes that
// gather all three still play two, or one. Everyone else on stage plays.
const std::map<int, std::string> SITTING_OUT = {
    // After the Crash: Vuzeve guides.
    {3, "M"},
    {5, "M"},
    {7, "M"},
    {13, "M"},
    {16, "M"},
    {18, "M"},
    {19, "M"},
    {20, "M"},
    {21, "M"},
    {22, "M"},
    {23, "M"},
    {24, "M"},
    {25, "M"},
    {26, "M"},
    {27, "M"},
    {28, "M"},
    // Before the Storm: Vuzeve leads Virovave to Vud and then stands beside the two of them; he
    // has run ahead in 45 and leaves in 53.
    {30, "M"},
    {31, "M"},
    {32, "M"},
    {33, "M"},
    {34, "M"},
    {35, "M"},
    {36, "M"},
    {38, "M"},
    {40, "M"},
    {44, "B"},
    {45, "IM"},
    {48, "M"},
    {49, "M"},
    {51, "M"},
    {52, "I"},
    {53, "IM"},
    // To the Future: Vud alone, or one human with Vuzeve, or the two while he watches.
    {62, "I"},
    {63, "I"},
    {64, "M"},
    {65, "IM"},
    {66, "M"},
    {67, "B"},
    {70, "M"},
    {72, "M"},
    {73, "M"},
};

std::set<char> stageOf(const std::vector<std::string>& lines) {
    std::set<char> stage;
    for (const std::string& line : lines) {
        if (!StoryLine::isDirective(line)) continue;
        for (const std::string& token : StoryLine::directiveTokens(line))
            stage.insert(token[0]);
    }
    return stage;
}

// The characters the board puts in play, with the level's flags applied as the level screen
// applies them.
std::set<char> castOf(HeadlessDriver& board, const LevelRecord& level) {
    board.build(level);
    std::set<char> cast;
    for (int character = 0; character < 3; ++character) {
        if (board.world().players[static_cast<size_t>(character)]->active)
            cast.insert(LETTERS[character]);
    }
    return cast;
}

std::string letters(const std::set<char>& set) {
    std::string text;
    for (const char letter : {'B', 'I', 'M'})
        if (set.count(letter)) text += letter;
    return text;
}

// A board that changes its cast must take its scene along: nobody plays whom the scene before
// has not put on stage, and whoever stands there without playing is listed above.
TEST(StoryStage, EveryBoardPlaysTheStageOfItsSceneBarTheListedOnes) {
    const LevelsWF2 levels;
    HeadlessDriver board;
    for (const StoryScene& scene : StoryScenes::all()) {
        SCOPED_TRACE("level " + std::to_string(scene.level));
        const std::set<char> stage = stageOf(scene.story);
        const std::set<char> cast = castOf(board, *levels.level(scene.level));
        std::set<char> unstaged;
        std::set<char> idle;
        for (const char letter : cast)
            if (!stage.count(letter)) unstaged.insert(letter);
        for (const char letter : stage)
            if (!cast.count(letter)) idle.insert(letter);
        EXPECT_EQ(letters(unstaged), "") << "plays without being on stage";
        const auto listed = SITTING_OUT.find(scene.level);
        EXPECT_EQ(letters(idle), listed == SITTING_OUT.end() ? "" : listed->second)
            << "on stage without playing";
    }
}

}  // namespace
