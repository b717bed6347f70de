#include "world/WorldRandom.h"

#include <random>

namespace {
std::mt19937& engine() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}
}  // namespace

double WorldRandom::next() {
    return std::uniform_real_distribution<double>(0.0, 1.0)(engine());
}

void WorldRandom::seed(std::uint32_t value) {
    engine().seed(value);
}
