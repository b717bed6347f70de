#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "levels/Levels.h"
#include "levels/LevelsWF2.h"

namespace {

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
    for (const auto& tooltip : record.value("tooltips", nlohmann::json::array())) {
        count += tooltip.value("text", "") == "*TITLE*";
    }
    return count;
}

TEST(BuiltInLevels, FourChaptersOfNinetyThreeLevels) {
    const LevelsWF2& levels = builtIn();
    EXPECT_EQ(levels.numberOfLevels(), 93);
    EXPECT_EQ(levels.chapterStartLevel, (std::vector<int>{0, 30, 55, 75}));
    EXPECT_EQ(levels.chapterTitle, (std::vector<std::string>{"After the Crash", "Before the Storm",
                                                             "To the Future", "Spice of Life"}));
    const int lengths[] = {30, 25, 20, 18, 0};
    for (int chapter = 0; chapter < 5; ++chapter) {
        EXPECT_EQ(levels.chapterLength(chapter), lengths[chapter]) << chapter;
    }
    const struct {
        int level;
        std::array<int, 2> split;
    } splits[] = {{29, {0, 29}}, {30, {1, 0}},  {54, {1, 24}}, {55, {2, 0}},
                  {75, {3, 0}},  {92, {3, 17}}, {93, {3, 18}}, {-1, {0, -1}}};
    for (const auto& s : splits) {
        EXPECT_EQ(levels.chapterLevelSplit(s.level), s.split) << s.level;
    }
    EXPECT_EQ(levels.levelInChapter(2, 0), levels.level(55));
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
    std::vector<int> spice(18);
    for (int i = 0; i < 18; ++i)
        spice[static_cast<size_t>(i)] = 75 + i;
    EXPECT_EQ(levelsWith("spice"), spice);
    for (int i = 0; i < 93; ++i) {
        EXPECT_EQ(titleTooltips(*builtIn().level(i)), i >= 75 ? 1 : 0) << i;
    }
    const LevelRecord& title = builtIn().level(76)->at("tooltips").back();
    EXPECT_EQ(title, (nlohmann::json{{"text", "*TITLE*"}, {"showAfterCompletion", true}}));
}

TEST(BuiltInLevels, TheirOwnHintsLevelByLevel) {
    const std::map<int, std::size_t> own = {{0, 3},  {1, 3},  {2, 4},  {3, 1},  {4, 1},  {7, 1},
                                            {9, 1},  {11, 1}, {13, 2}, {16, 1}, {30, 1}, {34, 2},
                                            {41, 2}, {49, 1}, {52, 1}, {62, 1}, {75, 1}, {78, 1},
                                            {80, 1}, {83, 1}, {84, 1}, {85, 1}, {92, 1}};
    std::size_t total = 0;
    for (int i = 0; i < 93; ++i) {
        const auto found = own.find(i);
        const std::size_t expected = found == own.end() ? 0 : found->second;
        const nlohmann::json tooltips = builtIn().level(i)->value("tooltips", nlohmann::json());
        const std::size_t count = tooltips.is_null() ? 0 : tooltips.size() - (i >= 75 ? 1 : 0);
        EXPECT_EQ(count, expected) << i;
        total += count;
        for (std::size_t t = 0; t < count; ++t) {
            EXPECT_TRUE(tooltips[t].contains("arrow")) << i;
            EXPECT_FALSE(tooltips[t].contains("showAfterCompletion")) << i;
        }
    }
    EXPECT_EQ(total, 33u);

    const LevelRecord& level2 = *builtIn().level(2);
    EXPECT_EQ(level2["tooltips"][0], (nlohmann::json{{"text", "Switch\ncharacters\nat any time."},
                                                     {"width", 170},
                                                     {"arrow", {120, 450, -1, -1}},
                                                     {"shortArrow", true},
                                                     {"hideOn", {"time", 120}}}));
    EXPECT_EQ(level2["tooltips"][3]["showOn"], (nlohmann::json{"time", 250}));
    EXPECT_FALSE(level2["tooltips"][3].contains("hideOn"));
    EXPECT_EQ((*builtIn().level(0))["tooltips"][1]["hideOn"], nlohmann::json::array({"switch"}));
    EXPECT_EQ((*builtIn().level(0))["tooltips"][1]["shortArrow"], true);
    EXPECT_EQ((*builtIn().level(0))["tooltips"][0]["shortArrow"], false);
    EXPECT_EQ((*builtIn().level(9))["tooltips"][0]["hideOn"], (nlohmann::json{"both", 2, 1}));
    EXPECT_EQ((*builtIn().level(41))["tooltips"][1]["hideOn"],
              nlohmann::json::array({"orbtransfer"}));
    EXPECT_EQ((*builtIn().level(75))["tooltips"][0]["text"], "Vud cannot stop on ice tiles.");
    EXPECT_EQ((*builtIn().level(75))["tooltips"].back()["text"], "*TITLE*");
}

TEST(BuiltInLevels, StoryLevelsCarryTheirScenesAndBonusLevelsNone) {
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
    const std::vector<LevelRecord> three = {
        {{"devTitle", "a"}}, {{"devTitle", "b"}}, {{"devTitle", "c"}}};
    const SmallLevels noChapters(three, {}, {});
    EXPECT_EQ(noChapters.chapterLevelSplit(2), (std::array<int, 2>{0, 2}));
    EXPECT_EQ(noChapters.chapterLevelSplit(7), (std::array<int, 2>{0, 7}));
    EXPECT_EQ(noChapters.chapterLength(0), 3);
    EXPECT_EQ(noChapters.chapterLength(1), 0);
    EXPECT_EQ(noChapters.levelInChapter(0, 1), noChapters.level(1));

    const SmallLevels two(three, {}, {0, 2});
    EXPECT_EQ(two.chapterLength(2), 0);
    EXPECT_EQ(two.chapterLength(-1), 0);
    EXPECT_EQ(two.levelInChapter(5, 1), two.level(1));
    EXPECT_EQ(two.chapterLevelSplit(9), (std::array<int, 2>{1, 7}));
}

TEST(LevelList, StoriesAreMergedByIndex) {
    const nlohmann::json lines = {"VUD: Hello", "VIROVAVE: Hi"};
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

    const SmallLevels noBonus({{{"devTitle", "a"}}, {{"devTitle", "b"}}}, {});
    EXPECT_FALSE(noBonus.level(1)->contains("spice"));
    EXPECT_FALSE(noBonus.level(1)->contains("tooltips"));
}

}  // namespace
