/*
 * Checks StateTable's meet, which reports a hash as NEW, as met BEFORE in no fewer moves, or as
 * met SOONER, in which case it keeps the smaller count. Also checks that growing keeps every entry
 * and that clear drops them all.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "solver/core/StateTable.h"

namespace {

using Met = StateTable::Met;

TEST(StateTableTest, KeepsTheFewestMovesEachBoardWasMetIn) {
    struct Step {
        uint64_t hash;
        int moves;
        Met met;
        int kept;
    };
    // Zero is a hash like any other, though it marks empty slots inside.
    const Step steps[] = {
        {7, 12, Met::NEW, 12},
        {7, 12, Met::BEFORE, 12},
        {7, 15, Met::BEFORE, 12},
        {7, 9, Met::SOONER, 9},
        {0, 5, Met::NEW, 5},
        {0, 4, Met::SOONER, 4},
        {7, StateTable::SETTLED, Met::SOONER, 0},
        {7, 1, Met::BEFORE, 0},
    };
    StateTable table;
    // Worked trace: 7 at 12 is NEW, 15 is BEFORE, 9 is SOONER and kept. SETTLED then counts as
    // SOONER and reads back as 0, so even a later 1 is BEFORE.
    for (const Step& step : steps) {
        EXPECT_EQ(table.meet(step.hash, step.moves), step.met) << step.hash << " " << step.moves;
        EXPECT_EQ(table.moves(step.hash), step.kept);
    }
    EXPECT_EQ(table.size(), 2u);
    // A hash that was never met reads back as -1.
    EXPECT_EQ(table.moves(8), -1);
}

TEST(StateTableTest, GrowingKeepsEveryBoardAndItsMoves) {
    StateTable table;
    const std::size_t first = table.bytes();
    // Hashes that share their low bits crowd the same slots.
    constexpr uint64_t COUNT = 200'000;
    // Move counts cycle through 0 to 399, so a count carried to the wrong hash while the table
    // grows shows up in the check below.
    for (uint64_t i = 1; i <= COUNT; ++i)
        ASSERT_EQ(table.meet(i << 20, static_cast<int>(i % 400)), Met::NEW);
    EXPECT_GT(table.bytes(), first);
    EXPECT_EQ(table.size(), COUNT);
    for (uint64_t i = 1; i <= COUNT; ++i)
        ASSERT_EQ(table.moves(i << 20), static_cast<int>(i % 400));
    table.clear();
    EXPECT_EQ(table.size(), 0u);
    EXPECT_EQ(table.moves(1 << 20), -1);
}

}  // namespace
