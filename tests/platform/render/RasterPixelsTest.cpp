// The four-at-a-time pixel arithmetic gives what the one-pixel helpers give.
#include <gtest/gtest.h>

#include <vector>

#include "platform/RasterPixels.h"

using namespace platform::raster;

namespace {

TEST(RasterPixels, ScalingARowRoundsEveryChannelAsOnePixelAtATime) {
    // Every channel value in every lane, and a length that leaves a tail of three.
    std::vector<uint32_t> row(259);
    // Pixel i holds i, i + 85, i + 170 and 255 - i, each modulo 256, so over the first 256 pixels
    // each channel takes every value.
    for (uint32_t i = 0; i < row.size(); ++i)
        row[i] =
            (i % 256) << 24 | ((i + 85) % 256) << 16 | ((i + 170) % 256) << 8 | (255 - i % 256);
    // Each factor from 0 to 255 is applied to a fresh copy of the row, and every pixel, the tail
    // of three included, must equal what scale255 gives for it alone.
    for (uint32_t k = 0; k <= 255; ++k) {
        std::vector<uint32_t> scaled = row;
        scaleRow(scaled.data(), int(scaled.size()), k);
        for (size_t i = 0; i < row.size(); ++i)
            ASSERT_EQ(scaled[i], scale255(row[i], k)) << "k " << k << ", pixel " << i;
    }
}

TEST(RasterPixels, MixingTwoRowsTruncatesEveryChannelAsOnePixelAtATime) {
    std::vector<uint32_t> top(259), bottom(259), mixed(259);
    for (uint32_t i = 0; i < top.size(); ++i) {
        // The two rows step their channels at different rates, so the top and bottom values paired
        // in each lane vary along the row.
        top[i] = (i % 256) << 24 | ((i * 3) % 256) << 16 | ((i + 170) % 256) << 8 | (255 - i % 256);
        bottom[i] =
            ((i * 7) % 256) << 24 | (255 - i % 256) << 16 | (i % 256) << 8 | ((i * 5) % 256);
    }
    // For every weight fy from 0 to 255, mixRows writes into mixed, and each pixel must match lerp
    // of the same pair.
    for (uint32_t fy = 0; fy <= 255; ++fy) {
        mixRows(top.data(), bottom.data(), fy, int(top.size()), mixed.data());
        for (size_t i = 0; i < top.size(); ++i)
            ASSERT_EQ(mixed[i], lerp(top[i], bottom[i], fy)) << "fy " << fy << ", pixel " << i;
    }
}

}  // namespace
