#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "levels/LevelsWF2.h"
#include "levels/SolutionFiles.h"
#include "solver/MoveList.h"
#include "support/LevelsWithoutSolution.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/HeadlessDriver.h"
#include "world/Square.h"
#include "world/TooltipEvents.h"

namespace {

// Every committed solution, played through the game's own board and input mapper, solves its
// level with three sparks.
TEST(SolutionReplay, EveryCommittedSolutionEarnsThreeSparks) {
    const LevelsWF2 levels;
    const SolutionFiles files(std::string(WF_SOURCE_DIR) + "/src/levels/solutions");
    HeadlessDriver board;
    std::vector<int> missing;
    for (int i = 0; i < levels.numberOfLevels(); ++i) {
        const std::optional<std::string> text = files.read(i);
        if (!text) {
            missing.push_back(i);
            continue;
        }
        const MoveListParse parsed = parseMoveList(*text);
        ASSERT_TRUE(parsed.ok()) << "level " << i << ": " << parsed.error;
        board.build(*levels.level(i));
        for (const BoardMove& move : parsed.moves) {
            std::string error;
            ASSERT_TRUE(board.play(move, &error)) << "level " << i << ": " << error;
        }
        const BoardOutcome outcome = board.outcome();
        EXPECT_TRUE(outcome.solved) << "level " << i << " is not solved";
        EXPECT_EQ(outcome.sparks, 3)
            << "level " << i << " ends with " << outcome.tilesLeft << " tiles left";
    }
    EXPECT_EQ(missing, LEVELS_WITHOUT_SOLUTION);
}

bool anySquareOf(const BoardState& state, SquareType type) {
    for (const BoardState::SquareState& square : state.squares())
        if (square.type == type) return true;
    return false;
}

// The final level is only won through its scripted sequence: the humans fill the two target
// squares (one with the light bomb), which hands the board to Vuzeve alone; his walk to the
// centre fades him out and the light clears every cloud; then the humans walk home.
TEST(SolutionReplay, TheFinalLevelsSolutionPlaysItsWholeSequence) {
    const LevelsWF2 levels;
    const SolutionFiles files(std::string(WF_SOURCE_DIR) + "/src/levels/solutions");
    int finalLevel = -1;
    for (int i = 0; i < levels.numberOfLevels(); ++i)
        if (levels.level(i)->contains("finalLevel")) finalLevel = i;
    ASSERT_GE(finalLevel, 0);
    HeadlessDriver board;
    board.build(*levels.level(finalLevel));
    ASSERT_FALSE(board.selectable(GameEntityPlayer::VUZEVE));

    bool bombPlaced = false;
    bool vuzeveAlone = false;
    for (const BoardMove& move : parseMoveList(files.read(finalLevel).value_or("")).moves) {
        ASSERT_TRUE(board.play(move));
        bombPlaced = bombPlaced || anySquareOf(board.state(), SquareType::LIGHT_BOMB);
        vuzeveAlone = vuzeveAlone || (board.selectable(GameEntityPlayer::VUZEVE) &&
                                      !board.selectable(GameEntityPlayer::VUD) &&
                                      !board.selectable(GameEntityPlayer::VIROVAVE));
    }
    const BoardState end = board.state();
    EXPECT_TRUE(bombPlaced);
    EXPECT_TRUE(vuzeveAlone);
    EXPECT_FALSE(anySquareOf(end, SquareType::LIGHT_BOMB));
    EXPECT_FALSE(anySquareOf(end, SquareType::BLACK_CLOUD));
    EXPECT_FALSE(anySquareOf(end, SquareType::WHITE_CLOUD));
    EXPECT_FALSE(end.entities()[GameEntityPlayer::VUZEVE].active);
    for (const int human : {GameEntityPlayer::VUD, GameEntityPlayer::VIROVAVE}) {
        const BoardState::EntityState& who = end.entities()[static_cast<std::size_t>(human)];
        EXPECT_EQ(end.square(who.x, who.y).type, SquareType::EXIT) << "character " << human;
    }
    EXPECT_TRUE(board.outcome().solved);
}

std::string eventKey(const std::string& name, int column, int row) {
    return name + " " + std::to_string(column) + " " + std::to_string(row);
}

// The square events the board sends to the tooltips, as "name column row", and the orb hand-over.
class RecordedEvents : public TooltipEvents {
  public:
    void eventTouch(int x, int y) override { seen.insert(eventKey("touch", x, y)); }
    void eventBreak(int x, int y) override { seen.insert(eventKey("break", x, y)); }
    void eventBoth(int x, int y) override { seen.insert(eventKey("both", x, y)); }
    void eventOrbTransfer() override { seen.insert("orbtransfer"); }

