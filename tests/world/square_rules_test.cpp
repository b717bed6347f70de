/*
 * Exercises single board squares built from letter rows: who may enter, who counts as standing,
 * who receives an orb, when an arriving character is stuck, how arrivals are reported to the
 * services, how a square writes and reads its letters, and what a popping cloud or a finalized
 * square counts as. Each test builds a fresh board through buildRows and then calls one Square
 * from at(column, row) directly instead of playing moves. Every case is therefore independent of
 * the others.
 */
#include "WorldTestSupport.h"
#include "world/Tick.h"

namespace world_test {
namespace {

using T = SquareType;

using SquareRules = WorldTest;

// Sets how the square under test is occupied before it is asked: by nobody, by a character already
// placed on it, or by a character announced through entityComing.
enum class Occupant { NONE, STANDING, COMING };

TEST_F(SquareRules, WhoMayEnterDependsOnKindModeOccupantAndCrumbling) {
    struct Case {
        char letter;
        int mode;
        Occupant occupant;
        bool crumbling;
        // vud and vuzeve hold the expected playerCanEnter answers for character 0 and character 2
        // respectively.
        bool vud;
        bool vuzeve;
    };
    // Read as rules: '1', '2', 'x', 'B' and '#' admit both characters even when occupied, unless
    // crumbling. 'o' admits them only when empty and in mode 0 among these cases. '.' opens to
    // both only in mode 6, and 'C' admits neither. 'c' admits character 2 in modes 0 and 6, and
    // both characters in mode 7 even when occupied.
    const Case cases[] = {
        {'1', 0, Occupant::NONE, false, true, true},
        {'2', 0, Occupant::STANDING, false, true, true},
        {'x', 0, Occupant::STANDING, false, true, true},
        {'B', 0, Occupant::NONE, false, true, true},
        {'#', 0, Occupant::NONE, false, true, true},
        {'1', 0, Occupant::NONE, true, false, false},
        {'x', 0, Occupant::NONE, true, false, false},
        {'c', 0, Occupant::NONE, true, false, false},
        {'o', 0, Occupant::NONE, false, true, true},
        {'o', 0, Occupant::STANDING, false, false, false},
        {'o', 0, Occupant::COMING, false, false, false},
        {'o', 7, Occupant::STANDING, false, false, false},
        {'.', 0, Occupant::NONE, false, false, false},
        {'.', 6, Occupant::NONE, false, true, true},
        {'.', 6, Occupant::STANDING, false, true, true},
        {'.', 7, Occupant::NONE, false, false, false},
        {'C', 0, Occupant::NONE, false, false, false},
        {'C', 6, Occupant::NONE, false, false, false},
        {'C', 7, Occupant::NONE, false, false, false},
        {'c', 0, Occupant::NONE, false, false, true},
        {'c', 6, Occupant::NONE, false, false, true},
        {'c', 7, Occupant::NONE, false, true, true},
        {'c', 7, Occupant::STANDING, false, true, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> rows = emptyRows();
        rows[2][2] = c.letter;
        // Row 5 is the same in every case, so only the letter at (2, 2) and the mode differ
        // between runs.
        rows[5] = "p1P1t.....";
        buildRows(rows, {{"special", c.mode}});
        Square& square = at(2, 2);
        if (c.occupant == Occupant::STANDING) place(1, 2, 2);
        // entityComing announces the character without placing it, and the 'o' rows expect this to
        // block entry just as standing does.
        if (c.occupant == Occupant::COMING) square.entityComing(player(1));
        // Crumbling is set after building, so it overrides whatever the letter produced.
        square.isCrumbling = c.crumbling;
        EXPECT_EQ(square.playerCanEnter(0), c.vud)
            << c.letter << " mode " << c.mode << " occupant " << static_cast<int>(c.occupant)
            << " crumbling " << c.crumbling;
        EXPECT_EQ(square.playerCanEnter(2), c.vuzeve)
            << c.letter << " mode " << c.mode << " occupant " << static_cast<int>(c.occupant)
            << " crumbling " << c.crumbling;
    }
}

TEST_F(SquareRules, ACharacterWalkingOntoASquareCountsAsStandingOnIt) {
    buildRows({"p1P1t", "", "", "", "", "", ""});
    Square& square = at(1, 0);
    EXPECT_FALSE(square.containsPlayer());
    // An announced character is reported by containsPlayer and containsEntity, yet getPlayers
    // stays empty because nobody was placed there.
    square.entityComing(player(2));
    EXPECT_TRUE(square.containsPlayer());
    EXPECT_TRUE(square.containsPlayer(2));
    EXPECT_FALSE(square.containsPlayer(0));
    EXPECT_EQ(square.containsEntity(), &player(2));
    EXPECT_TRUE(square.getPlayers().empty());
    // A different character arriving leaves the pending one in place. Only the arrival of the same
    // character clears it, and the square then ends empty.
    square.entityArrived(player(0));
    EXPECT_TRUE(square.containsPlayer(2));
    square.entityArrived(player(2));
    EXPECT_FALSE(square.containsPlayer());
    EXPECT_EQ(square.containsEntity(), nullptr);
    // An inactive character announced as coming is not reported at all.
    player(2).active = false;
    square.entityComing(player(2));
    EXPECT_FALSE(square.containsPlayer());
    EXPECT_EQ(square.containsEntity(), nullptr);
}

TEST_F(SquareRules, OnlyOneOrbLessHumanReceivesVuzevesOrb) {
    buildRows({"p1P1t", "", "", "", "", "", ""});
    Square& square = at(4, 0);
    // The cases run as follows. An empty square has no receiver, and one orb-less character
    // receives. Two orb-less characters give no receiver. Once character 1 holds an orb, character
    // 0 is the only orb-less one again. The row itself already put a third player on column 4, and
    // that player is never the answer in these checks.
    EXPECT_EQ(square.pelletReceiver(), nullptr);
    place(0, 4, 0);
    EXPECT_EQ(square.pelletReceiver(), &player(0));
    place(1, 4, 0);
    EXPECT_EQ(square.pelletReceiver(), nullptr);
    player(1).pellet = true;
    EXPECT_EQ(square.pelletReceiver(), &player(0));
    EXPECT_EQ(square.getPlayers().size(), 3u);
    EXPECT_EQ(square.containsPushable(), nullptr);
}

TEST_F(SquareRules, BlocksAreFoundStandingOrComing) {
    // The crystals field lists (2, 0), so block 0 starts there and is found as both pushable and
    // entity, but not as a player.
    buildRows({"p1111", "", "", "", "", "", ""}, {{"crystals", {{2, 0}}}});
    EXPECT_EQ(at(2, 0).containsPushable(), &block(0));
    EXPECT_EQ(at(2, 0).containsEntity(), &block(0));
    EXPECT_EQ(at(2, 0).getEntities().size(), 1u);
    EXPECT_TRUE(at(2, 0).getPlayers().empty());
    // A block announced as coming to (3, 0) is already found there as the pushable.
    at(3, 0).entityComing(block(0));
    EXPECT_EQ(at(3, 0).containsPushable(), &block(0));
    EXPECT_FALSE(at(3, 0).containsPlayer());
}

TEST_F(SquareRules, ACharacterArrivingWithNowhereToGoIsStuck) {
    struct Case {
        std::vector<std::string> rows;
        bool pellet;
        bool stuck;
    };
    // A character alone in a corner or among holes is stuck. One neighbouring '1', 'c' or 'C'
    // frees it, and so does holding an orb. The row with 'q' in place of 'p' is not reported.
    const Case cases[] = {
        {{"p", "", "", "", "", "", ""}, false, true},
        {{".....", "..p..", "", "", "", "", ""}, false, true},
        {{"..1..", "..p..", "", "", "", "", ""}, false, false},
        {{"..c..", "..p..", "", "", "", "", ""}, false, false},
        {{"..C..", "..p..", "", "", "", "", ""}, false, false},
        {{".....", "..p..", "", "", "", "", ""}, true, false},
        {{".....", "..q..", "", "", "", "", ""}, false, false},
    };
    for (const Case& c : cases) {
        buildRows(c.rows);
        // The recorder is cleared for each case, so the count reflects only this case's arrival.
        services->trophies.clear();
        GameEntityPlayer& vud = player(0);
        vud.pellet = c.pellet;
        // Arriving on the square it already occupies is what runs the stuck check.
        vud.square()->entityArrived(vud);
        EXPECT_EQ(services->count("STUCK_ON_TILE"), c.stuck ? 1 : 0) << c.rows[0] << c.rows[1];
    }
    // A crumbling neighbour counts as a hole.
    buildRows({"..1..", "..p..", "", "", "", "", ""});
    at(2, 0).isCrumbling = true;
    services->trophies.clear();
    at(2, 1).entityArrived(player(0));
    EXPECT_EQ(services->count("STUCK_ON_TILE"), 1);
}

TEST_F(SquareRules, ArrivalsTouchTheSquareAndCountSharedSquares) {
    buildRows({"p1P1t", "", "", "", "", "", ""}, {{"crystals", {{3, 1}}}});
    // Each round places both characters on (1, 0) again and reports one more arrival. The
    // shared-square counter rises by one per round, and the trophy appears only when it reaches
    // five.
    for (int round = 1; round <= 5; ++round) {
        place(0, 1, 0);
        place(1, 1, 0);
        at(1, 0).entityArrived(player(1));
        EXPECT_EQ(world.timesStoodOnSameTile, round);
        EXPECT_EQ(services->count("OFTEN_SAME_TILE"), round >= 5 ? 1 : 0);
    }
    // Each shared arrival is also reported once to the services, with the square's column and row.
    EXPECT_EQ(services->boths.size(), 5u);
    EXPECT_EQ(services->boths.front(), (std::array<int, 2>{1, 0}));
    // touches is cleared so that the block's arrival is seen alone, as one touch of its own
    // square.
    services->touches.clear();
    at(3, 1).entityArrived(block(0));
    EXPECT_EQ(services->touches, (std::vector<std::array<int, 2>>{{3, 1}}));
}

TEST_F(SquareRules, SquaresWriteAndReadTheirLetters) {
    buildRows({"1", "", "", "", "", "", ""});
    Square& square = at(0, 0);
    struct Case {
        T kind;
        int color;
        bool orb;
        std::string letters;
    };
    // Each case writes a kind, colour and orb flag and expects these letters. An orb adds a
    // trailing 'O', so reading it back consumes two characters instead of one.
    const Case cases[] = {
        {T::TILE, 0, false, "R"},        {T::TILE, 1, true, "LO"},
        {T::EXIT, 3, false, "X"},        {T::NOTHING, -1, false, "Z"},
        {T::BLACK_CLOUD, 1, false, "W"}, {T::EXCLUSIVE, 2, true, "oO"},
    };
    for (const Case& c : cases) {
        square.pellet = false;
        square.setFromCode(c.kind, c.color, c.orb);
        EXPECT_EQ(square.serialize(), c.letters);
        square.pellet = false;
        // Reading starts at offset 1 in a string padded on both sides. This shows that only the
        // square's own letters are taken, and the call returns how many it consumed.
        EXPECT_EQ(square.deserialize("x" + c.letters + "p", 1), c.orb ? 2 : 1);
        EXPECT_EQ(square.type, c.kind);
        EXPECT_EQ(square.color, c.color);
        EXPECT_EQ(square.pellet, c.orb);
    }
    // Reading past the end gives a hole; swapped humans read "R" as blue.
    EXPECT_EQ(square.deserialize("R", 5), 1);
    EXPECT_EQ(square.type, T::NOTHING);
    square.deserialize("R", 0, true);
    EXPECT_EQ(square.color, 1);
}

TEST_F(SquareRules, APoppingBlackCloudCountsAsTheTileItBecomes) {
    // At this point only '1' is counted. The first three letters are cloud squares, and '#' at
    // column 4 does not count at any point in this test.
    buildRows({"CwW1#", "", "", "", "", "", ""});
    EXPECT_EQ(world.numberOfTiles, 1);
    for (int column = 0; column < 3; ++column) {
        Square& cloud = at(column, 0);
        EXPECT_FALSE(cloud.countsAsTile());
        cloud.setCloudPopAnim(0.4);
        EXPECT_TRUE(cloud.countsAsTile());
    }
    // A gray cloud becomes a tile that cannot break; a crumbling tile has left the count.
    at(0, 0).color = Constants::COL_GRAY;
    EXPECT_FALSE(at(0, 0).countsAsTile());
    EXPECT_TRUE(at(3, 0).countsAsTile());
    at(3, 0).isCrumbling = true;
    EXPECT_FALSE(at(3, 0).countsAsTile());
    EXPECT_FALSE(at(4, 0).countsAsTile());
}

TEST_F(SquareRules, FinalizingTakesASquareOffTheBoard) {
    buildRows({"p1", "", "", "", "", "", ""});
    // Walking from (0, 0) to (1, 0) leaves the square behind crumbling, and finalize then settles
    // it.
    walk(1, 0);
    Square& left = at(0, 0);
    ASSERT_TRUE(left.isCrumbling);
    left.finalize();
    EXPECT_EQ(left.type, T::NOTHING);
    EXPECT_FALSE(left.isCrumbling || left.isCracked);
    // After finalize the tick broadcaster has no subscribers left at all.
    EXPECT_TRUE(Tick::getInstance().subscribers().empty());
}

}  // namespace
}  // namespace world_test
