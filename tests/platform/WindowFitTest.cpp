/*
 * Tests three functions on a 1280 by 800 canvas: fitWindow places and scales the canvas so that it
 * and its frame lie inside the usable area, framedInside checks such a placement, and refitWindow
 * decides whether a shown window must be placed again. Each test runs a table of cases. The first
 * test also feeds every placed result back through framedInside, so the two functions are checked
 * against each other.
 */
#include "platform/WindowFit.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A title bar guessed before the window manager tells, and the frame one such manager draws.
constexpr WindowFrame TITLE_ONLY{40, 0, 0, 0};
// Going by the cases below, this frame is 20 pixels above the canvas, 5 below and 1 on each side:
// "framed, exactly room" needs 1 + 1280 + 1 = 1282 by 20 + 800 + 5 = 825.
constexpr WindowFrame FRAMED{20, 1, 5, 1};

// Compares field by field so that a failure names the wrong coordinate and the case.
void expectRect(const SDL_Rect& got, const SDL_Rect& expected, const char* what) {
    EXPECT_EQ(got.x, expected.x) << what;
    EXPECT_EQ(got.y, expected.y) << what;
    EXPECT_EQ(got.w, expected.w) << what;
    EXPECT_EQ(got.h, expected.h) << what;
}

TEST(WindowFit, FitsTheCanvasAndItsFrameInsideTheUsableArea) {
    const int C = SDL_WINDOWPOS_CENTERED;
    struct Case {
        const char* what;
        std::optional<SDL_Rect> usable;
        WindowFrame frame;
        SDL_Rect expected;
    };
    // Worked example, "short screen": 728 - 40 = 688 pixels of height remain, so the scale is 688
    // / 800 and the width is 1100.8, kept as 1100. It is centred at (1366 - 1100) / 2 = 133, just
    // below the title bar at y 40. Where nothing fits, as in "query failed", "no room at all" and
    // a 2-pixel-wide screen, the result is the full canvas centred by SDL.
    const Case cases[] = {
        {"room to spare", SDL_Rect{0, 0, 1920, 1050}, TITLE_ONLY, {320, 145, 1280, 800}},
        {"exactly room", SDL_Rect{0, 0, 1280, 840}, TITLE_ONLY, {0, 40, 1280, 800}},
        {"short screen", SDL_Rect{0, 0, 1366, 728}, TITLE_ONLY, {133, 40, 1100, 688}},
        {"narrow screen", SDL_Rect{0, 0, 1024, 1000}, TITLE_ONLY, {0, 200, 1024, 640}},
        {"panel on top", SDL_Rect{100, 32, 1366, 736}, TITLE_ONLY, {226, 72, 1113, 696}},
        {"query failed", std::nullopt, TITLE_ONLY, {C, C, 1280, 800}},
        {"no room at all", SDL_Rect{0, 0, 800, 30}, TITLE_ONLY, {C, C, 1280, 800}},
        {"framed, canvas-sized screen", SDL_Rect{0, 0, 1280, 800}, FRAMED, {20, 20, 1240, 775}},
        {"framed, wide short screen", SDL_Rect{0, 0, 1366, 768}, FRAMED, {89, 20, 1188, 743}},
        {"framed, room to spare", SDL_Rect{0, 0, 1600, 1000}, FRAMED, {160, 107, 1280, 800}},
        {"framed, exactly room", SDL_Rect{0, 0, 1282, 825}, FRAMED, {1, 20, 1280, 800}},
        {"framed, panel at the left", SDL_Rect{48, 0, 1232, 800}, FRAMED, {49, 23, 1230, 768}},
        {"no room beside the frame", SDL_Rect{0, 0, 2, 1000}, FRAMED, {C, C, 1280, 800}},
    };
    for (const Case& c : cases) {
        const SDL_Rect got = fitWindow(1280, 800, c.usable, c.frame);
        expectRect(got, c.expected, c.what);
        // The canvas's aspect holds to within a pixel's rounding.
        EXPECT_NEAR(double(got.w) / got.h, 1.6, 0.01) << c.what;
        // A centred fallback has no position to check, and without a usable area there is nothing
        // to check it against.
        if (c.usable && got.x != C) {
            EXPECT_TRUE(framedInside(got, c.frame, *c.usable)) << c.what;
        }
    }
}

