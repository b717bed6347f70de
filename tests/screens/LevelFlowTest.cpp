#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "LevelScreenFixture.h"
#include "effects/CloudEffectBottom.h"
#include "effects/CloudEffectTop.h"
#include "levels/ModeChapterIntro.h"
#include "screens/ModeKarma.h"
#include "screens/ModeSelectLevel.h"
#include "support/Pixels.h"
#include "widgets/StarsMeter.h"
#include "world/GameEntityPlayer.h"
#include "world/Square.h"

namespace {

class LevelFlow : public LevelScreenFixture {};

TEST_F(LevelFlow, LevelZeroPlayedByKeysHandsOverToLevelOneAfterItsCountdown) {
    setStories(false);
    startLevel(0);
    EXPECT_EQ(app->mode(), "game");
    EXPECT_EQ(game().bgLevelNumber->text(), "1");
    EXPECT_EQ(usageLines("Started 1 (0 st)"), 1);
    playSolution(0);
    ASSERT_TRUE(world().levelIsComplete);
    const int left = world().levelCompleteDelay;
    EXPECT_GT(left, 150);
    EXPECT_EQ(app->getLevelStatus(0), 3);

    // The screen fades out in the countdown's last half second, then the next level follows.
    step(left - ModeGame::FADE_COUNT + 15);
    EXPECT_LT(game().alpha(), 0.5);
    EXPECT_EQ(game().currentLevel, 0);
    step(ModeGame::FADE_COUNT - 15);
    EXPECT_EQ(game().currentLevel, 1);
    EXPECT_FALSE(world().levelIsComplete);
    EXPECT_EQ(game().alpha(), 1.0);
    EXPECT_EQ(game().bgLevelNumber->text(), "2");
    EXPECT_EQ(usageLines("Completed 1 (3 st; "), 1);
    EXPECT_EQ(usageLines("Started 2 (0 st)"), 1);

    const nlohmann::json stored = storedSettings();
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored["levelStatus"], nlohmann::json::parse("[3]"));
    // Three stars, and the quick-solve trophy's five points: solved in well under ten seconds.
    EXPECT_EQ(stored["karma"]["kp"], 3 + 5);
    EXPECT_EQ(stored["karma"]["trophies"]["SOLVED_PUZZLE"], 1);
    EXPECT_EQ(stored["karma"]["trophies"]["SOLVED_QUICKLY"], 99999);
    EXPECT_EQ(stored["level"], 1);
    EXPECT_EQ(stored["lastLevelPlayed"], 1);
    EXPECT_EQ(stored["highestLevelReached"], 1);
}

TEST_F(LevelFlow, StatusesAndKarmaOfSolvesAreReadBackWhenTheGameStartsAgain) {
    setStories(false);
    startLevel(0);
    playSolution(0);
    ASSERT_EQ(app->getLevelStatus(0), 3);
    const nlohmann::json karmaBefore = ModeKarma::getInstance()->karma;
    ASSERT_EQ(karmaBefore["kp"], 3 + 5);

    restart();
    EXPECT_EQ(app->getLevelStatus(0), 3);
    EXPECT_EQ(app->getLevelStatus(1), 0);
    ModeKarma& karma = *ModeKarma::getInstance();
    EXPECT_EQ(karma.karma, karmaBefore);
    EXPECT_TRUE(karma.hasTrophy("SOLVED_QUICKLY"));
    // The level screen of the new run starts level 0 with its three stars earned.
    startLevel(0);
    EXPECT_EQ(game().starsMeter->status, 3);
    EXPECT_EQ(usageLines("Started 1 (3 st)"), 1);
}

TEST_F(LevelFlow, TheEndOfALevelLeadsWhereTheLevelStands) {
    struct Case {
        int level;
        const char* mode;
        int levelAfter;
    };
    const Case cases[] = {
        {5, "game", 6},      {29, "chapterintro", 29}, {54, "chapterintro", 54},
        {74, "credits", 74}, {92, "credits", 92},
    };
    for (const Case& c : cases) {
        setStories(false);
        startLevel(c.level);
        // Chapter scenes show only with stories on.
        setStories(true);
        game().goToNextLevel();
        EXPECT_EQ(app->mode(), c.mode) << c.level;
        EXPECT_EQ(game().currentLevel, c.levelAfter) << c.level;
        if (c.level == 29 || c.level == 54) {
            EXPECT_EQ(ModeChapterIntro::getInstance()->chapterNum, c.level == 29 ? 2 : 3);
        }
        app->setMode("menu");
    }
}

