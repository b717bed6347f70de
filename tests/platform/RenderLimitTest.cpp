/*
 * Checks that RenderLimit, built from the maximum texture size an SDL renderer reports, keeps
 * window sizes within it. The table test builds an SDL_RendererInfo by hand, passes it through
 * RenderLimit::of, then checks fit and holds against each other. The second test reads a real
 * software renderer and a null one. Where nothing usable is reported (zero or negative), each side
 * is capped at 16384 in the table, and an empty window is raised to 1x1.
 */
#include "platform/RenderLimit.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Only the two texture limits are set; the rest of the info stays zeroed, so each case depends on
// nothing else a renderer would report.
SDL_RendererInfo reporting(int width, int height) {
    SDL_RendererInfo info{};
    info.max_texture_width = width;
    info.max_texture_height = height;
    return info;
}

TEST(RenderLimit, KeepsEveryWindowSizeWithinWhatTheRendererReports) {
    struct Case {
        const char* what;
        NativeWindow::Size window;
        SDL_RendererInfo info;
        NativeWindow::Size kept;
    };
    const Case cases[] = {
        {"the X maximum on a software GL", {32767, 32767}, reporting(16384, 16384), {16384, 16384}},
        {"a size that happened to survive",
         {30000, 30000},
         reporting(16384, 16384),
         {16384, 16384}},
        {"one pixel over", {16385, 800}, reporting(16384, 16384), {16384, 800}},
        {"exactly the limit", {16384, 16384}, reporting(16384, 16384), {16384, 16384}},
        {"the canvas", {1280, 800}, reporting(16384, 16384), {1280, 800}},
        {"a tall strip", {640, 32767}, reporting(16384, 16384), {640, 16384}},
        {"sides limited apart", {9000, 9000}, reporting(8192, 4096), {8192, 4096}},
        {"a small card", {2560, 1600}, reporting(2048, 2048), {2048, 1600}},
        {"no limit reported", {32767, 32767}, reporting(0, 0), {16384, 16384}},
        {"no limit reported, small", {1280, 800}, reporting(0, 0), {1280, 800}},
        {"a nonsense report", {32767, 1000}, reporting(-1, 16384), {16384, 1000}},
        {"an empty window", {0, 0}, reporting(16384, 16384), {1, 1}},
    };
    for (const Case& c : cases) {
        const RenderLimit limit = RenderLimit::of(c.info);
        const NativeWindow::Size kept = limit.fit(c.window);
        EXPECT_EQ(kept.width, c.kept.width) << c.what;
        EXPECT_EQ(kept.height, c.kept.height) << c.what;
        // holds must be true exactly when fit leaves the size alone: {1280, 800} holds under
        // 16384, while {16385, 800} does not and comes back as {16384, 800}.
        EXPECT_EQ(limit.holds(c.window), kept == c.window) << c.what;
        // Whatever fit returns must itself hold, including the 1x1 it makes of an empty window.
        EXPECT_TRUE(limit.holds(kept)) << c.what;
    }
}

// The renderers the game draws with report limits the window is then kept to; the software one
// reports none, and gets the largest side the canvas may have.
TEST(RenderLimit, ReadsTheLimitOfARealRenderer) {
    // The software renderer draws into a surface, so one is made first; 64x64 is enough because
    // only the renderer's limits are read.
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(frame, nullptr);
    SDL_Renderer* software = SDL_CreateSoftwareRenderer(frame);
    ASSERT_NE(software, nullptr);
    const RenderLimit limit = RenderLimit::of(software);
    EXPECT_EQ(limit.width, RenderLimit::LARGEST_SIDE);
    EXPECT_EQ(limit.height, RenderLimit::LARGEST_SIDE);
    // The renderer is destroyed before the surface it draws into is freed.
    SDL_DestroyRenderer(software);
    SDL_FreeSurface(frame);
    // The cast names the renderer-pointer form of of; a null renderer gets the same LARGEST_SIDE
    // limit as one that reports none.
    const RenderLimit none = RenderLimit::of(static_cast<SDL_Renderer*>(nullptr));
    EXPECT_EQ(none.width, RenderLimit::LARGEST_SIDE);
    EXPECT_EQ(none.height, RenderLimit::LARGEST_SIDE);
}

}  // namespace
}  // namespace platform
