/*
 * Checks that a Bitmap's content bounds are its whole BitmapData while its hit tests count only
 * visible pixels. It also checks that Stage::hitTestTop returns the topmost child with a visible
 * pixel under a point, after mirroring and after the BitmapData is swapped.
 */
#include "platform/Bitmap.h"

#include <gtest/gtest.h>

#include "platform/Stage.h"

namespace platform {
namespace {

TEST(Bitmap, BoundsAreThePicturesAndHitsNeedVisiblePixels) {
    // The data is 20 by 10, transparent and filled with zero; only the right half gets a colour
    // with full alpha.
    auto data = std::make_shared<BitmapData>(20, 10, true, 0x00000000);
    data->fillRect({10, 0, 10, 10}, 0xff00ff00);
    auto bmp = std::make_shared<Bitmap>(data);
    // The bounds include the transparent half.
    Rectangle r = bmp->contentBounds();
    EXPECT_DOUBLE_EQ(r.width, 20);
    EXPECT_DOUBLE_EQ(r.height, 10);
    EXPECT_FALSE(bmp->hitTestContent(5, 5));  // transparent half
    EXPECT_TRUE(bmp->hitTestContent(15, 5));
    EXPECT_FALSE(bmp->hitTestContent(25, 5));
    // Just left of x 0 is outside the picture, so there is no hit.
    EXPECT_FALSE(bmp->hitTestContent(-0.5, 5));

    // Without transparency, any pixel counts, even with colour 0.
    auto opaque = std::make_shared<Bitmap>(std::make_shared<BitmapData>(4, 4, false, 0));
    EXPECT_TRUE(opaque->hitTestContent(1, 1));
    // A Bitmap with no data never hits.
    EXPECT_FALSE(Bitmap().hitTestContent(0, 0));
}

TEST(Bitmap, TheStagePicksTheTopmostVisiblePixel) {
    Stage stage(1280, 800);
    auto under = std::make_shared<BitmapData>(100, 100, false, 0xff0000ff);
    auto over = std::make_shared<BitmapData>(100, 100, true, 0x00000000);
    over->fillRect({0, 0, 50, 100}, 0xffff0000);
    auto back = stage.root()->addChild(std::make_shared<Bitmap>(under));
    auto front = stage.root()->addChild(std::make_shared<Bitmap>(over));
    front->setScaleX(-1);  // mirrored: its opaque half now lies left of x 0
    // The opaque half at local 0..50 becomes -50..0 after mirroring and 50..100 after this move,
    // so 75 hits front and 25 passes through to back.
    front->setX(100);
    EXPECT_EQ(stage.hitTestTop(75, 50), front.get());
    EXPECT_EQ(stage.hitTestTop(25, 50), back.get());

    // Swapping in the opaque data raises contentVersion and makes front cover x 25 as well.
    uint64_t v = front->contentVersion();
    front->setBitmapData(under);
    EXPECT_GT(front->contentVersion(), v);
    EXPECT_EQ(stage.hitTestTop(25, 50), front.get());
}

}  // namespace
}  // namespace platform