// After each bonus level but the last: a locked successor is shown in the level select, the
// character on its gray tile and the info line saying why it is locked; an open one starts, and
// the level select opened afterwards names it where the character stands.
TEST_F(LevelFlow, AfterABonusLevelItsSuccessorIsShownWhereTheCharacterStands) {
    setStories(false);
    const int bonus = 75, last = 92;
    ModeSelectLevel& select = *ModeSelectLevel::getInstance();
    // The number on the tile the level select's character stands on, and that tile's colour.
    const auto standingOn = [this] {
        const GameEntity& walker = *world().players.at(static_cast<size_t>(world().currentPlayer));
        const Square* square = world().squareAt(walker.x, walker.y);
        return square ? std::array<int, 2>{square->number, square->color}
                      : std::array<int, 2>{-1, -1};
    };
    for (int level = bonus; level < last; ++level) {
        const int next = level + 1;
        const std::string title =
            "\"" + app->levels->level(next)->at("title").get<std::string>() + "\"";
        for (const bool nextOpen : {false, true}) {
            // Every ten karma points open one more bonus level, in order.
            ModeKarma::getInstance()->karma["kp"] = (next - bonus + (nextOpen ? 1 : 0)) * 10;
            startLevel(level);
            game().goToNextLevel();
            step(1);
            EXPECT_EQ(game().currentLevel, next) << level;
            if (nextOpen) {
                EXPECT_EQ(app->mode(), "game") << level;
                app->setMode("menu");
                ModeSelectLevel::start(ModeSelectLevel::BONUS_CHAPTER);
                step(1);
            }
            ASSERT_EQ(app->mode(), "select") << level << (nextOpen ? " open" : " locked");
            EXPECT_EQ(select.selectedLevel(), next) << level;
            EXPECT_EQ(standingOn(), (std::array<int, 2>{next + 1, nextOpen ? 0 : 3})) << level;
            EXPECT_EQ(select.tfInfo->text(),
                      nextOpen ? title : std::string("(Collect more stars to unlock)"))
                << level;
            app->setMode("menu");
        }
    }
}

TEST_F(LevelFlow, LevelIndicesWrapAroundTheList) {
    game().currentLevel = 0;
    game().nextLevel(-1);
    EXPECT_EQ(game().currentLevel, 92);
    game().nextLevel();
    EXPECT_EQ(game().currentLevel, 0);
    game().nextLevel(false, 3);
    EXPECT_EQ(game().currentLevel, 3);
    game().nextLevel(true, 3);
    EXPECT_EQ(game().currentLevel, 4);
}

TEST_F(LevelFlow, LevelsPlayedAreRememberedByChapter) {
    setStories(false);
    startLevel(12);
    startLevel(4);
    startLevel(80);
    const nlohmann::json stored = storedSettings();
    EXPECT_EQ(stored["highestLevelReached"], 12);
    EXPECT_EQ(stored["lastLevelPlayed"], 4);
    EXPECT_EQ(stored["lastSpiceLevelPlayed"], 80);
    EXPECT_EQ(stored["level"], 80);
}

TEST_F(LevelFlow, EscapeLeavesForTheMenu) {
    setStories(false);
    startLevel(3);
    step(10);
    tap(KEY_ESCAPE);
    EXPECT_EQ(app->mode(), "menu");
    EXPECT_EQ(usageLines("Exit game"), 1);
    EXPECT_TRUE(logHas("Go to menu"));
}

TEST_F(LevelFlow, ACustomLevelIsPlayedAsCAndItsSolveEndsInTheMenu) {
    setStories(false);
    startLevel(0);
    const std::string code = world().serialize();
    app->setMode("menu");

    game().startCustomLevel(code, false);
    step(1);
    EXPECT_EQ(app->mode(), "game");
    EXPECT_EQ(game().currentLevel, -1);
    EXPECT_EQ(game().bgLevelNumber->text(), "C");
    EXPECT_EQ(usageLines("Started 0 (0 st)"), 1);
    playSolution(0);
    ASSERT_TRUE(world().levelIsComplete);
    step(world().levelCompleteDelay);
    EXPECT_EQ(app->mode(), "menu");
    // Nothing is stored for a custom level.
    EXPECT_EQ(app->getLevelStatus(0), 0);
    EXPECT_EQ(usageLines("Completed 0 (0 st; "), 1);
}

