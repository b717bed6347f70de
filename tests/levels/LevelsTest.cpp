/*
 * Tests the level list. The built-in LevelsWF2 set of 93 records in four chapters covers chapter
 * arithmetic, names, flags, hints and story fields. The base Levels logic is tested through
 * SmallLevels, which feeds in the test's own records, stories and chapter starts. builtIn shares
 * one built-in list among all tests; levelsWith and titleTooltips scan records. hintRecord
 * rebuilds a stored hint from a Hint row, so whole tooltip arrays can be compared exactly.
 */
#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "levels/Levels.h"
#include "levels/LevelsWF2.h"

namespace {

// A function-local static is built once, on first use, and every test in the file then reads the
// same list.
const LevelsWF2& builtIn() {
    static const LevelsWF2 levels;
    return levels;
}

// Indexes of the built-in records that hold a field.
std::vector<int> levelsWith(const char* field) {
    std::vector<int> found;
    for (int i = 0; i < builtIn().numberOfLevels(); ++i) {
        if (builtIn().level(i)->contains(field)) found.push_back(i);
    }
    return found;
}

int titleTooltips(const LevelRecord& record) {
    int count = 0;
    // A record without tooltips yields an empty array through value's default, so it counts 0.
    for (const auto& tooltip : record.value("tooltips", nlohmann::json::array())) {
        count += tooltip.value("text", "") == "*TITLE*";
    }
    return count;
}

TEST(BuiltInLevels, FourChaptersOfNinetyThreeLevels) {
    const LevelsWF2& levels = builtIn();
    EXPECT_EQ(levels.numberOfLevels(), 93);
    // A chapter's length is the gap to the next start, and the last chapter runs to the end, 93 -
    // 75 = 18. Chapter 4 has no start and so has length 0.
    EXPECT_EQ(levels.chapterStartLevel, (std::vector<int>{0, 30, 55, 75}));
    EXPECT_EQ(levels.chapterTitle, (std::vector<std::string>{"After the Crash", "Before the Storm",
                                                             "To the Future", "Spice of Life"}));
    const int lengths[] = {30, 25, 20, 18, 0};
    for (int chapter = 0; chapter < 5; ++chapter) {
        EXPECT_EQ(levels.chapterLength(chapter), lengths[chapter]) << chapter;
    }
    // chapterLevelSplit returns the chapter and the index within it; for example 54 gives chapter
    // 1, index 54 - 30 = 24. Level 93, one past the end, still counts as chapter 3, index 18. -1
    // counts from chapter 0 as index -1.
    const struct {
        int level;
        std::array<int, 2> split;
    } splits[] = {{29, {0, 29}}, {30, {1, 0}},  {54, {1, 24}}, {55, {2, 0}},
                  {75, {3, 0}},  {92, {3, 17}}, {93, {3, 18}}, {-1, {0, -1}}};
    for (const auto& s : splits) {
        EXPECT_EQ(levels.chapterLevelSplit(s.level), s.split) << s.level;
    }
    EXPECT_EQ(levels.levelInChapter(2, 0), levels.level(55));
    // A chapter past the last one falls back to chapter 0, so (9, 3) reaches level 3.
    EXPECT_EQ(levels.levelInChapter(9, 3), levels.level(3));
    EXPECT_EQ(levels.level(93), nullptr);
    EXPECT_EQ(levels.level(-1), nullptr);
}

TEST(BuiltInLevels, NamesAndFlags) {
    const LevelsWF2& levels = builtIn();
    EXPECT_EQ(levels.level(0)->value("devTitle", ""), "Basics 1");
    EXPECT_EQ(levels.level(74)->value("devTitle", ""),
              "3 spelers, B&I moeten lightbombs plaatsen voor M");
    EXPECT_EQ(levels.level(75)->value("title", ""), "Yo, I'll Solve It");
    EXPECT_EQ(levels.level(92)->value("title", ""), "Meet in the Middle");
    EXPECT_EQ(levelsWith("title").size(), 18u);
    EXPECT_EQ(levelsWith("devTitle").size(), 75u);
    // The default "x" differs from "", so two records that both lacked devTitle would not pass as
    // equal.
    EXPECT_EQ(levels.level(47)->value("devTitle", ""), levels.level(48)->value("devTitle", "x"));

    EXPECT_EQ(levelsWith("finalLevel"), std::vector<int>{74});
    EXPECT_EQ(levelsWith("firstSpiceLevel"), std::vector<int>{75});
    EXPECT_EQ(levelsWith("cantSelectChar"), std::vector<int>{33});
    EXPECT_EQ(levelsWith("noAscend"), std::vector<int>{29});
    EXPECT_EQ(levelsWith("swapHumans"), (std::vector<int>{8, 9, 10, 17}));
    EXPECT_EQ(levelsWith("showBlackCloud"),
              (std::vector<int>{14, 26, 27, 29, 45, 53, 54, 64, 65, 66, 71, 72, 73, 74}));
    EXPECT_EQ((*levels.level(33))["blackCloudAnim"], false);
    EXPECT_EQ((*levels.level(75))["special"], 7);
    EXPECT_EQ((*levels.level(78))["special"], 2);
}

TEST(BuiltInLevels, TheBonusChapterIsMarkedAndShowsItsTitles) {
    // The bonus chapter is levels 75 to 92, each marked spice.
    std::vector<int> spice(18);
    for (int i = 0; i < 18; ++i)
        spice[static_cast<size_t>(i)] = 75 + i;
    EXPECT_EQ(levelsWith("spice"), spice);
    for (int i = 0; i < 93; ++i) {
        // Every bonus level carries exactly one title tooltip, and no earlier level carries any.
        EXPECT_EQ(titleTooltips(*builtIn().level(i)), i >= 75 ? 1 : 0) << i;
    }
    const LevelRecord& title = builtIn().level(76)->at("tooltips").back();
    EXPECT_EQ(title, (nlohmann::json{{"text", "*TITLE*"}, {"showAfterCompletion", true}}));
}

// One built-in hint as it is stored; a null value is a key the record does not have.
struct Hint {
    int level;
    // Each field is held as JSON so a row can give a string, number, array or null.
    nlohmann::json text, touch, width, arrow, shortArrow, showOn, hideOn;
};

nlohmann::json hintRecord(const Hint& hint) {
    // The record starts as an empty object rather than null, so it always compares as an object. A
    // key is added only when its value is not null, matching records that omit it.
    nlohmann::json record = nlohmann::json::object();
    const std::pair<const char*, const nlohmann::json&> keys[] = {
        {"text", hint.text},    {"touch", hint.touch},           {"width", hint.width},
        {"arrow", hint.arrow},  {"shortArrow", hint.shortArrow}, {"showOn", hint.showOn},
        {"hideOn", hint.hideOn}};
    for (const auto& [key, value] : keys)
        if (!value.is_null()) record[key] = value;
    return record;
}

TEST(BuiltInLevels, TheirOwnHintsExactlyAsStored) {
    using J = nlohmann::json;
    const J none;
    // Shared rows that several bonus hints use unchanged.
    const J bonusShow = {"time", 20};
    const J bonusHide = {"time", 100};
    const J topLeft = {200, 100, 0, 0};
    // clang-format off
    const Hint hints[] = {
        {0, "Walk Vud to his exit\n(arrow keys)", "Walk Vud to his exit\n(tap adjacent tiles)",
         450, {750, 200, 1, 1}, false, none, {"touch", 4, 1}},
        {0, "Click to switch character\n(or press Space)", "Tap to switch character",
         350, {230, 400, -1, 0}, true, {"touch", 4, 1}, J::array({"switch"})},
        {0, "Move Vuzeve to his exit.\nBreak all tiles!", none,
         350, {860, 430, 1, 0}, true, J::array({"switch"}), {"touch", 7, 3}},
        {1, "Just undo a few\nmoves if you\nget stuck!", none,
         400, {230, 280, -1, 0}, none, {"time", 40}, {"time", 120}},
        {1, "Try to break all tiles.\nEnd at Vud's exit.", none,
         320, {800, 330, -1, 0}, none, none, {"touch", 1, 0}},
        {1, "Switch (press Space) and do the same for Vuzeve.",
         "Tap switch button and do the same for Vuzeve.",
         320, {740, 650, 1, 0}, none, {"touch", 1, 0}, none},
        {2, "Switch characters\nat any time.", none,
         280, {120, 450, -1, -1}, none, none, {"time", 120}},
        {2, "Vud goes here", none,
         none, {970, 440, -1, 0}, true, {"time", 40}, {"time", 120}},
        {2, "Vuzeve goes here", none,
         none, {605, 630, -1, 0}, true, {"time", 60}, {"time", 120}},
        {2, "Undo (Backspace)", "Undo",
         none, {190, 290, -1, -1}, true, {"time", 250}, none},
        {3, "Even if you have 1 or 2 tiles left,\nyou can still exit the puzzle.", none,
         420, {0, 530, 0, 0}, none, none, {"time", 60}},
        {4, "You can skip puzzles", none,
         none, {230, 140, -1, 0}, none, none, {"time", 100}},
        {7, "Remember, you can skip any puzzle", none,
         none, {230, 140, -1, 0}, none, none, {"time", 100}},
        {9, "Characters can stand on the same tile.", none,
         none, {530, 290, -1, -1}, none, none, {"both", 2, 1}},
        {11, "Only Vuzeve can walk\non cloud tiles.", none,
         300, {570, 500, 1, -1}, none, none, {"touch", 2, 3}},
        {13, "Pick up the orb and walk over here.", none,
         none, {530, 340, -1, 1}, none, none, {"touch", 2, 3}},
        {13, "Hold Shift and press arrow key to jump.", "Swipe to jump.",
         320, {700, 520, 1, 0}, none, {"touch", 2, 3}, {"touch", 4, 3}},
        {16, "You can only carry 1 orb at a time.", none,
         none, {300, 650, 0, 0}, none, none, {"time", 90}},
        {30, "Hold Shift to tilt.", "Swipe diagonally.",
         none, {540, 140, 0, 0}, none, {"break", 1, 1}, {"break", 2, 1}},
        {34, "Virovave breaks only the blue tiles.", none,
         none, {705, 590, 1, -1}, none, none, {"time", 120}},
        {34, "Vud only the brown.", none,
         250, {900, 350, -1, 0}, none, {"time", 40}, {"time", 120}},
        {41, "Vuzeve can fetch\nan orb and give\nit to Vud.", none,
         400, {570, 450, 1, -1}, none, none, {"touch", 2, 3}},
        {41, "Walk over Vud to transfer the orb.", none,
         280, {850, 530, -1, 0}, none, {"touch", 2, 3}, J::array({"orbtransfer"})},
        {49, "Only one player can stand on the Lonely Tile.", none,
         300, {880, 445, -1, 0}, true, none, {"break", 4, 3}},
        {52, "Remember, you can only hold one orb at a time.", none,
         none, {300, 170, 0, 0}, none, none, {"time", 80}},
        {62, "Blocks will float over clouds.", none,
         500, {300, 260, 0, 0}, none, none, {"time", 80}},
        {75, "Vud cannot stop on ice tiles.", none,
         none, topLeft, none, bonusShow, bonusHide},
        {78, "Vud will jump over 2 spaces instead of 1.", none,
         none, topLeft, none, bonusShow, bonusHide},
        {80, "Remember, you can\npush multiple blocks!", none,
         300, {700, 400, 0, 0}, none, bonusShow, bonusHide},
        {83, "Step off gray tiles to colorize them.", none,
         none, topLeft, none, bonusShow, bonusHide},
        {84, "Gray tiles get the color of the player that steps off them first.", none,
         none, topLeft, none, bonusShow, bonusHide},
        {85, "Vud & Virovave will mirror each other's moves if possible.", none,
         none, topLeft, none, bonusShow, bonusHide},
        {92, "Using the orb still has a different effect for Vud & Virovave!", none,
         none, topLeft, none, bonusShow, bonusHide},
    };
    // clang-format on
    ASSERT_EQ(std::size(hints), 33u);
    // The levels' own records, in order, followed on bonus levels by the title record.
    std::map<int, std::vector<nlohmann::json>> expected;
    for (const Hint& hint : hints)
        expected[hint.level].push_back(hintRecord(hint));
    // A level with no hints of its own and no title tooltip must have no tooltips key at all.
    // Otherwise its array holds its own records in order, followed on bonus levels by the title
    // tooltip.
    for (int i = 0; i < builtIn().numberOfLevels(); ++i) {
        const nlohmann::json tooltips = builtIn().level(i)->value("tooltips", nlohmann::json());
        const std::size_t titles = i >= 75 ? 1 : 0;
        // Indexing the map adds an empty list for levels without hints, so own is simply empty for
        // them.
        const std::vector<nlohmann::json> own = expected[i];
        if (own.empty() && titles == 0) {
            EXPECT_TRUE(tooltips.is_null()) << i;
            continue;
        }
        ASSERT_EQ(tooltips.size(), own.size() + titles) << i;
        for (std::size_t t = 0; t < own.size(); ++t)
            EXPECT_EQ(tooltips[t], own[t]) << "level " << i << ", record " << t;
    }
    EXPECT_EQ((*builtIn().level(75))["tooltips"].back()["text"], "*TITLE*");
}

TEST(BuiltInLevels, StoryLevelsCarryTheirScenesAndBonusLevelsNone) {
    // Level 74, the last one before the bonus chapter, carries all three scene fields. Level 0 has
    // its story but no "num", so the story's num is not copied into the record.
    const LevelRecord& last = *builtIn().level(74);
    for (const char* field : {"story", "storyMiddle", "storyAfter"})
        EXPECT_TRUE(last.contains(field)) << field;
    EXPECT_TRUE(builtIn().level(0)->contains("story"));
    EXPECT_FALSE(builtIn().level(26)->contains("music"));
    EXPECT_FALSE(builtIn().level(0)->contains("num"));
    for (int i = 75; i < 93; ++i) {
        for (const char* field : {"story", "storyMiddle", "storyAfter", "bg", "music"})
            EXPECT_FALSE(builtIn().level(i)->contains(field)) << i << " " << field;
    }
}

// A list of the test's own making.
class SmallLevels : public Levels {
  public:
    // The members are filled before build(), so initLevels, the base class hook overridden below,
    // has them ready to copy.
    explicit SmallLevels(std::vector<LevelRecord> records, std::vector<nlohmann::json> stories,
                         std::vector<int> starts = {0, 2}) {
        records_ = std::move(records);
        stories_ = std::move(stories);
        starts_ = std::move(starts);
        build();
    }
    void initLevels() override {
        levels = records_;
        story = stories_;
        chapterStartLevel = starts_;
    }

