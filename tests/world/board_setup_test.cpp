/*
 * Checks how a level record becomes a board: the square kind, colour and starting character that
 * each board letter gives, swapped humans, short and missing rows, crystal and orb entries, the
 * choice of the first current character, editor mode, exit effects, placement by owner, starting
 * poses, clearing, and the reset of play state on a rebuild. Every test builds through buildRows,
 * so each case runs the fixture's full setup path. Table-driven tests rebuild the board once per
 * case, reusing the same world singleton.
 */
#include "WorldTestSupport.h"
#include "effects/ExitParticleEffect.h"
#include "world/Tick.h"
#include "world/UndoMgr.h"

namespace world_test {
namespace {

using T = SquareType;

class BoardSetup : public WorldTest {};

TEST_F(BoardSetup, EveryRowLetterGivesItsKindColourAndStart) {
    struct Case {
        char letter;
        T kind;
        int color;
        int start;  // the character starting there, or -1
    };
    // Each case puts one letter on an otherwise empty board. For example, 'p' is a colour-0 tile
    // where character 0 starts, 'q' is a colour-0 exit where character 0 starts, and both '.' and
    // 'z' leave a hole.
    const Case cases[] = {
        {'p', T::TILE, 0, 0},         {'1', T::TILE, 0, -1},       {'e', T::EXIT, 0, -1},
        {'w', T::BLACK_CLOUD, 0, -1}, {'q', T::EXIT, 0, 0},        {'P', T::TILE, 1, 1},
        {'2', T::TILE, 1, -1},        {'E', T::EXIT, 1, -1},       {'W', T::BLACK_CLOUD, 1, -1},
        {'t', T::TILE, 2, 2},         {'u', T::EXIT, 2, 2},        {'+', T::TILE, 2, -1},
        {'#', T::TILE, 3, -1},        {'x', T::EXIT, 2, -1},       {'X', T::EXIT, 3, -1},
        {'c', T::WHITE_CLOUD, 2, -1}, {'B', T::LIGHT_BOMB, 2, -1}, {'C', T::BLACK_CLOUD, 2, -1},
        {'o', T::EXCLUSIVE, 2, -1},   {'.', T::NOTHING, -1, -1},   {'z', T::NOTHING, -1, -1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = emptyRows();
        // Rows are indexed by row first and then by column, so this is column 4 of row 3, matching
        // at(4, 3).
        rows[3][4] = c.letter;
        buildRows(rows);
        const Square& square = at(4, 3);
        EXPECT_EQ(square.type, c.kind) << c.letter;
        EXPECT_EQ(square.color, c.color) << c.letter;
        for (int color = 0; color < 3; ++color) {
            const GameEntityPlayer& character = player(color);
            // Only the character whose start is on this square is active; a letter with start -1
            // leaves all three inactive.
            EXPECT_EQ(character.active, color == c.start) << c.letter << " character " << color;
            if (color == c.start) {
                EXPECT_EQ(character.x, 4);
                EXPECT_EQ(character.y, 3);
            }
        }
        const bool cloud = c.kind == T::BLACK_CLOUD;
        // Only a black cloud adds to bcTiles, and numberOfTiles counts the one square only when it
        // is breakable.
        EXPECT_EQ(world.bcTiles, cloud ? 1 : 0) << c.letter;
        EXPECT_EQ(world.numberOfTiles, square.isBreakableTile() ? 1 : 0) << c.letter;
    }
}

TEST_F(BoardSetup, SwappedHumansExchangeColoursAndStarts) {
    // With swapHumans, colours 0 and 1 trade places on tiles and exits, and so do the starts:
    // character 1 takes column 0, where 'p' stands.
    buildRows({"pP1E2e....", "", "", "", "", "", ""}, {{"swapHumans", true}});
    EXPECT_EQ(at(0, 0).color, 1);
    EXPECT_EQ(at(1, 0).color, 0);
    EXPECT_EQ(at(2, 0).color, 1);
    EXPECT_EQ(at(3, 0).color, 0);
    EXPECT_EQ(at(4, 0).color, 0);
    EXPECT_EQ(at(5, 0).color, 1);
    EXPECT_EQ(player(1).x, 0);
    EXPECT_EQ(player(0).x, 1);
    EXPECT_TRUE(player(0).active && player(1).active);
}

TEST_F(BoardSetup, ShortAndMissingRowsAreHolesAndTheLaterStartWins) {
    // Row 0 has seven tiles and then holes in columns 7 to 9. Row 1 starts character 2 twice and
    // column 3 wins. The total is 7 + 2 = 9 tiles, and every row not given is all holes.
    buildRows({"1111111", "t..t"});
    EXPECT_EQ(at(6, 0).type, T::TILE);
    for (int column = 7; column < 10; ++column)
        EXPECT_EQ(at(column, 0).type, T::NOTHING);
    EXPECT_EQ(at(0, 1).color, 2);
    EXPECT_EQ(at(3, 1).color, 2);
    EXPECT_EQ(player(2).x, 3);
    for (int column = 0; column < 10; ++column)
        EXPECT_EQ(at(column, 6).type, T::NOTHING);
    EXPECT_EQ(world.numberOfTiles, 9);
}

TEST_F(BoardSetup, CrystalEntriesGiveBlocksWithTheirBombAndKind) {
    struct Case {
        nlohmann::json entry;
        bool bomb;
        int color;
    };
    // An entry reads x, y, bomb, colour. Without a colour the block is colour 2, a null colour
    // gives 0, and a bomb of 0 counts as false.
    const Case cases[] = {
        {{3, 0, false, 1}, false, 1},     {{3, 0}, false, 2},       {{3, 0, true}, true, 2},
        {{3, 0, true, nullptr}, true, 0}, {{3, 0, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        buildRows(emptyRows(), {{"crystals", nlohmann::json::array({c.entry})}});
        ASSERT_EQ(world.players.size(), 4u) << c.entry.dump();
        const GameEntityCrystal& crystal = block(0);
        EXPECT_EQ(crystal.hasLightBomb, c.bomb) << c.entry.dump();
        EXPECT_EQ(crystal.color, c.color) << c.entry.dump();
        EXPECT_EQ(crystal.x, 3);
        EXPECT_EQ(crystal.y, 0);
        EXPECT_TRUE(crystal.active);
        EXPECT_TRUE(crystal.isPushable);
    }
}

TEST_F(BoardSetup, OrbsAndBlocksOffTheBoardAreLeftOutWithALogLine) {
    const int mark = logMark();
    // The board expects five "### " lines for this record, covering the orbs and the block placed
    // off the board, cantSelectChar 5 and special 11. The orb at (1, 2) is still placed, and the
    // block at (2, 2) is the only one kept.
    buildRows(emptyRows(), {{"powerPellets", {{1, 2}, {12, 0}, "x"}},
                            {"crystals", {{0, 7}, {2, 2}}},
                            {"cantSelectChar", 5},
                            {"special", 11}});
    EXPECT_TRUE(at(1, 2).pellet);
    EXPECT_EQ(world.players.size(), 4u);
    EXPECT_EQ(world.getSpecial(), 0);
    int errors = 0;
    for (const std::string& line : logSince(mark))
        errors += line.rfind("### ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(errors, 5);
}

TEST_F(BoardSetup, FinalLevelAndUnselectableCharactersChooseTheFirstCurrent) {
    // The first current character is the lowest-numbered one that is active and selectable.
    // cantSelectChar 0 moves it to character 1, a board without 'p' and with cantSelectChar 1
    // moves it to character 2, and a finalLevel board with only 't' leaves none (-1).
    buildRows({"pPt.......", "", "", "", "", "", ""}, {{"finalLevel", false}});
    EXPECT_FALSE(player(2).selectable);
    EXPECT_TRUE(world.blackCloudFinalLevel);
    EXPECT_EQ(world.currentPlayer, 0);

    buildRows({"pPt.......", "", "", "", "", "", ""}, {{"cantSelectChar", 0}});
    EXPECT_EQ(world.currentPlayer, 1);

    buildRows({".Pt.......", "", "", "", "", "", ""}, {{"cantSelectChar", 1}});
    EXPECT_EQ(world.currentPlayer, 2);

    buildRows({"..t.......", "", "", "", "", "", ""}, {{"finalLevel", true}});
    EXPECT_EQ(world.currentPlayer, -1);
}

TEST_F(BoardSetup, TheEditorTurnsTheStoryFlagsOffAndDrawsTheGrid) {
    const LevelRecord story = {{"showBlackCloud", true}, {"finalLevel", true}};
    buildRows({"e.E.x.X...", "", "", "", "", "", ""}, story);
    EXPECT_TRUE(world.showBlackCloud && world.blackCloudFinalLevel && world.blackCloudAnim);
    // Outside the editor, the board group holds no drawing commands at all.
    EXPECT_TRUE(world.boardDrawablesGroup->graphics().commands().empty());

    services->editor = true;
    buildRows({"e.E.x.X...", "", "", "", "", "", ""}, story);
    EXPECT_FALSE(world.showBlackCloud || world.blackCloudFinalLevel || world.blackCloudAnim);
    EXPECT_FALSE(world.doAnimations);
    // Eleven lines down and eight across.
    EXPECT_EQ(world.boardDrawablesGroup->graphics().commands().size(), 19u);
    // In the editor, every exit effect of every character is switched off.
    for (const auto& effects : world.playerExitParticleSystems)
        for (const auto& effect : effects)
            EXPECT_FALSE(effect->enabled());
}

TEST_F(BoardSetup, ExitEffectsBelongToTheirCharacterAndGrayExitsShine) {
    // The three colour-0 exits give character 0 three effects, 'E' gives character 1 one, and 'x'
    // gives character 2 one. The gray 'X' adds a sixth child to the group without belonging to any
    // character.
    buildRows({"e.E.x.X.ee", "", "", "", "", "", ""});
    EXPECT_EQ(world.playerExitParticleSystems[0].size(), 3u);
    EXPECT_EQ(world.playerExitParticleSystems[1].size(), 1u);
    EXPECT_EQ(world.playerExitParticleSystems[2].size(), 1u);
    EXPECT_EQ(world.exitEffectGroup->numChildren(), 6);
}

TEST_F(BoardSetup, TheOwnerDecidesWhereTheBoardStands) {
    // With an owner, tiles are 90 apart: (1137 - 327) / 9 = 90 across and (660 - 120) / 6 = 90
    // down. Without one, the whole board and the warning field shift 140 left and 50 down.
    EXPECT_EQ(world.tilePos(0, 0), (std::array<int, 2>{327, 120}));
    EXPECT_EQ(world.tilePos(9, 6), (std::array<int, 2>{1137, 660}));
    EXPECT_DOUBLE_EQ(world.WARNING_FIELD_X, 420);
    world.setOwner(nullptr);
    EXPECT_EQ(world.tilePos(0, 0), (std::array<int, 2>{187, 170}));
    EXPECT_EQ(world.tilePos(9, 6), (std::array<int, 2>{997, 710}));
    EXPECT_DOUBLE_EQ(world.WARNING_FIELD_X, 280);
}

TEST_F(BoardSetup, TheHumansFaceEachOtherAtTheStart) {
    // On the same row, with 'p' to the left of 'P', the poses are frames 1 and 3; in the same
    // column, with 'p' above 'P', they are frames 2 and 0.
    buildRows({"", "", "..p...P...", "", "", "", ""});
    EXPECT_EQ(player(0).getFrame(), 1);
    EXPECT_EQ(player(1).getFrame(), 3);
    buildRows({"", "..p", "", "..P", "", "", ""});
    EXPECT_EQ(player(0).getFrame(), 2);
    EXPECT_EQ(player(1).getFrame(), 0);
    // The next idle step shows each one's own standing pose.
    steps(1);
    EXPECT_GE(player(0).getFrame(), 16);
}

TEST_F(BoardSetup, ClearingLeavesAnEmptyUntestedBoard) {
    buildRows({"pPt1111111", "", "", "", "", "", ""});
    // Only the three characters remain, all inactive, and the tested flag and its label go back to
    // untested.
    world.clear();
    for (int row = 0; row < 7; ++row)
        for (int column = 0; column < 10; ++column)
            EXPECT_EQ(at(column, row).type, T::NOTHING);
    ASSERT_EQ(world.players.size(), 3u);
    for (const auto& entity : world.players)
        EXPECT_FALSE(entity->active);
    EXPECT_EQ(world.currentPlayer, -1);
    EXPECT_FALSE(world.tested);
    EXPECT_EQ(world.getSpecial(), 0);
    EXPECT_EQ(world.tfTested->text(), "*UNTESTED*");
}

TEST_F(BoardSetup, ASetUpResetsThePlayStateAndTheTickList) {
    buildRows({"p1111", "", "", "", "", "", ""});
    // A walk leaves the vacated tile crumbling and subscribed to the tick list; rebuilding must
    // empty that list and the undo actions.
    walk(1, 0);
    EXPECT_FALSE(Tick::getInstance().subscribers().empty());
    world.undos = 4;
    world.timesStoodOnSameTile = 3;
    buildRows({"p1111", "", "", "", "", "", ""});
    EXPECT_TRUE(Tick::getInstance().subscribers().empty());
    EXPECT_TRUE(UndoMgr::getInstance().actions.empty());
    EXPECT_EQ(world.undos, 0);
    EXPECT_EQ(world.timesStoodOnSameTile, 0);
    EXPECT_EQ(world.playTime, 0);
    EXPECT_EQ(world.numberOfTiles, 5);
    EXPECT_FALSE(world.levelIsComplete);
}

TEST_F(BoardSetup, ReplacingASquareFinalizesTheOldOne) {
    buildRows({"p1111", "", "", "", "", "", ""});
    walk(1, 0);
    Square* old = &at(0, 0);
    ASSERT_TRUE(old->isCrumbling);
    // The shared pointer keeps the replaced square alive, so its state can be checked after
    // placeNumberTile swaps a new square into board[0][0]. The old square must end as a hole, stop
    // crumbling and leave the tick list.
    const auto keep = world.board[0][0];
    world.placeNumberTile(0, 0, 12, 0, 2, false);
    EXPECT_EQ(keep->type, T::NOTHING);
    EXPECT_FALSE(keep->isCrumbling);
    const auto& list = Tick::getInstance().subscribers();
    EXPECT_EQ(std::find(list.begin(), list.end(), old), list.end());
    EXPECT_EQ(at(0, 0).number, 12);
}

}  // namespace
}  // namespace world_test