TEST_F(LevelFlow, TheFinalLevelsFadesEndWithTheLevel) {
    struct Case {
        const char* how;
        bool restart;
    };
    for (const Case& c : {Case{"restarted", true}, Case{"left", false}}) {
        setStories(false);
        startLevel(74);
        // The characters' ascent asks for the closing fade; 2.5 s later it runs.
        game().fadeAllExceptPlayers();
        step(200);
        world().levelCompleteDelay = ModeGame::STARS_END_COUNT + 1;
        step(30);
        ASSERT_LT(game().guiGroup->alpha(), 0.5) << c.how;
        ASSERT_LT(game().background->alpha(), 0.5) << c.how;
        ASSERT_LT(game().alpha(), 1.0) << c.how;

        if (c.restart)
            startLevel(74);
        else
            tap(KEY_ESCAPE);
        EXPECT_FALSE(platform::Tween::isTweening(&game())) << c.how;
        EXPECT_FALSE(platform::Tween::isTweening(game().guiGroup.get())) << c.how;
        EXPECT_FALSE(platform::Tween::isTweening(game().background.get())) << c.how;
        step(60 * 13);
        EXPECT_EQ(game().guiGroup->alpha(), 1.0) << c.how;
        EXPECT_EQ(game().alpha(), 1.0) << c.how;
        app->setMode("menu");
    }
}

TEST_F(LevelFlow, TheFinalLevelsLongCountdownFadesTheScreenIntoTheCredits) {
    setStories(false);
    startLevel(74);
    // As the board sets it when the final level is solved.
    world().levelCompleteDelay = GameWorld::COMPLETE_DELAY_FINAL;
    step(GameWorld::COMPLETE_DELAY_FINAL - ModeGame::STARS_END_COUNT);
    EXPECT_EQ(game().alpha(), 1.0);
    step(60);
    EXPECT_LT(game().alpha(), 0.5);
    EXPECT_EQ(app->mode(), "game");
    step(ModeGame::STARS_END_COUNT - 60);
    EXPECT_EQ(app->mode(), "credits");
    EXPECT_EQ(game().currentLevel, 74);
    EXPECT_FALSE(platform::Tween::isTweening(&game()));
    // The credits roll on their own frame listener, which only leaving them stops.
    app->setMode("menu");
}

TEST_F(LevelFlow, TheFinalLevelsCloudsLeaveItsEdgeSquaresAndVuzeveInSight) {
    setStories(false);
    startLevel(74);
    // Vuzeve waits on the right-edge square (9, 3) until the humans' two blocks hand him the play.
    const std::vector<std::string> moves = solution(74);
    const auto firstOfVuzeve = std::find_if(
        moves.begin(), moves.end(), [](const std::string& m) { return m.starts_with("Vuzeve"); });
    ASSERT_NE(firstOfVuzeve, moves.end());
    for (auto move = moves.begin(); move != firstOfVuzeve; ++move)
        playMove(*move);
    step(60);
    ASSERT_EQ(world().currentPlayer, GameEntityPlayer::VUZEVE);
    ASSERT_EQ(world().players[GameEntityPlayer::VUZEVE]->square(), world().squareAt(9, 3));
    // Points of the faces of squares along the four edges, at their outer sides.
    struct Spot {
        int column, row, dx, dy;
    };
    const Spot spots[] = {{9, 3, 70, 10}, {9, 3, 80, 45}, {9, 3, 84, 80},
                          {0, 3, 4, 45},  {3, 0, 45, 6},  {3, 6, 45, 84}};
    const auto pixelAt = [&](const Spot& s) {
        const auto [x, y] = world().tilePos(s.column, s.row);
        return harness.pixel(x + s.dx, y + s.dy);
    };
    // The white of Vuzeve's body, above his square.
    const auto dogPixels = [&] {
        const auto [x, y] = world().tilePos(9, 3);
        int white = 0;
        for (int dy = 0; dy < 50; ++dy)
            for (int dx = 20; dx < 80; ++dx)
                white += std::min({red(harness.pixel(x + dx, y + dy)),
                                   green(harness.pixel(x + dx, y + dy)),
                                   blue(harness.pixel(x + dx, y + dy))}) > 230;
        return white;
    };
    harness.render();
    std::vector<uint32_t> shown;
    for (const Spot& s : spots) {
        shown.push_back(pixelAt(s));
        // A tile's face: a bright brown, blue or gray, never the cloud's dark violet.
        EXPECT_GT(red(shown.back()) + green(shown.back()) + blue(shown.back()), 300)
            << s.column << "," << s.row << " +" << s.dx << "," << s.dy;
    }
    const int dog = dogPixels();
    EXPECT_GT(dog, 300);

    // Without the covers and their rings, the same pixels: no cloud lay over them.
    world().cloudEffect->setVisible(false);
    world().cloudEffectBottom->setVisible(false);
    harness.render();
    for (std::size_t i = 0; i < std::size(spots); ++i)
        EXPECT_EQ(pixelAt(spots[i]), shown[i]) << i;
    EXPECT_EQ(dogPixels(), dog);
}