  private:
    std::vector<LevelRecord> records_;
    std::vector<nlohmann::json> stories_;
    std::vector<int> starts_;
};

TEST(LevelList, ChapterLookUpsOutsideTheChaptersCountFromChapterZero) {
    // With no chapter starts, everything counts as chapter 0, even level 7 past the end. Chapter 0
    // then spans all three levels and chapter 1 has none.
    const std::vector<LevelRecord> three = {
        {{"devTitle", "a"}}, {{"devTitle", "b"}}, {{"devTitle", "c"}}};
    const SmallLevels noChapters(three, {}, {});
    EXPECT_EQ(noChapters.chapterLevelSplit(2), (std::array<int, 2>{0, 2}));
    EXPECT_EQ(noChapters.chapterLevelSplit(7), (std::array<int, 2>{0, 7}));
    EXPECT_EQ(noChapters.chapterLength(0), 3);
    EXPECT_EQ(noChapters.chapterLength(1), 0);
    EXPECT_EQ(noChapters.levelInChapter(0, 1), noChapters.level(1));

    // With starts at 0 and 2, out-of-range chapters have length 0 and chapter 5 falls back to
    // chapter 0. Level 9 splits as chapter 1, index 9 - 2 = 7.
    const SmallLevels two(three, {}, {0, 2});
    EXPECT_EQ(two.chapterLength(2), 0);
    EXPECT_EQ(two.chapterLength(-1), 0);
    EXPECT_EQ(two.levelInChapter(5, 1), two.level(1));
    EXPECT_EQ(two.chapterLevelSplit(9), (std::array<int, 2>{1, 7}));
}

TEST(LevelList, StoriesAreMergedByIndex) {
    const nlohmann::json lines = {"VUD: Hello", "VIROVAVE: Hi"};
    // Story i's fields, except num, are merged into record i. The empty third story adds nothing,
    // and the fourth has no record, so it is dropped and the count stays 3. The default starts at
    // 0 and 2 give chapter lengths of 2 and 1.
    const SmallLevels levels({{{"devTitle", "a"}}, {{"devTitle", "b"}}, {{"devTitle", "c"}}},
                             {{{"num", 1}, {"story", lines}, {"bg", 2}, {"music", "reverie"}},
                              {{"num", 2}, {"storyAfter", lines}},
                              nlohmann::json::object(),
                              {{"num", 4}, {"story", lines}}});
    EXPECT_EQ(
        *levels.level(0),
        (nlohmann::json{{"devTitle", "a"}, {"story", lines}, {"bg", 2}, {"music", "reverie"}}));
    EXPECT_EQ(*levels.level(1), (nlohmann::json{{"devTitle", "b"}, {"storyAfter", lines}}));
    EXPECT_EQ(*levels.level(2), (nlohmann::json{{"devTitle", "c"}}));
    EXPECT_EQ(levels.numberOfLevels(), 3);
    EXPECT_EQ(levels.chapterLength(0), 2);
    EXPECT_EQ(levels.chapterLength(1), 1);
}

TEST(LevelList, BonusLevelsStartAtTheFirstSpiceLevel) {
    const nlohmann::json own = {{"text", "Push!"}};
    const nlohmann::json title = {{"text", "*TITLE*"}, {"showAfterCompletion", false}};
    // From the first record flagged firstSpiceLevel onwards, every record gets spice and exactly
    // one title tooltip. It is appended after a record's own tooltips, not added again where one
    // is present, and created where there were none.
    const SmallLevels levels({{{"devTitle", "a"}},
                              {{"title", "b"}, {"firstSpiceLevel", true}, {"tooltips", {own}}},
                              {{"title", "c"}, {"tooltips", {title}}},
                              {{"title", "d"}}},
                             {});
    EXPECT_FALSE(levels.level(0)->contains("spice"));
    EXPECT_FALSE(levels.level(0)->contains("tooltips"));
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ((*levels.level(i))["spice"], true) << i;
        EXPECT_EQ(titleTooltips(*levels.level(i)), 1) << i;
    }
    EXPECT_EQ(levels.level(1)->at("tooltips").front(), own);
    EXPECT_EQ(levels.level(2)->at("tooltips"), nlohmann::json::array({title}));

    // Without the flag no record is marked and no tooltips are added.
    const SmallLevels noBonus({{{"devTitle", "a"}}, {{"devTitle", "b"}}}, {});
    EXPECT_FALSE(noBonus.level(1)->contains("spice"));
    EXPECT_FALSE(noBonus.level(1)->contains("tooltips"));
}

}  // namespace
