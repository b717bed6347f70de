#pragma once

#include <cstdint>

// The board's source of uniform random numbers (idle animations, cloud timings, break sounds).
// Seedable, so that a test or a benchmark sees the same board every run.
class WorldRandom {
  public:
    WorldRandom() = delete;

    // Uniform in [0, 1).
    static double next();
    static void seed(std::uint32_t value);
};
