/*
 * Checks the story scene tables against an expected summary of every scene. For each scene it
 * reads the JSON record and compares the level number, background and optional music, which parts
 * it has and their line counts. In each part it checks that directive and spoken lines alternate,
 * that stage tokens name known characters with frames in range in the order B, I, M, and that
 * every speaker stands on stage. Further tests count all lines, look scenes up by level, and check
 * the emphasis markup, the single no-balloon line and the typography of spoken text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "levels/StoryLine.h"
#include "levels/StoryScenes.h"

namespace {

// One part of a scene as the story tables give it: its lines, the characters its "char" lines
// put on stage, and its speakers in order (with a card number where a line carries one).
struct Part {
    // The JSON field this part lives in: "story", "storyMiddle" or "storyAfter".
    const char* field;
    size_t lines;
    // Letters put on stage across the part, in sorted order; B < I < M, so this is also stage
    // order.
    const char* stage;
    // Speaker tokens joined by single spaces, a frame number kept where given, e.g. "M8".
    const char* speakers;
};

struct Expected {
    int level;
    // nullptr means the record must have no "music" key at all.
    const char* music;
    int bg;
    std::vector<Part> parts;
};

// Entry i describes StoryScenes::all()[i], and its level must equal i.
const std::vector<Expected> TABLE = {
    // After the Crash
    {0, "catnmouse", 0, {{"story", 6, "BM", "M B M8"}}},
    {1, "handsoftime", 2, {{"story", 6, "BM", "M B M"}}},
    {2, "emptyrooms", 1, {{"story", 6, "BM", "B8 M B"}}},
    {3, "pastevents", 0, {{"story", 6, "IM", "I M I"}}},
    {4, "catnmouse", 2, {{"story", 6, "BM", "B M B"}}},
    {5, "handsoftime", 2, {{"story", 6, "IM", "I M I"}}},
    {6, "pastevents", 1, {{"story", 6, "BM", "B M B"}}},
    {7, "emptyrooms", 0, {{"story", 6, "BM", "B M B"}}},
    {8, "handsoftime", 0, {{"story", 6, "IM", "I M I"}}},
    {9, "catnmouse", 2, {{"story", 6, "IM", "M I7 M"}}},
    {10, "emptyrooms", 0, {{"story", 6, "BM", "M B M"}}},
    {11, "pastevents", 2, {{"story", 6, "IM", "M I I"}}},
    {12, "catnmouse", 1, {{"story", 6, "BM", "B M B"}}},
    {13, "handsoftime", 0, {{"story", 6, "BM", "B M B"}}},
    {14, "WF-black-cloud", 1, {{"story", 6, "IM", "I M I"}}},
    {15, "emptyrooms", 2, {{"story", 6, "IM", "M I M"}}},
    {16, "pastevents", 2, {{"story", 6, "BM", "M B M"}}},
    {17, "catnmouse", 1, {{"story", 6, "IM", "M I M"}}},
    {18, "emptyrooms", 1, {{"story", 6, "BM", "M B M"}}},
    {19, "handsoftime", 0, {{"story", 6, "IM", "M I M"}}},
    {20, "pastevents", 0, {{"story", 6, "BM", "M B M"}}},
    {21, "catnmouse", 2, {{"story", 6, "IM", "M I M"}}},
    {22, "emptyrooms", 2, {{"story", 6, "BM", "B M B"}}},
    {23, "pastevents", 1, {{"story", 6, "IM", "I M I"}}},
    {24, "handsoftime", 1, {{"story", 6, "BM", "B M B"}}},
    {25, "emptyrooms", 2, {{"story", 6, "IM", "M I M"}}},
    {26, nullptr, 1, {{"story", 6, "BM", "B M B"}}},
    {27, nullptr, 1, {{"story", 6, "BM", "B M B"}}},
    {28, "donotenter", 2, {{"story", 6, "IM", "I M I"}}},
    {29, nullptr, 1, {{"story", 6, "BM", "B M B"}, {"storyAfter", 8, "BM", "M B M B"}}},
    // Before the Storm
    {30, "emptyrooms", 1, {{"story", 6, "IM", "I M I"}}},
    {31, "pastevents", 2, {{"story", 6, "IM", "I M I"}}},
    {32, "handsoftime", 0, {{"story", 6, "IM", "I M I"}}},
    {33, "catnmouse", 2, {{"story", 8, "BIM", "M I B I"}}},
    {34, "emptyrooms", 0, {{"story", 6, "BIM", "I M B"}}},
    {35, "pastevents", 0, {{"story", 6, "BIM", "M B I"}}},
    {36, "handsoftime", 1, {{"story", 6, "BIM", "B I M"}}},
    {37, "catnmouse", 2, {{"story", 6, "BI", "B I B"}}},
    {38, "emptyrooms", 1, {{"story", 6, "BIM", "B I M"}}},
    {39, "pastevents", 1, {{"story", 6, "BI", "I B I"}}},
    {40, "catnmouse", 2, {{"story", 6, "BIM", "M I B"}}},
    {41, "handsoftime", 0, {{"story", 6, "BM", "M B M"}}},
    {42, "emptyrooms", 0, {{"story", 6, "IM", "M I M"}}},
    {43, "pastevents", 2, {{"story", 6, "BM", "B M B"}}},
    {44, "catnmouse", 2, {{"story", 6, "BIM", "M I B"}}},
    {45, nullptr, 0, {{"story", 6, "BIM", "M B I"}}},
    {46, "emptyrooms", 1, {{"story", 6, "BI", "B I B"}}},
    {47, "handsoftime", 2, {{"story", 6, "BI", "I B I"}}},
    {48, "catnmouse", 1, {{"story", 6, "BIM", "B I M"}}},
    {49, "pastevents", 1, {{"story", 6, "BIM", "B I M"}}},
    {50, "emptyrooms", 1, {{"story", 6, "BIM", "M M B"}}},
    {51, "handsoftime", 2, {{"story", 6, "BIM", "M M B"}}},
    {52, "catnmouse", 1, {{"story", 6, "BIM", "M B M"}}},
    {53, nullptr, 2, {{"story", 8, "BIM", "M I B B"}}},
    {54, "donotenter", 1, {{"story", 6, "BI", "I B B"}, {"storyAfter", 8, "BIM", "M B M I"}}},
    // To the Future
    {55, "pastevents", 1, {{"story", 6, "BI", "B I B"}}},
    {56, "emptyrooms", 2, {{"story", 6, "BI", "I B B"}}},
    {57, "handsoftime", 1, {{"story", 6, "BI", "B I B"}}},
    {58, "catnmouse", 0, {{"story", 6, "BI", "B I B"}}},
    {59, "emptyrooms", 2, {{"story", 6, "BI", "I B I"}}},
    {60, "handsoftime", 2, {{"story", 6, "BI", "I B I"}}},
    {61, "pastevents", 0, {{"story", 6, "BI", "B I B"}}},
    {62, "catnmouse", 2, {{"story", 6, "BI", "I B I"}}},
    {63, "handsoftime", 0, {{"story", 6, "BIM", "M B M"}}},
    {64, "emptyrooms", 0, {{"story", 6, "BIM", "I M M"}}},
    {65, "pastevents", 1, {{"story", 8, "BIM", "I M B B"}}},
    {66, "donotenter", 0, {{"story", 6, "BIM", "I M B"}}},
    {67, "catnmouse", 2, {{"story", 6, "BIM", "I M B"}}},
    {68, "handsoftime", 2, {{"story", 6, "BI", "B I I"}}},
    {69, "emptyrooms", 0, {{"story", 6, "BI", "B I B"}}},
    {70, "pastevents", 0, {{"story", 6, "BIM", "M B M"}}},
    {71, nullptr, 2, {{"story", 4, "BI", "I B"}}},
    {72, "donotenter", 1, {{"story", 6, "BIM", "M B M"}}},
    {73, nullptr, 1, {{"story", 6, "BIM", "M I M"}}},
    {74,
     "donotenter",
     0,
     {{"story", 6, "BIM", "M B I"},
      {"storyMiddle", 8, "BIM", "M B M M"},
      {"storyAfter", 12, "BI", "B I B I B I"}}},
};

const char* const PARTS[] = {"story", "storyMiddle", "storyAfter"};

// Vuzeve's sheet has 8 cards, the other two have 16.
int framesOf(char letter) {
    return letter == 'M' ? 8 : 16;
}

// Every line of every part of every scene, in script order.
std::vector<std::string> allLines() {
    std::vector<std::string> lines;
    for (const StoryScene& scene : StoryScenes::all())
        for (const auto* part : {&scene.story, &scene.storyMiddle, &scene.storyAfter})
            lines.insert(lines.end(), part->begin(), part->end());
    return lines;
}

// Only non-directive lines, each reduced to the text after the speaker.
std::vector<std::string> spokenTexts() {
    std::vector<std::string> texts;
    for (const std::string& line : allLines())
        if (!StoryLine::isDirective(line)) texts.push_back(StoryLine::splitDialogue(line).second);
    return texts;
}

// "**" pairs in a text, and asterisks standing alone.
int doubleStars(const std::string& text) {
    int pairs = 0;
    // The next search starts after the pair just found, so "****" holds 2 pairs and "***" holds 1.
    for (size_t at = text.find("**"); at != std::string::npos; at = text.find("**", at + 2))
        ++pairs;
    return pairs;
}

int singleStars(const std::string& text) {
    // Every star counted, minus two per pair: "*sniff*" gives 2, "**me**" gives 0.
    return static_cast<int>(std::count(text.begin(), text.end(), '*')) - 2 * doubleStars(text);
}

TEST(StoryScenes, EveryRecordHasTheShapeOfTheTables) {
    ASSERT_EQ(StoryScenes::all().size(), TABLE.size());
    for (size_t i = 0; i < TABLE.size(); ++i) {
        const Expected& want = TABLE[i];
        const StoryScene& scene = StoryScenes::all()[i];
        SCOPED_TRACE("level " + std::to_string(want.level));
        ASSERT_EQ(scene.level, want.level);
        const nlohmann::json record = scene.record();
        // num counts levels from 1; level 0 is num 1.
        EXPECT_EQ(record.at("num"), want.level + 1);
        EXPECT_EQ(record.at("bg"), want.bg);
        if (want.music) {
            EXPECT_EQ(record.value("music", ""), want.music);
        } else {
            EXPECT_FALSE(record.contains("music"));
        }

        std::set<std::string> present;
        for (const char* field : PARTS)
            if (record.contains(field)) present.insert(field);
        std::set<std::string> wanted;
        for (const Part& part : want.parts)
            wanted.insert(part.field);
        // Compared as sets, so the order of the parts does not matter, only which ones are
        // present.
        EXPECT_EQ(present, wanted);

        for (const Part& part : want.parts) {
            SCOPED_TRACE(part.field);
            const auto lines = record.value(part.field, std::vector<std::string>{});
            ASSERT_EQ(lines.size(), part.lines);
            std::set<char> stage;
            std::string speakers;
            std::vector<char> onStage;
            for (size_t k = 0; k < lines.size(); ++k) {
                const std::string& line = lines[k];
                // Pairs: a "char" line, then the line spoken.
                ASSERT_EQ(StoryLine::isDirective(line), k % 2 == 0) << line;
                if (k % 2 == 0) {
                    const auto tokens = StoryLine::directiveTokens(line);
                    ASSERT_TRUE(tokens.size() == 1 || tokens.size() == 2) << line;
                    // onStage holds only the latest directive's letters, so each speaker is
                    // checked against the current stage.
                    onStage.clear();
                    for (const std::string& token : tokens) {
                        const char letter = token[0];
                        ASSERT_NE(std::string("BIM").find(letter), std::string::npos) << line;
                        const StoryLine::Frame frame = StoryLine::frameOf(token);
                        ASSERT_NE(frame.kind, StoryLine::Frame::Kind::NOT_A_NUMBER) << line;
                        // A token without a number keeps its frame (kind NONE); a numbered one
                        // must lie in 0 up to framesOf(letter).
                        if (frame.kind == StoryLine::Frame::Kind::NUMBER) {
                            EXPECT_GE(frame.index, 0) << line;
                            EXPECT_LT(frame.index, framesOf(letter)) << line;
                        }
                        // Left to right in one order: Vud, Virovave, Vuzeve.
                        if (!onStage.empty()) {
                            EXPECT_LT(std::string("BIM").find(onStage.back()),
                                      std::string("BIM").find(letter))
                                << line;
                        }
                        onStage.push_back(letter);
                        stage.insert(letter);
                    }
                    continue;
                }
                const auto [speaker, text] = StoryLine::splitDialogue(line);
                ASSERT_FALSE(speaker.empty()) << line;
                ASSERT_FALSE(text.empty()) << line;
                // The whole speaker token goes into the list, e.g. "I7", matching the speakers
                // column of the table.
                speakers += (speakers.empty() ? "" : " ") + speaker;
                // Whoever speaks stands on stage, so their card lights up.
                EXPECT_NE(std::find(onStage.begin(), onStage.end(), speaker[0]), onStage.end())
                    << line;
                const StoryLine::Frame frame = StoryLine::frameOf(speaker);
                // A speaker may carry a frame number but never a non-number.
                if (frame.kind != StoryLine::Frame::Kind::NONE) {
                    EXPECT_EQ(frame.kind, StoryLine::Frame::Kind::NUMBER) << line;
                    EXPECT_LT(frame.index, framesOf(speaker[0])) << line;
                }
            }
            EXPECT_EQ(speakers, part.speakers);
            EXPECT_EQ(std::string(stage.begin(), stage.end()), part.stage);
        }
    }
}

TEST(StoryScenes, FourHundredNinetyLinesInTwoHundredFortyFivePairs) {
    // Every part alternates directive and spoken lines, so the spoken lines are exactly half of
    // all lines.
    EXPECT_EQ(allLines().size(), 490u);
    EXPECT_EQ(spokenTexts().size(), 245u);
}

TEST(StoryScenes, LookupByLevel) {
    for (const int level : {0, 29, 54, 74}) {
        ASSERT_NE(StoryScenes::of(level), nullptr) << level;
        EXPECT_EQ(StoryScenes::of(level)->level, level);
    }
    // Scenes exist for levels 0 to 74 only; -1, 75 and 92 find nothing.
    for (const int level : {-1, 75, 92})
        EXPECT_EQ(StoryScenes::of(level), nullptr) << level;
}

TEST(StoryScenes, SpecialLines) {
    // One shouted word in each of four scenes.
    std::vector<int> shouting;
    for (const StoryScene& scene : StoryScenes::all())
        for (const auto* part : {&scene.story, &scene.storyMiddle, &scene.storyAfter})
            for (const std::string& line : *part) {
                // The whole line is searched, speaker included; a line with any "**" must hold
                // exactly two, enclosing one word with no space.
                const int pairs = doubleStars(line);
                if (pairs == 0) continue;
                EXPECT_EQ(pairs, 2) << line;
                const size_t open = line.find("**") + 2;
                const std::string word = line.substr(open, line.find("**", open) - open);
                EXPECT_FALSE(word.empty()) << line;
                EXPECT_EQ(word.find(' '), std::string::npos) << line;
                shouting.push_back(scene.level);
            }
    // The levels of the shouting lines, in script order.
    EXPECT_EQ(shouting, (std::vector<int>{19, 43, 44, 54}));

    // One aside between single asterisks.
    int asides = 0;
    for (const std::string& text : spokenTexts())
        asides += singleStars(text) > 0;
    EXPECT_EQ(asides, 1);

    EXPECT_EQ(StoryScenes::of(54)->storyAfter.back(), "I: NOBALLOON");
    int noBalloon = 0;
    for (const std::string& text : spokenTexts())
        noBalloon += text == StoryLine::NO_BALLOON;
    EXPECT_EQ(noBalloon, 1);
}

TEST(StoryScenes, TypographicText) {
    int trademarks = 0;
    for (const std::string& text : spokenTexts()) {
        // Spoken text uses typographic apostrophes, single spaces, no padding at either end, and
        // includes ™ at least once.
        EXPECT_EQ(text.find('\''), std::string::npos) << text;
        EXPECT_EQ(text.find("  "), std::string::npos) << text;
        EXPECT_NE(text.front(), ' ') << text;
        EXPECT_NE(text.back(), ' ') << text;
        trademarks += text.find("™") != std::string::npos;
    }
    EXPECT_GT(trademarks, 0);
}

}  // namespace
