/*
 * Tests the story script printer on per-level JSON records, which it turns into either one JSON
 * line per level or a readable script. builtInLevels fills a vector indexed by level number from
 * the built-in scenes, and linesOf splits printed text back into lines for checking. The first
 * test compares every printed line with its scene. The second feeds a small hand-made record and
 * expects speaker names, cards, text changes and section order. The third pins the expression
 * names for a few card numbers, including out-of-range ones.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/StoryScenes.h"
#include "storyscript/ScriptPrinter.h"

namespace {

std::vector<nlohmann::json> builtInLevels() {
    // Three spare slots past the last level stay null JSON, and every scene is written at its own
    // level index; the test below expects exactly LEVELS lines, so null slots must print nothing.
    std::vector<nlohmann::json> levels(StoryScenes::LEVELS + 3);
    for (const StoryScene& scene : StoryScenes::all())
        levels[static_cast<size_t>(scene.level)] = scene.record();
    return levels;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(ScriptPrinter, OneJsonObjectPerLevelWithAScene) {
    const auto lines = linesOf(ScriptPrinter::jsonLines(builtInLevels()));
    ASSERT_EQ(lines.size(), static_cast<size_t>(StoryScenes::LEVELS));
    for (size_t i = 0; i < lines.size(); ++i) {
        const nlohmann::json printed = nlohmann::json::parse(lines[i]);
        // This relies on all() listing scenes in level order, the same order in which the lines
        // come out.
        const StoryScene& scene = StoryScenes::all()[i];
        EXPECT_EQ(printed.at("index"), scene.level);
        EXPECT_EQ(printed.at("bg"), scene.bg);
        EXPECT_EQ(printed.value("story", std::vector<std::string>{}), scene.story);
        EXPECT_EQ(printed.value("storyMiddle", std::vector<std::string>{}), scene.storyMiddle);
        EXPECT_EQ(printed.value("storyAfter", std::vector<std::string>{}), scene.storyAfter);
        // The music key is expected only when the scene has music, so an absent track writes no
        // key rather than a null.
        EXPECT_EQ(printed.contains("music"), scene.music != nullptr) << scene.level;
        // The first key is the index, so the lines sort and read by level.
        EXPECT_EQ(lines[i].rfind("{\"index\":", 0), 0u);
    }
}

TEST(ScriptPrinter, ScriptNamesSpeakersWithTheirCardsAndShowsTheTextAsPlayed) {
    // Only slot 1 holds a record, so slots 0 and 2 must produce no LEVEL header at all.
    std::vector<nlohmann::json> levels(3);
    levels[1] = {{"bg", 2},
                 {"music", "catnmouse"},
                 {"story", {"char B4 M", "M8: I can't say...", "char I7 M6", "I: **you** did"}},
                 {"storyAfter", {"char I2", "I: NOBALLOON"}}};
    const std::string script = ScriptPrinter::script(levels);
    EXPECT_EQ(script.find("LEVEL 0"), std::string::npos);
    EXPECT_EQ(script.find("LEVEL 2"), std::string::npos);
    EXPECT_NE(script.find("LEVEL 1   music: catnmouse   background: 2"), std::string::npos);
    // The expected text shows the straight apostrophe and three dots coming out as typographic
    // ones, and the emphasised word coming out in capitals in the next check.
    EXPECT_NE(script.find("Vuzeve (serene) [Vud sad]: I can’t say…"), std::string::npos) << script;
    EXPECT_NE(script.find("Virovave (surprised) [Vuzeve cross]: YOU did"), std::string::npos)
        << script;
    EXPECT_NE(script.find("Virovave (happy): (says nothing)"), std::string::npos) << script;
    // Lines from story are expected under a before-the-level heading that comes ahead of the
    // storyAfter heading.
    EXPECT_LT(script.find("before the level"), script.find("after the level"));
}

// Pairs outside the known cards come back as "?" rather than failing, as with (2, 9), (0, 0) and
// (3, 1).
TEST(ScriptPrinter, ExpressionsOfTheCards) {
    EXPECT_EQ(ScriptPrinter::expression(0, 8), "worried");
    EXPECT_EQ(ScriptPrinter::expression(1, 16), "tender");
    EXPECT_EQ(ScriptPrinter::expression(2, 8), "serene");
    EXPECT_EQ(ScriptPrinter::expression(2, 9), "?");
    EXPECT_EQ(ScriptPrinter::expression(0, 0), "?");
    EXPECT_EQ(ScriptPrinter::expression(3, 1), "?");
}

}  // namespace
