#include "platform/WindowFit.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(WindowFit, FitsTheCanvasInsideTheUsableArea) {
    const int C = SDL_WINDOWPOS_CENTERED;
    struct Case {
        const char* what;
        std::optional<SDL_Rect> usable;
        SDL_Rect expected;
    };
    const Case cases[] = {
        {"room to spare", SDL_Rect{0, 0, 1920, 1050}, {320, 145, 1280, 800}},
        {"exactly room", SDL_Rect{0, 0, 1280, 840}, {0, 40, 1280, 800}},
        {"short screen", SDL_Rect{0, 0, 1366, 728}, {133, 40, 1100, 688}},
        {"narrow screen", SDL_Rect{0, 0, 1024, 1000}, {0, 200, 1024, 640}},
        {"panel on top", SDL_Rect{100, 32, 1366, 736}, {226, 72, 1113, 696}},
        {"query failed", std::nullopt, {C, C, 1280, 800}},
        {"no room at all", SDL_Rect{0, 0, 800, 30}, {C, C, 1280, 800}},
    };
    for (const Case& c : cases) {
        const SDL_Rect got = fitWindow(1280, 800, c.usable, 40);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
        EXPECT_EQ(got.w, c.expected.w) << c.what;
        EXPECT_EQ(got.h, c.expected.h) << c.what;
        // The canvas's aspect holds to within a pixel's rounding.
        EXPECT_NEAR(double(got.w) / got.h, 1.6, 0.01) << c.what;
    }
}

}  // namespace
}  // namespace platform
