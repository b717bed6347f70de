/*
 * Drives the level select screen through the menu-screens fixture. Tests open the screen for a
 * chapter, walk or click the character over the numbered tiles, and check what each tile shows.
 * They also cover which levels karma and the highest level reached open, chapter paging, and how
 * stored last levels are checked. Tiles are world squares: a chapter's level n sits at column n
 * mod 10, row n / 10 + 1, so the helpers reach them through the game world. Karma is written
 * straight into the karma screen's map, and settings are changed before init or open so the screen
 * reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuScreensFixture.h"
#include "framework/AssetManager.h"
#include "levels/ModeChapterIntro.h"
#include "platform/KeyCodes.h"
#include "screens/ModeGame.h"
#include "screens/ModeKarma.h"
#include "screens/ModeMenu.h"
#include "screens/ModeSelectLevel.h"
#include "widgets/Button.h"
#include "world/GameEntity.h"
#include "world/GameWorld.h"
#include "world/Square.h"

using namespace platform::keys;

namespace {

class LevelSelect : public MenuScreensFixture {
  protected:
    void SetUp() override {
        MenuScreensFixture::SetUp();
        // Edit mode is reset because the game screen is shared with other tests.
        ModeGame::getInstance()->editMode = false;
        app->setMode("menu");
    }
    static ModeSelectLevel& select() { return *ModeSelectLevel::getInstance(); }
    static GameWorld& world() { return *GameWorld::getInstance(); }
    static void setKarma(int points) { ModeKarma::getInstance()->karma["kp"] = points; }
    // Opens the screen as the menu does, and lets the screen's first steps pass.
    void open(int chapter = -1) {
        ModeSelectLevel::start(chapter);
        // Ten frames let the screen take its first steps before the board is read.
        run(10);
    }
    // The numbered tile of the shown chapter's n-th level.
    static Square& tile(int n) {
        // Row 0 holds no tile, so level 12 of a chapter is column 2, row 2. A square that is not
        // there throws, and the failure names the tile.
        Square* square = world().squareAt(n % 10, n / 10 + 1);
        if (!square) throw std::runtime_error("no tile " + std::to_string(n));
        return *square;
    }
    const GameEntity& walker() {
        // at throws if currentPlayer is outside the players list.
        return *world().players.at(static_cast<size_t>(world().currentPlayer));
    }
    std::string info() { return select().tfInfo->text(); }
    // Walks one square with a key and waits for the arrival.
    void walk(int key) {
        tap(key);
        run(30);
    }
    void clickTile(int n) {
        const auto [x, y] = world().tilePos(n % 10, n / 10 + 1);
        // 45 is added to the tile position before it is turned into stage coordinates.
        const platform::Point at = world().localToGlobal({x + 45.0, y + 45.0});
        harness.click(at.x, at.y);
    }
    // A lit star: pale gold somewhere in the small box (the tile's wood is darker).
    bool starLit(int x, int y) {
        // A 9 by 9 box around the point is searched, so a point slightly off the star still finds
        // it.
        for (int dy = -4; dy <= 4; ++dy) {
            for (int dx = -4; dx <= 4; ++dx) {
                const uint32_t p = harness.pixel(x + dx, y + dy);
                if (red(p) > 240 && green(p) > 210) return true;
            }
        }
        return false;
    }
};

TEST_F(LevelSelect, TilesShowTheStoredStatusesAndWhatIsLocked) {
    const int statuses[] = {3, 2, 1, 0};
    for (int level = 0; level < 4; ++level)
        app->setLevelStatus(level, statuses[level]);
    setKarma(0);
    open();
    ASSERT_EQ(app->mode(), "select");
    EXPECT_EQ(select().showChapter, 0);
    EXPECT_EQ(select().tfTitle->text(), "Chapter 1: After the Crash");
    // Chapter 1 has 30 tiles numbered 1 to 30, all colour 0, and only the first four carry a
    // status.
    for (int n = 0; n < 30; ++n) {
        EXPECT_EQ(tile(n).number, n + 1);
        EXPECT_EQ(tile(n).color, 0) << n;
        EXPECT_EQ(tile(n).status, n < 4 ? statuses[n] : 0) << n;
    }
    EXPECT_FALSE(world().squareAt(0, 4)->isLevelSelection());
    // Level 1 (two stars) drawn with its first two stars lit.
    const auto [x, y] = world().tilePos(1, 1);
    const platform::Point star = world().localToGlobal({x + 16.0, y + 67.0});
    EXPECT_TRUE(starLit(static_cast<int>(star.x), static_cast<int>(star.y)));
    EXPECT_TRUE(starLit(static_cast<int>(star.x) + 27, static_cast<int>(star.y)));
    EXPECT_FALSE(starLit(static_cast<int>(star.x) + 54, static_cast<int>(star.y)));

    // ] moves to the next chapter, where tile 0 is colour 0 and tiles 1 to 24 colour 3.
    tap(KEY_CLOSE_BRACKET);
    EXPECT_EQ(select().tfTitle->text(), "Chapter 2: Before the Storm");
    EXPECT_EQ(tile(0).color, 0);
    for (int n = 1; n < 25; ++n)
        EXPECT_EQ(tile(n).color, 3) << n;
    // A locked tile is drawn gray, an open one brown.
    run(1);
    const auto shade = [this](int n) {
        const auto [tx, ty] = world().tilePos(n % 10, n / 10 + 1);
        // The shade is read 8 pixels inside the tile's corner.
        const platform::Point p = world().localToGlobal({tx + 8.0, ty + 8.0});
        return harness.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    EXPECT_GT(red(shade(10)) - blue(shade(10)), -15);
    EXPECT_LT(std::abs(red(shade(11)) - blue(shade(11))), 25);
    app->setMode("menu");
    app->setMode("select");
}

TEST_F(LevelSelect, KarmaOpensTheBonusLevelsInOrderAndProgressTheStoryOnes) {
    const int bonus = 75;
    const struct {
        int karma;
        int open;
    } cases[] = {{0, 0}, {9, 0}, {10, 1}, {25, 2}, {180, 18}};
    for (const auto& c : cases) {
        setKarma(c.karma);
        for (int level = bonus; level < 93; ++level)
            EXPECT_EQ(select().isAvailable(level), level < bonus + c.open)
                << c.karma << " " << level;
    }
    settings().set("highestLevelReached", 0);
    open();
    // With highest level reached at 0, level 30, the first of chapter 2, is open and 31 is not.
    EXPECT_TRUE(select().isAvailable(30));
    EXPECT_FALSE(select().isAvailable(31));
    // A highest level beyond the story's last, or no whole number, is damaged: it opens nothing.
    for (const nlohmann::json& damaged :
         {nlohmann::json(5000), nlohmann::json(-4), nlohmann::json(1e300),
          nlohmann::json(uint64_t(1) << 63)}) {
        // Each damaged value must be logged with its dumped JSON text and must not open level 31.
        settings().set("highestLevelReached", damaged);
        select().init(1);
        EXPECT_FALSE(select().isAvailable(31)) << damaged;
        EXPECT_TRUE(logHas("Stored 'highestLevelReached' " + damaged.dump() + " is damaged"))
            << damaged;
    }
    settings().set("highestLevelReached", 0);
    // Each build of the board after the highest level reached was solved moves it on by one.
    settings().set("highestLevelReached", 31);
    // With highest 31 and level 31 solved, init moves the stored highest to 32. Tile 2 of chapter
    // 2, level 32, is then colour 0, and tile 3 colour 3.
    app->setLevelStatus(31, 1);
    select().init(1);
    EXPECT_EQ(settings().getInt("highestLevelReached", 0), 32);
    EXPECT_TRUE(select().isAvailable(32));
    EXPECT_FALSE(select().isAvailable(33));
    EXPECT_EQ(tile(2).color, 0);
    EXPECT_EQ(tile(3).color, 3);
}

TEST_F(LevelSelect, WalkingShowsTitlesOrLocksAndEnterStartsTheLevel) {
    // Karma 20 opens bonus levels 75 and 76, so a second step right reaches a locked tile, and
    // Enter there is refused with a log line.
    setKarma(20);
    settings().set("lastSpiceLevelPlayed", -1);
    open(ModeSelectLevel::BONUS_CHAPTER);
    ASSERT_EQ(select().showChapter, 3);
    EXPECT_EQ(select().selectedLevel(), 75);
    EXPECT_EQ(select().tfTitle->text(), "Spice of Life");
    const auto title = [this](int level) {
        return "\"" + app->levels->level(level)->at("title").get<std::string>() + "\"";
    };
    EXPECT_EQ(info(), title(75));
    walk(KEY_RIGHT);
    EXPECT_EQ(walker().x, 1);
    EXPECT_EQ(info(), title(76));
    walk(KEY_RIGHT);
    EXPECT_EQ(info(), "(Collect more stars to unlock)");
    tap(KEY_ENTER);
    run(2);
    EXPECT_EQ(app->mode(), "select");
    EXPECT_TRUE(logHas("Not available"));
    walk(KEY_LEFT);
    tap(KEY_ENTER);
    run(2);
    EXPECT_EQ(app->mode(), "game");
    EXPECT_EQ(ModeGame::getInstance()->currentLevel, 76);
    EXPECT_TRUE(logHas("Start game at level 76"));
}

TEST_F(LevelSelect, TheFirstLevelOfAStoryChapterOpensItsTitleSceneOnce) {
    settings().set("showStory", true);
    open();
    // Level 30 shows chapter 2 with the walker on its first tile. Confirming opens the chapter 2
    // intro, and a second confirm is logged as locked.
    select().setCurrentLevel(30);
    EXPECT_EQ(select().showChapter, 1);
    EXPECT_EQ(walker().x, 0);
    select().confirmSelectedLevel();
    EXPECT_EQ(app->mode(), "chapterintro");
    EXPECT_EQ(ModeChapterIntro::getInstance()->chapterNum, 2);
    select().confirmSelectedLevel();
    EXPECT_TRUE(logHas("Locked"));
}

TEST_F(LevelSelect, AClickedNumberStartsWhenTheCharacterArrivesOnAnOpenOne) {
    settings().set("lastLevelPlayed", 0);
    open();
    // The walker is at tile 4 right after the click; two frames later the open level 4 starts.
    clickTile(4);
    EXPECT_EQ(walker().x, 4);
    run(2);
    EXPECT_EQ(app->mode(), "game");
    EXPECT_EQ(ModeGame::getInstance()->currentLevel, 4);

    // A locked target shows why and waits; the next arrival on an open number starts it.
    settings().set("lastLevelPlayed", 30);
    settings().set("highestLevelReached", 0);
    settings().set("showStory", true);
    app->setMode("menu");
    open();
    ASSERT_EQ(select().selectedLevel(), 30);
    clickTile(2);
    run(2);
    EXPECT_EQ(app->mode(), "select");
    EXPECT_EQ(info(), "(Play earlier puzzles to unlock)");
    walk(KEY_LEFT);
    EXPECT_EQ(app->mode(), "select");
    // The second step left reaches tile 0, level 30, which is open and, with showStory on, opens
    // its chapter intro.
    walk(KEY_LEFT);
    EXPECT_EQ(app->mode(), "chapterintro");
    EXPECT_EQ(ModeChapterIntro::getInstance()->chapterNum, 2);
}

TEST_F(LevelSelect, ChaptersWrapRoundThroughTheBonusChapter) {
    open();
    select().setCurrentChapter(0);
    const struct {
        int key;
        int chapter;
        bool next;
        bool prev;
    } steps[] = {{KEY_OPEN_BRACKET, 3, false, false},
                 {KEY_CLOSE_BRACKET, 0, true, false},
                 {KEY_CLOSE_BRACKET, 1, true, true},
                 {KEY_CLOSE_BRACKET, 2, false, true},
                 {KEY_CLOSE_BRACKET, 3, false, false}};
    for (const auto& step : steps) {
        tap(step.key);
        EXPECT_EQ(select().showChapter, step.chapter);
        EXPECT_EQ(select().selectedLevelInChapter(), 0);
        EXPECT_EQ(select().buttNext->visible(), step.next) << step.chapter;
        EXPECT_EQ(select().buttPrev->visible(), step.prev) << step.chapter;
        EXPECT_EQ(select().rows, step.chapter <= 1 ? 3 : 2);
    }
    // The arrows step through the story chapters.
    select().setCurrentChapter(1);
    select().buttNext->onpress();
    EXPECT_EQ(select().showChapter, 2);
    select().buttPrev->onpress();
    EXPECT_EQ(select().showChapter, 1);
    // Escape leads home; H does nothing outside debug mode.
    settings().set("highestLevelReached", 0);
    // H leaving highestLevelReached at 0 shows it did nothing.
    tap(KEY_H);
    EXPECT_EQ(settings().getInt("highestLevelReached", -1), 0);
    tap(KEY_ESCAPE);
    EXPECT_EQ(app->mode(), "menu");
}

TEST_F(LevelSelect, StoredLastLevelsAreCheckedBeforeUse) {
    const struct {
        nlohmann::json stored;
        int chapter;
        int index;
        bool logged;
    } cases[] = {
        {45, 1, 15, false}, {"", 0, 0, false},   {"abc", 0, 0, true},
        {500, 0, 0, true},  {-3, 0, 0, true},    {2.5, 0, 0, true},
        {92, 3, 17, false}, {1e300, 0, 0, true}, {nlohmann::json(uint64_t(1) << 63), 0, 0, true}};
    for (const auto& c : cases) {
        settings().set("lastLevelPlayed", c.stored);
        select().init();
        EXPECT_EQ(select().showChapter, c.chapter) << c.stored;
        EXPECT_EQ(select().selectedLevelInChapter(), c.index) << c.stored;
        EXPECT_EQ(logHas("Stored 'lastLevelPlayed' " + c.stored.dump() + " is damaged"), c.logged)
            << c.stored;
    }
    // For the bonus chapter, 80 is its sixth level (index 5). Values outside 75 to 92, or not
    // numbers, give index 0.
    for (const auto& [stored, index] :
         {std::pair{nlohmann::json(80), 5}, std::pair{nlohmann::json(-1), 0},
          std::pair{nlohmann::json("x"), 0}, std::pair{nlohmann::json(10), 0},
          std::pair{nlohmann::json(~uint64_t(0)), 0}}) {
        settings().set("lastSpiceLevelPlayed", stored);
        select().init(ModeSelectLevel::BONUS_CHAPTER);
        EXPECT_EQ(select().showChapter, 3) << stored;
        EXPECT_EQ(select().selectedLevelInChapter(), index) << stored;
    }
}

TEST_F(LevelSelect, TheBonusEntryOpensTheBonusChapterAlsoAfterTheLoadingScreen) {
    setKarma(ModeMenu::SPICE_KARMA);
    ModeMenu::getInstance()->initMenuOptions();
    settings().set("lastLevelPlayed", 12);
    auto& assets = velm::AssetManager::getInstance();
    // Two priority assets with one still loading make the spice command show the loading screen
    // first.
    assets.prioAssetsTotal = 2;
    assets.prioAssetsLoading = 1;
    assets.prioLoaders["pending.png"] = "pending.png";
    ModeMenu::getInstance()->executeCommand("spice");
    EXPECT_EQ(app->mode(), "loading");
    // Once the pending asset arrives and the total is cleared, the screen moves on to the bonus
    // chapter rather than to the chapter of the stored level 12.
    assets.assetLoaded("pending.png", {});
    assets.prioAssetsTotal = 0;
    EXPECT_EQ(app->mode(), "select");
    EXPECT_EQ(select().showChapter, 3);
    // The characters wear their bonus look there.
    EXPECT_TRUE(ModeGame::getInstance()->charactersDressedUp);
}

}  // namespace