// The black cloud's head hovers at the board's top edge and follows the current character: over
// Vud at his start it hides neither him nor the top row's square above him.
TEST_F(LevelFlow, TheBlackCloudsHeadLeavesTheTopRowInSight) {
    setStories(false);
    startLevel(64);
    const GameEntity& vud = *world().players[GameEntityPlayer::VUD];
    ASSERT_NE(world().squareAt(vud.x, 0)->type, SquareType::NOTHING);
    const auto [x, y] = world().tilePos(vud.x, 0);
    CloudEffectBottom& cover = *world().cloudEffectBottom;
    cover.headSpriteX = cover.headSpriteXGoal = x + 45;
    cover.headSpriteVX = 0;
    cover.tick();
    const platform::Rectangle head = cover.cloudHead->getBounds(&harness.root());
    ASSERT_TRUE(head.x < x && head.x + head.width > x + 90 && head.y + head.height > y + 90);
    // The top square's face, and Vud's body on the square below it.
    const std::array<std::array<int, 2>, 5> spots = {{{x + 12, y + 12},
                                                      {x + 78, y + 12},
                                                      {x + 12, y + 80},
                                                      {x + 78, y + 80},
                                                      {x + 45, y + 130}}};
    harness.render();
    std::vector<uint32_t> shown;
    for (const auto [sx, sy] : spots)
        shown.push_back(harness.pixel(sx, sy));
    world().cloudEffect->setVisible(false);
    world().cloudEffectBottom->setVisible(false);
    harness.render();
    for (std::size_t i = 0; i < spots.size(); ++i)
        EXPECT_EQ(harness.pixel(spots[i][0], spots[i][1]), shown[i])
            << spots[i][0] << "," << spots[i][1];
}

// In the final level the head is what the characters face: it stays over the squares in the
// middle of the board, under the characters.
TEST_F(LevelFlow, TheFinalLevelsCloudHeadStaysOverTheBoard) {
    setStories(false);
    startLevel(74);
    step(60);
    CloudEffectBottom& cover = *world().cloudEffectBottom;
    EXPECT_GT(world().getChildIndex(&cover),
              world().getChildIndex(world().boardDrawablesGroup.get()));
    EXPECT_LT(world().getChildIndex(&cover),
              world().getChildIndex(world().entityDrawablesGroup.get()));
    const platform::Rectangle head = cover.cloudHead->getBounds(&harness.root());
    const int cx = static_cast<int>(head.x + head.width / 2);
    const int cy = static_cast<int>(head.y + head.height / 2);
    harness.render();
    const uint32_t shown = harness.pixel(cx, cy);
    cover.setVisible(false);
    harness.render();
    EXPECT_NE(harness.pixel(cx, cy), shown);
}

TEST_F(LevelFlow, ALevelStartedWhileAssetsLoadPlaysOnceTheyAreInEvenWhenOneFails) {
    velm::AssetManager& assets = velm::AssetManager::getInstance();
    assets.prioLoaders = {{"late.png", "assetsDynamic/images/late.png"}};
    assets.prioAssetsLoading = 1;
    assets.prioAssetsTotal = 1;
    setStories(false);
    game().startGameAtLevel(7);
    EXPECT_EQ(app->mode(), "loading");
    // Other screens write the level screen's fields while the loading screen shows.
    game().currentLevel = 2;
    game().onActivate = ModeGame::START_EDITOR;
    step(30);
    EXPECT_EQ(app->mode(), "loading");

    assets.assetFailed("late.png", "unreadable");
    EXPECT_TRUE(logHas("### could not load late.png: unreadable"));
    EXPECT_EQ(app->mode(), "game");
    EXPECT_EQ(game().currentLevel, 7);
    EXPECT_EQ(game().bgLevelNumber->text(), "8");
    EXPECT_EQ(usageLines("Started 8 (0 st)"), 1);
}

}  // namespace

namespace {

TEST_F(LevelFlow, ADamagedHighestLevelIsReplacedByTheLevelPlayed) {
    const struct {
        nlohmann::json stored;
        int after;
    } cases[] = {{3, 5}, {40, 40}, {1e300, 5}, {nlohmann::json(uint64_t(1) << 63), 5}, {"x", 5}};
    for (const auto& c : cases) {
        velm::Settings::getInstance().set("highestLevelReached", c.stored);
        game().saveLevelSettings(5);
        EXPECT_EQ(storedSettings()["highestLevelReached"], c.after) << c.stored;
    }
}

}  // namespace
