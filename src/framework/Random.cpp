#include "framework/Random.h"

#include <cmath>
#include <random>

namespace velm {

namespace {

int randomSeed() {
    static std::mt19937 source{std::random_device{}()};
    std::uniform_int_distribution<int> draw(0, Random::MAX_INT - 1);
    return draw(source);
}

}  // namespace

Random::Random(int seed) : last(seed != 0 ? seed : randomSeed()) {}

int Random::getInt() {
    // Each operation rounds to double on its own, as the sequence requires.
    double t = static_cast<double>(last) * 1103515245.0;
    t = t + 12345.0;
    const double r = std::fmod(t, static_cast<double>(MAX_INT));
    last = static_cast<int>(r);
    return last;
}

double Random::getFloat() {
    return getInt() / static_cast<double>(MAX_INT);
}

}  // namespace velm
