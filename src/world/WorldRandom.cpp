#include "world/WorldRandom.h"

#include <random>

namespace {
std::mt19937_64& engine() {
    static std::mt19937_64 generator(std::random_device{}());
    return generator;
}
}  // namespace

double WorldRandom::next() {
    // The top 53 bits of one draw, scaled into [0, 1).
    constexpr double SCALE = 1.0 / 9007199254740992.0;
    return static_cast<double>(engine()() >> 11) * SCALE;
}

void WorldRandom::seed(std::uint32_t value) {
    engine().seed(value);
}
