/*
 * Pins velm::Random to fixed sequences. Each instance keeps its own state and the seed decides
 * every value. getFloat is getInt divided by 2147483647, and a zero seed is swapped for a random
 * one.
 */
#include <gtest/gtest.h>

#include "framework/Random.h"

namespace {

TEST(Random, SeedFourFollowsTheDoublePrecisionSequence) {
    velm::Random r(4);
    // The second value differs from exact integer arithmetic (1704526960).
    EXPECT_EQ(r.getInt(), 119106031);
    EXPECT_EQ(r.getInt(), 1704526964);
    EXPECT_EQ(r.getInt(), 2070906933);
}

TEST(Random, FirstValues) {
    EXPECT_EQ(velm::Random(1).getInt(), 1103527590);
    // 119106031 is the first getInt of seed 4, so getFloat gives that value over 2147483647.
    EXPECT_DOUBLE_EQ(velm::Random(4).getFloat(), 119106031.0 / 2147483647.0);
    EXPECT_NEAR(velm::Random(4).getFloat(), 0.0554630677474025, 1e-15);
}

TEST(Random, NegativeSeedKeepsTheSign) {
    velm::Random r(-7);
    for (int i = 0; i < 20; ++i) {
        const double f = r.getFloat();
        // A negative seed gives values in (-1, 0].
        EXPECT_LE(f, 0.0);
        EXPECT_GT(f, -1.0);
    }
}

TEST(Random, SameSeedSameSequenceAndNoSharedState) {
    velm::Random a(12345);
    velm::Random b(12345);
    velm::Random other(99);
    for (int i = 0; i < 1000; ++i) {
        other.getInt();
        const int va = a.getInt();
        ASSERT_EQ(va, b.getInt());
        ASSERT_GE(va, 0);
        ASSERT_LT(va, velm::Random::MAX_INT);
    }
}

TEST(Random, ZeroSeedIsReplacedByARandomOne) {
    // Two unseeded generators agreeing on three values in a row would be a fixed seed.
    velm::Random a;
    velm::Random b(0);
    EXPECT_FALSE(a.getInt() == b.getInt() && a.getInt() == b.getInt() && a.getInt() == b.getInt());
}

}  // namespace
