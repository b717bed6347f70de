#pragma once

#include <cstddef>
#include <vector>

// One channel of samples at dsp::SAMPLE_RATE, nominally within [-1, 1].
using Mono = std::vector<float>;

// Two channels of equal length.
struct Stereo {
    Mono left;
    Mono right;

    std::size_t size() const { return left.size(); }
    void resize(std::size_t n) {
        left.resize(n, 0.0f);
        right.resize(n, 0.0f);
    }
    // Grows to hold index `n - 1` at least.
    void reserveTo(std::size_t n) {
        if (n > size()) resize(n);
    }
    // Adds a sample with equal-power panning.
    void add(std::size_t i, double value, double pan);
    void mixIn(const Stereo& other, double gain);
};

Mono toMono(const Stereo& s);
double peakOf(const Mono& m);
double peakOf(const Stereo& s);
void scale(Mono& m, double gain);
void scale(Stereo& s, double gain);
