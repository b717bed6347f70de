/*
 * Checks that the shared row runner, reached through its single instance, calls the given function
 * exactly once for each band index from 0 up to the count, zero bands included, before run
 * returns.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "platform/ParallelRows.h"

namespace {

TEST(ParallelRows, RunsEveryBandOnceAndReturnsWhenAllAreDone) {
    platform::ParallelRows& rows = platform::ParallelRows::instance();
    EXPECT_GE(rows.threads(), 1);
    for (const int bands : {0, 1, 2, 7, 64}) {
        for (int round = 0; round < 50; ++round) {
            // The counters are atomic because the bands may be counted from different threads;
            // after run, each must read exactly 1.
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(bands));
            rows.run(bands, [&](int band) { ++runs[static_cast<std::size_t>(band)]; });
            for (int band = 0; band < bands; ++band)
                ASSERT_EQ(runs[static_cast<std::size_t>(band)], 1) << bands << " bands";
        }
    }
}

}  // namespace
