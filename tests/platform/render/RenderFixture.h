#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Headless.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace render_test {

// Channels of an ARGB pixel.
inline int alphaOf(uint32_t p) {
    return int(p >> 24);
}
inline int redOf(uint32_t p) {
    return int((p >> 16) & 0xff);
}
inline int greenOf(uint32_t p) {
    return int((p >> 8) & 0xff);
}
inline int blueOf(uint32_t p) {
    return int(p & 0xff);
}

// Each channel within tolerance of the expected pixel.
inline ::testing::AssertionResult nearPixel(uint32_t actual, uint32_t expected, int tol = 3) {
    int d = 0;
    for (int shift : {0, 8, 16, 24})
        d = std::max(d, std::abs(int((actual >> shift) & 0xff) - int((expected >> shift) & 0xff)));
    if (d <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << std::hex << "pixel 0x" << actual << ", expected 0x" << expected;
}

// A picture of one colour, optionally with a differently coloured left column and top row so
// that flips and turns can be seen.
inline platform::BitmapDataPtr solid(int w, int h, uint32_t argb) {
    return std::make_shared<platform::BitmapData>(w, h, true, argb);
}

// A 20 x 20 picture: left half red, right half blue, top-left 5 x 5 corner green.
inline platform::BitmapDataPtr marked() {
    auto d = solid(20, 20, 0xffff0000);
    d->fillRect({10, 0, 10, 20}, 0xff0000ff);
    d->fillRect({0, 0, 5, 5}, 0xff00ff00);
    return d;
}

// A headless stage, emptied before and after each test, drawn on a black background.
class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(h.ok()); }
    platform::Sprite& root() { return h.root(); }
    template <class T>
    std::shared_ptr<T> add(std::shared_ptr<T> node) {
        return root().addChild(node);
    }
    platform::Headless h;
};

}  // namespace render_test
