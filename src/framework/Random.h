#pragma once

namespace velm {

// A small seeded generator for effects that must look the same every time they play. The
// congruential step is computed in double precision, whose rounding is part of the sequence.
class Random {
  public:
    static constexpr int MAX_INT = 2147483647;

    // A seed of 0 (or none) starts from a random seed.
    explicit Random(int seed = 0);

    // In [0, 1) for a non-negative seed.
    double getFloat();
    // In [0, MAX_INT - 1] for a non-negative seed.
    int getInt();

    int last;
};

}  // namespace velm
