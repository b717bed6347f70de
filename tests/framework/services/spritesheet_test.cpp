/*
 * These tests check how SpriteSheet cuts tiles out of a picture and how BitmapAnimation picks the
 * frame it shows. The test pictures store each pixel's own coordinates, so a cut tile's first and
 * last pixels show exactly where it was taken from. A tile is read at column times (width plus
 * gutter) and row times (height plus gutter). Areas outside the picture come back opaque white.
 * tile() gives a fresh copy on each call, while sharedTile() gives the same bitmap for the same
 * cell. A sheet with no picture, or an out-of-range frame, writes one log line.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/BitmapAnimation.h"
#include "framework/SpriteSheet.h"
#include "framework/services/assetmanager_log_lines.h"

namespace {

using platform::BitmapData;
using platform::BitmapDataPtr;
using velm::BitmapAnimation;
using velm::SpriteSheet;

// A sheet whose pixel (x, y) is 0xff000000 | x << 8 | y, so every cut shows where it came from.
BitmapDataPtr coordinateSheet(int width, int height) {
    // The fill colour does not matter, because the loop below overwrites every pixel.
    auto sheet = std::make_shared<BitmapData>(width, height, true, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            sheet->setPixel32(x, y, 0xff000000u | uint32_t(x) << 8 | uint32_t(y));
    }
    return sheet;
}

// This gives the expected value of pixel (x, y) from coordinateSheet. y must stay below 256 or it
// would run into x's bits; the largest sheet here is 220 high.
uint32_t coordinate(int x, int y) {
    return 0xff000000u | uint32_t(x) << 8 | uint32_t(y);
}

TEST(SpriteSheet, CutsCellsWithAndWithoutGutter) {
    struct Case {
        int tw, th, gutter, column, row;
        int left, top;
    };
    // Worked case {9, 10, 2, 2, 1}: left is 2 * (9 + 2) = 22 and top is 1 * (10 + 2) = 12. For {5,
    // 4, 3, 3, 2}: 3 * 8 = 24 and 2 * 7 = 14.
    const Case cases[] = {
        {9, 10, 0, 2, 1, 18, 10},
        {9, 10, 2, 2, 1, 22, 12},
        {9, 10, 1, 0, 0, 0, 0},
        {5, 4, 3, 3, 2, 24, 14},
    };
    const auto picture = coordinateSheet(60, 40);
    for (const auto& c : cases) {
        auto sheet = SpriteSheet::newFromImage(picture, c.tw, c.th, c.gutter);
        EXPECT_EQ(sheet.xdist(), c.tw + c.gutter);
        EXPECT_EQ(sheet.ydist(), c.th + c.gutter);
        const BitmapDataPtr cut = sheet.tile(c.column, c.row);
        ASSERT_EQ(cut->width(), c.tw);
        ASSERT_EQ(cut->height(), c.th);
        EXPECT_TRUE(cut->transparent());
        // The gutter is streamed into the failure message so a failing case can be told apart from
        // the others.
        EXPECT_EQ(cut->getPixel32(0, 0), coordinate(c.left, c.top)) << c.gutter;
        EXPECT_EQ(cut->getPixel32(c.tw - 1, c.th - 1),
                  coordinate(c.left + c.tw - 1, c.top + c.th - 1))
            << c.gutter;
    }
}

TEST(SpriteSheet, GameSheetPlacesCellsWhereTheBoardExpects) {
    // 90 x 97 tiles: tile (2, 1) starts at (180, 97), or (184, 99) with a 2-pixel gutter.
    const auto picture = coordinateSheet(300, 220);
    EXPECT_EQ(SpriteSheet::newFromImage(picture, 90, 97).tile(2, 1)->getPixel32(0, 0),
              coordinate(180, 97));
    EXPECT_EQ(SpriteSheet::newFromImage(picture, 90, 97, 2).tile(2, 1)->getPixel32(0, 0),
              coordinate(184, 99));
}

TEST(SpriteSheet, CopiesAlphaAndFillsOutsideWithOpaqueWhite) {
    auto picture = std::make_shared<BitmapData>(10, 10, true, 0x00000000);
    picture->setPixel32(8, 8, 0x80112233);
    auto sheet = SpriteSheet::newFromImage(picture, 4, 4);
    const auto cut = sheet.tile(2, 2);  // covers (8..11, 8..11) of a 10 x 10 picture
    EXPECT_EQ(cut->getPixel32(0, 0), 0x80112233u);
    // Pixels inside the picture are copied unchanged, alpha included, even when they are fully
    // transparent.
    EXPECT_EQ(cut->getPixel32(1, 1), 0x00000000u);
    // Column 2 of the tile maps to picture x = 10, which lies past the 10-pixel width, so it gets
    // the white fill.
    EXPECT_EQ(cut->getPixel32(2, 0), 0xffffffffu);
    EXPECT_EQ(cut->getPixel32(3, 3), 0xffffffffu);
}

TEST(SpriteSheet, EveryTileIsANewCopyButSharedTilesAreCutOnce) {
    auto sheet = SpriteSheet::newFromImage(coordinateSheet(20, 20), 5, 5);
    const auto a = sheet.tile(1, 1);
    // Each tile() call returns a different bitmap. Painting one of them leaves the sheet's picture
    // as it was, which the next check confirms.
    EXPECT_NE(a, sheet.tile(1, 1));
    a->setPixel32(0, 0, 0);
    EXPECT_EQ(sheet.tile(1, 1)->getPixel32(0, 0), coordinate(5, 5));

    // Repeated sharedTile() calls for the same cell return one pointer, and each cell gets its
    // own. Cell (2, 3) of 5 x 5 tiles starts at (10, 15).
    const BitmapDataPtr shared = sheet.sharedTile(1, 1);
    EXPECT_EQ(shared, sheet.sharedTile(1, 1));
    EXPECT_NE(shared, sheet.sharedTile(1, 2));
    EXPECT_NE(shared, sheet.sharedTile(2, 1));
    EXPECT_EQ(sheet.sharedTile(2, 3)->getPixel32(0, 0), coordinate(10, 15));
}

TEST(SpriteSheet, TileBitmapShowsASmoothedCopy) {
    auto sheet = SpriteSheet::newFromImage(coordinateSheet(20, 20), 5, 5, 1);
    const auto bitmap = sheet.tileBitmap(1, 0);
    ASSERT_TRUE(bitmap->bitmapData());
    EXPECT_TRUE(bitmap->smoothing());
    // With a 1-pixel gutter, column 1 starts at x = 1 * (5 + 1) = 6.
    EXPECT_EQ(bitmap->bitmapData()->getPixel32(0, 0), coordinate(6, 0));
}

TEST(SpriteSheet, SheetWithoutPictureLogsAndGivesBlankTiles) {
    LogLines log;
    // With no picture, the tile still has the requested size but stays blank. data stays null, and
    // the log line names the cell that was asked for.
    auto sheet = SpriteSheet::newFromImage(nullptr, 6, 7);
    const auto cut = sheet.tile(1, 2);
    ASSERT_TRUE(cut);
    EXPECT_EQ(cut->width(), 6);
    EXPECT_EQ(cut->height(), 7);
    EXPECT_EQ(cut->getPixel32(3, 3), 0x00000000u);
    EXPECT_EQ(sheet.data, nullptr);
    EXPECT_EQ(log.taken(),
              std::vector<std::string>{"SpriteSheet: no picture to cut tile 1, 2 from"});
}

// Each frame is its own bitmap, so pointer comparison shows which frame is on display.
std::vector<BitmapDataPtr> frames(int n) {
    std::vector<BitmapDataPtr> list;
    for (int i = 0; i < n; ++i)
        list.push_back(std::make_shared<BitmapData>(2, 2));
    return list;
}

TEST(BitmapAnimation, ShowsTheChosenFrame) {
    const auto list = frames(3);
    BitmapAnimation animation(list, "star");
    EXPECT_EQ(animation.name(), "star");
    EXPECT_EQ(animation.numberOfFrames(), 3);
    EXPECT_EQ(animation.getFrame(), 0);
    EXPECT_EQ(animation.bitmapData(), list[0]);
    EXPECT_TRUE(animation.smoothing());
    EXPECT_EQ(animation.setFrame(2), 2);
    EXPECT_EQ(animation.bitmapData(), list[2]);
    EXPECT_EQ(animation.setFrame(1), 1);
    EXPECT_EQ(animation.bitmapData(), list[1]);
}

TEST(BitmapAnimation, FrameOutsideTheListIsLoggedAndChangesNothing) {
    struct Case {
        int frameCount;
        const char* name;
        int index;
        const char* line;
    };
    // Without a name, the log says UNKNOWN. With zero frames, even index 0 is rejected.
    const Case cases[] = {
        {3, "entity-vud", 3, "Illegal frame set for animation entity-vud: 3"},
        {3, "entity-vud", 7, "Illegal frame set for animation entity-vud: 7"},
        {3, "entity-vud", -1, "Illegal frame set for animation entity-vud: -1"},
        {0, nullptr, 0, "Illegal frame set for animation UNKNOWN: 0"},
    };
    for (const auto& c : cases) {
        LogLines log;
        const auto list = frames(c.frameCount);
        auto animation = c.name ? std::make_shared<BitmapAnimation>(list, c.name)
                                : std::make_shared<BitmapAnimation>(list);
        // Moving to frame 1 first means a rejected index has to keep a non-zero frame in place,
        // not just the starting frame 0.
        if (c.frameCount > 1) animation->setFrame(1);
        const int shown = animation->getFrame();
        const BitmapDataPtr picture = animation->bitmapData();
        // A rejected setFrame returns the frame still showing.
        EXPECT_EQ(animation->setFrame(c.index), shown);
        EXPECT_EQ(animation->getFrame(), shown);
        EXPECT_EQ(animation->bitmapData(), picture);
        EXPECT_EQ(log.taken(), std::vector<std::string>{c.line});
    }
}

}  // namespace
