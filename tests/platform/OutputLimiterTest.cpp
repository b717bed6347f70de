#include "platform/OutputLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using platform::OutputLimiter;

constexpr int RATE = 44100;
const double PI = std::acos(-1.0);

// Stereo frames of a tone whose amplitude follows `level` (by frame).
std::vector<float> tone(std::size_t frames, const std::function<double(std::size_t)>& level) {
    std::vector<float> out;
    for (std::size_t f = 0; f < frames; ++f) {
        const double s = level(f) * std::sin(2 * PI * 440.0 * double(f) / RATE);
        out.push_back(static_cast<float>(s));
        out.push_back(static_cast<float>(-0.9 * s));
    }
    return out;
}

std::vector<float> limited(std::vector<float> samples, std::size_t buffer = 2048) {
    OutputLimiter limiter(RATE, 2);
    for (std::size_t at = 0; at < samples.size(); at += 2 * buffer)
        limiter.process(samples.data() + at, std::min(buffer, (samples.size() - at) / 2));
    return samples;
}

double peakOf(const std::vector<float>& s, std::size_t from, std::size_t to) {
    double peak = 0;
    for (std::size_t i = 2 * from; i < 2 * to && i < s.size(); ++i)
        peak = std::max(peak, double(std::fabs(s[i])));
    return peak;
}

// Below the threshold the mix leaves exactly as it came, however it was cut into buffers.
TEST(OutputLimiter, WhatStaysUnderTheThresholdPassesBitForBit) {
    struct Case {
        std::string name;
        std::vector<float> in;
    };
    const std::vector<Case> cases{
        {"silence", std::vector<float>(2 * RATE, 0.0F)},
        {"quiet tone", tone(RATE, [](std::size_t) { return 0.1; })},
        {"just under the threshold", tone(RATE, [](std::size_t) { return 0.7; })},
        {"a tiny number", std::vector<float>(2 * 1000, 1e-30F)},
    };
    for (const Case& c : cases) {
        for (std::size_t buffer : {1UL, 2048UL}) {
            const std::vector<float> out = limited(c.in, buffer);
            EXPECT_EQ(out, c.in) << c.name << ", buffers of " << buffer;
        }
    }
}

// Loud bursts over a steady tone: nothing at or over the ceiling, the tone under them back
// untouched once the release is done, and no step in the output larger than the input makes.
TEST(OutputLimiter, BurstsOverFullScaleAreHeldUnderItAndTheMixComesBack) {
    struct Case {
        std::string name;
        double burst;             // the burst's amplitude over the tone
        std::size_t burstFrames;  // from frame RATE / 2
    };
    const std::vector<Case> cases{
        {"two crumbles in phase", 1.2, RATE / 5},
        {"a pile of them", 8.0, RATE / 2},
        {"one sample", 3.0, 1},
        {"just over the threshold", 0.78, RATE / 10},
    };
    const std::size_t frames = 6 * RATE;
    const std::size_t start = RATE / 2;
    for (const Case& c : cases) {
        const auto level = [&](std::size_t f) {
            return 0.3 + (f >= start && f < start + c.burstFrames ? c.burst : 0.0);
        };
        const std::vector<float> in = tone(frames, level);
        const std::vector<float> out = limited(in);
        EXPECT_LE(peakOf(out, 0, frames), OutputLimiter::CEILING) << c.name;
        // Before the burst: untouched.
        EXPECT_TRUE(std::equal(in.begin(), in.begin() + 2 * start, out.begin())) << c.name;
        // Four seconds after it ends (ten release times): untouched again.
        const std::size_t back = start + c.burstFrames + 4 * RATE;
        EXPECT_TRUE(std::equal(in.begin() + 2 * back, in.end(), out.begin() + 2 * back)) << c.name;
        // Recovering: a tenth of a second after the burst the tone is lowered, and by less
        // than just after it.
        const std::size_t end = start + c.burstFrames;
        const double early = peakOf(out, end + RATE / 100, end + RATE / 50);
        const double later = peakOf(out, end + RATE / 2, end + RATE / 2 + RATE / 100);
        EXPECT_LE(early, later + 1e-6) << c.name;
        double worstIn = 0, worstOut = 0;
        for (std::size_t i = 2; i < out.size(); ++i) {
            worstIn = std::max(worstIn, double(std::fabs(in[i] - in[i - 2])));
            worstOut = std::max(worstOut, double(std::fabs(out[i] - out[i - 2])));
        }
        EXPECT_LE(worstOut, worstIn + 1e-3) << c.name;
    }
}

TEST(OutputLimiter, TheGainFallsAtOnceAndComesBackOverTheRelease) {
    OutputLimiter limiter(RATE, 1);
    std::vector<float> one{4.0F};
    limiter.process(one.data(), 1);
    EXPECT_LE(one[0], OutputLimiter::CEILING);
    EXPECT_GT(one[0], OutputLimiter::THRESHOLD);
    const double held = limiter.gain();
    std::vector<float> quiet(static_cast<std::size_t>(OutputLimiter::RELEASE_SECONDS * RATE), 0.5F);
    limiter.process(quiet.data(), quiet.size());
    // One release time brings the gain back about two thirds of the way.
    EXPECT_NEAR((limiter.gain() - held) / (1 - held), 1 - std::exp(-1.0), 1e-3);
    std::vector<float> more(static_cast<std::size_t>(10 * OutputLimiter::RELEASE_SECONDS * RATE),
                            0.5F);
    limiter.process(more.data(), more.size());
    EXPECT_EQ(limiter.gain(), 1.0);
    EXPECT_EQ(more.back(), 0.5F);
}

}  // namespace