    std::set<std::string> seen;
};

// A hint that waits for a character on a square, a tile falling, two characters meeting or an orb
// handed over is shown or hidden when the level is played as its solution plays it.
TEST(SolutionReplay, TheHintsSquareEventsHappenOnTheWayToTheSolve) {
    const LevelsWF2 levels;
    const SolutionFiles files(std::string(WF_SOURCE_DIR) + "/src/levels/solutions");
    HeadlessDriver board;
    for (int i = 0; i < levels.numberOfLevels(); ++i) {
        const nlohmann::json tooltips = levels.level(i)->value("tooltips", nlohmann::json());
        if (tooltips.is_null()) continue;
        auto events = std::make_shared<RecordedEvents>();
        TooltipEvents::install(events);
        board.build(*levels.level(i));
        for (const BoardMove& move : parseMoveList(files.read(i).value_or("")).moves)
            board.play(move);
        for (const auto& tooltip : tooltips) {
            for (const char* key : {"showOn", "hideOn"}) {
                const nlohmann::json event = tooltip.value(key, nlohmann::json());
                if (event.is_null() || event[0] == "time") continue;
                const bool handOver = event.size() == 1 && event[0] == "orbtransfer";
                if (!handOver && event.size() < 3) continue;
                const std::string wanted =
                    handOver ? "orbtransfer" : eventKey(event[0], event[1], event[2]);
                EXPECT_TRUE(events->seen.count(wanted)) << "level " << i << " " << event.dump();
            }
        }
    }
    TooltipEvents::install(nullptr);
}

// What a bonus board holds, as far as its hint talks about it.
struct BoardFeatures {
    int special = 0;
    std::set<int> characters;
    bool ice = false;
    bool grayTiles = false;
    bool orbs = false;
    bool blocksInARow = false;
};

BoardFeatures featuresOf(const GameWorld& world) {
    BoardFeatures seen;
    seen.special = world.getSpecial();
    std::set<std::pair<int, int>> blocks;
    for (const auto& entity : world.players) {
        if (!entity->active) continue;
        if (entity->isPlayer) seen.characters.insert(entity->color);
        if (entity->isPushable) blocks.insert({entity->x, entity->y});
    }
    for (const auto& [x, y] : blocks)
        seen.blocksInARow =
            seen.blocksInARow || blocks.count({x + 1, y}) || blocks.count({x, y + 1});
    for (const auto& row : world.board) {
        for (const auto& square : row) {
            seen.ice = seen.ice || square->type == SquareType::WHITE_CLOUD;
            seen.grayTiles =
                seen.grayTiles || (square->type == SquareType::TILE && square->color == 3);
            seen.orbs = seen.orbs || square->pellet;
        }
    }
    return seen;
}

// Each bonus hint names something its board shows: Vud on ice, Vud's far jump, blocks to push
// in a row, gray tiles to colour (by whoever leaves them first), the two humans mirrored and
// their two orb powers.
TEST(SolutionReplay, TheBonusHintsTalkAboutWhatTheBoardShows) {
    const LevelsWF2 levels;
    HeadlessDriver board;
    const struct {
        int level;
        BoardFeatures wanted;
    } cases[] = {
        {75, {7, {0}, true, false, false, false}},    {78, {2, {0}, false, false, true, false}},
        {80, {0, {0}, false, false, false, true}},    {83, {1, {0}, false, true, false, false}},
        {84, {1, {0, 1}, false, true, false, false}}, {85, {3, {0, 1}, false, false, false, false}},
        {92, {3, {0, 1}, false, false, true, false}},
    };
    for (const auto& c : cases) {
        board.build(*levels.level(c.level));
        const BoardFeatures seen = featuresOf(board.world());
        EXPECT_EQ(seen.special, c.wanted.special) << "level " << c.level;
        EXPECT_EQ(seen.characters, c.wanted.characters) << "level " << c.level;
        EXPECT_TRUE(seen.ice || !c.wanted.ice) << "level " << c.level << " has no ice";
        EXPECT_TRUE(seen.grayTiles || !c.wanted.grayTiles) << "level " << c.level << " has no gray";
        EXPECT_TRUE(seen.orbs || !c.wanted.orbs) << "level " << c.level << " has no orb";
        EXPECT_TRUE(seen.blocksInARow || !c.wanted.blocksInARow)
            << "level " << c.level << " has no row of blocks";
    }
}

}  // namespace