TEST(WindowFit, TellsWhetherTheFramedWindowLiesInsideTheUsableArea) {
    const SDL_Rect screen{0, 0, 1280, 800};
    struct Case {
        const char* what;
        SDL_Rect client;
        bool inside;
    };
    // Frame edges here: left is x - 1, right is x + w + 1, top is y - 20, bottom is y + h + 5.
    // "touching every edge" gives exactly 0, 1280, 0 and 800. The last case ends at 60 + 760 + 5 =
    // 825.
    const Case cases[] = {
        {"touching every edge", {1, 20, 1278, 775}, true},
        {"well inside", {100, 100, 640, 400}, true},
        {"frame past the left edge", {0, 20, 1240, 775}, false},
        {"frame past the top edge", {20, 19, 1240, 775}, false},
        {"frame past the right edge", {40, 20, 1240, 775}, false},
        {"frame past the bottom edge", {20, 21, 1240, 775}, false},
        {"placed by its frame's corner", {33, 60, 1216, 760}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(framedInside(c.client, FRAMED, screen), c.inside) << c.what;
    }
}

TEST(WindowFit, RefitsAShownWindowOnlyWhereItsFrameLeavesTheScreenOrItCanGrowBack) {
    struct Case {
        const char* what;
        SDL_Rect client;
        SDL_Rect usable;
        std::optional<NativeWindow::Size> given;
        std::optional<SDL_Rect> expected;
    };
    // A window is placed again when its frame leaves the screen, even without a size the game
    // gave. It also grows back when its size still equals the given size and is smaller than the
    // room allows. A size that differs from the given one, or no given size, counts as the
    // player's choice and is kept while inside.
    const Case cases[] = {
        {"opened with a guessed title bar, bottom off screen",
         {33, 60, 1216, 760},
         {0, 0, 1280, 800},
         NativeWindow::Size{1216, 760},
         SDL_Rect{20, 20, 1240, 775}},
        {"wide short screen, bottom off screen",
         {102, 60, 1164, 728},
         {0, 0, 1366, 768},
         NativeWindow::Size{1164, 728},
         SDL_Rect{89, 20, 1188, 743}},
        {"back from full screen, bottom off screen",
         {102, 60, 1164, 728},
         {0, 0, 1366, 768},
         std::nullopt,
         SDL_Rect{89, 20, 1188, 743}},
        {"canvas size that fits stays",
         {161, 160, 1280, 800},
         {0, 0, 1600, 1000},
         NativeWindow::Size{1280, 800},
         std::nullopt},
        {"placed elsewhere by the manager, still inside",
         {5, 25, 1280, 800},
         {0, 0, 1600, 1000},
         NativeWindow::Size{1280, 800},
         std::nullopt},
        {"smaller than room, the game's size",
         {300, 200, 1000, 625},
         {0, 0, 1600, 1000},
         NativeWindow::Size{1000, 625},
         SDL_Rect{160, 107, 1280, 800}},
        {"smaller than room, the player's size",
         {300, 200, 1000, 625},
         {0, 0, 1600, 1000},
         std::nullopt,
         std::nullopt},
        {"smaller than room, resized from outside since the game sized it",
         {283, 84, 800, 600},
         {0, 0, 1366, 768},
         NativeWindow::Size{1164, 728},
         std::nullopt},
        {"no room for any window",
         {0, 0, 1280, 800},
         {0, 0, 2, 1000},
         NativeWindow::Size{1280, 800},
         std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<SDL_Rect> got =
            refitWindow(1280, 800, c.client, FRAMED, c.usable, c.given);
        // ASSERT stops the case before dereferencing an empty expectation.
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got) expectRect(*got, *c.expected, c.what);
    }
}

}  // namespace
}  // namespace platform
