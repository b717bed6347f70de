#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>

#include "effects/ThreeDeeScene.h"
#include "platform/Bitmap.h"
#include "platform/BitmapData.h"
#include "platform/Headless.h"
#include "platform/Stage.h"
#include "platform/TextField.h"

namespace {

using platform::Bitmap;
using platform::BitmapData;
using platform::Rectangle;

std::shared_ptr<Bitmap> picture(int w, int h, uint32_t argb) {
    return std::make_shared<Bitmap>(std::make_shared<BitmapData>(w, h, true, argb));
}

// Where a layer's content is drawn on the canvas.
Rectangle drawn(const Bitmap& layer) {
    return layer.getBounds(nullptr);
}

TEST(ThreeDeeScene, RequiredLayerWidthGrowsWithDepth) {
    EXPECT_DOUBLE_EQ(ThreeDeeScene::getRequiredLayerWidth(540, 2000), 1080);
    EXPECT_DOUBLE_EQ(ThreeDeeScene::getRequiredLayerWidth(300, 1000), 300);
    EXPECT_DOUBLE_EQ(ThreeDeeScene::getRequiredLayerWidth(300, 500), 150);
}

TEST(ThreeDeeScene, CameraMapsWorldPointsInPerspective) {
    // A 200 x 100 layer at depth 4000, added to look 540 wide from 4000 away, centred on (700,
    // 300): its world size is 2160 x 1080.
    struct Case {
        double cx, cy, cz;
    };
    for (const Case& c : {Case{640, 400, 0}, Case{640, 400, 3000}, Case{900, 100, 1500},
                          Case{0, 0, -2000}, Case{640, 400, 3999}}) {
        ThreeDeeScene scene(c.cx, c.cy, c.cz);
        auto layer = picture(200, 100, 0xffffffff);
        scene.addBitmapLayer(layer, 700, 300, 4000, 4000, 540);
        scene.update();
        const double k = 1000 / (4000 - c.cz);
        const Rectangle r = drawn(*layer);
        const double left = 700 - 1080, top = 300 - 540;
        EXPECT_NEAR(r.x, 640 + k * (left - c.cx), 1e-6) << c.cz;
        EXPECT_NEAR(r.y, 400 + k * (top - c.cy), 1e-6) << c.cz;
        EXPECT_NEAR(r.width, k * 2160, 1e-6) << c.cz;
        EXPECT_NEAR(r.height, k * 1080, 1e-6) << c.cz;
        EXPECT_EQ(layer->alpha(), 1);
    }
}

TEST(ThreeDeeScene, LayerSeenFromItsReferenceDistanceHasItsReferenceWidth) {
    ThreeDeeScene scene(640, 400, 0);
    auto back = picture(300, 120, 0xffffffff);
    auto front = picture(80, 40, 0xffffffff);
    scene.addBitmapLayer(back, 640, 400, 10000, 10000, 540);
    scene.addBitmapLayer(front, 640, 400, 7500, 7500, 540);
    scene.update();
    for (const auto& layer : {back, front}) {
        const Rectangle r = drawn(*layer);
        EXPECT_NEAR(r.width, 540, 1e-6);
        EXPECT_NEAR(r.x + r.width / 2, 640, 1e-6);
        EXPECT_NEAR(r.y + r.height / 2, 400, 1e-6);
    }
    // A thousand in front of the camera the holder is not scaled at all.
    scene.cz = 9000;
    scene.update();
    EXPECT_NEAR(back->parent()->scaleX(), 1, 1e-12);
    EXPECT_NEAR(drawn(*back).width, ThreeDeeScene::getRequiredLayerWidth(540, 10000), 1e-6);
    // Flying towards the layers: the back one 540 x 10000 / 7000 wide, the front one 540 x 7500
    // / 4500.
    scene.cz = 3000;
    scene.update();
    EXPECT_NEAR(drawn(*back).width, 540.0 * 10000 / 7000, 1e-6);
    EXPECT_NEAR(drawn(*front).width, 540.0 * 7500 / 4500, 1e-6);
}

TEST(ThreeDeeScene, PassedLayersVanishAndComeBackWhenTheCameraReturns) {
    ThreeDeeScene scene(640, 400, 0);
    auto layer = picture(100, 100, 0xffffffff);
    scene.addBitmapLayer(layer, 640, 400, 2000, 2000, 100);
    scene.cz = 1500;
    scene.update();
    const platform::Matrix before = layer->parent()->matrix();
    for (double z : {2000.0, 2500.0}) {
        scene.cz = z;
        scene.cx = 100;
        scene.update();
        EXPECT_EQ(layer->alpha(), 0) << z;
        const platform::Matrix kept = layer->parent()->matrix();
        EXPECT_EQ(kept.a, before.a);
        EXPECT_EQ(kept.tx, before.tx);
    }
    scene.cz = 1000;
    scene.update();
    EXPECT_EQ(layer->alpha(), 1);
    EXPECT_NEAR(layer->parent()->scaleX(), 1, 1e-12);
}

TEST(ThreeDeeScene, NewLayersShowTheirPlacementUntilTheFirstUpdate) {
    ThreeDeeScene scene(0, 0, 500);
    auto layer = picture(100, 50, 0xffffffff);
    layer->setAlpha(0.3);
    scene.addBitmapLayer(layer, 640, 400, 2000, 1000, 100);
    // Placement only: world width 100 centred on (640, 400); the holder is the identity.
    const Rectangle r = drawn(*layer);
    EXPECT_NEAR(r.x, 590, 1e-9);
    EXPECT_NEAR(r.y, 375, 1e-9);
    EXPECT_NEAR(r.width, 100, 1e-9);
    EXPECT_DOUBLE_EQ(layer->alpha(), 0.3);
    EXPECT_EQ(scene.numChildren(), 1);
    ASSERT_EQ(scene.layers.size(), 1u);
    EXPECT_EQ(scene.layers[0].obj, layer);
    EXPECT_EQ(scene.layers[0].z, 2000);
    scene.update();
    EXPECT_EQ(layer->alpha(), 1);
}

TEST(ThreeDeeScene, TurnedCameraTurnsTheViewAboutTheCameraPoint) {
    ThreeDeeScene scene(640, 400, 0);
    auto layer = picture(100, 100, 0xffffffff);
    scene.addBitmapLayer(layer, 740, 400, 1000, 1000, 100);
    scene.ca = std::numbers::pi / 2;
    scene.update();
    // The centre (740, 400) is 100 right of the camera point; a quarter turn puts it below.
    const Rectangle r = drawn(*layer);
    EXPECT_NEAR(r.x + r.width / 2, 640, 1e-9);
    EXPECT_NEAR(r.y + r.height / 2, 500, 1e-9);
}

TEST(ThreeDeeScene, TextLayersAndMissingPicturesAreLaidOutWithoutFailing) {
    ThreeDeeScene scene(640, 400, 0);
    auto text = std::make_shared<platform::TextField>();
    scene.addLayer(text, 400, 60, 640, 300, 7000, 7000, 400);
    EXPECT_NEAR(text->scaleX(), 7, 1e-12);
    EXPECT_NEAR(text->x(), 640 - 1400, 1e-9);
    // A picture that failed to load has no size: it stands unscaled and nothing breaks.
    auto empty = std::make_shared<Bitmap>();
    scene.addBitmapLayer(empty, 640, 400, 3000, 3000, 540);
    scene.addLayer(nullptr, 10, 10, 0, 0, 100, 100, 10);
    scene.update();
    EXPECT_EQ(scene.layers.size(), 2u);
    EXPECT_EQ(empty->scaleX(), 1);
    EXPECT_TRUE(std::isfinite(empty->parent()->matrix().tx));
}

// Drawn headless: the order of adding decides what is on top, and a faded scene is one picture.
class ThreeDeeScenePicture : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(h.ok()); }
    platform::Headless h;
};

TEST_F(ThreeDeeScenePicture, LayersAreDrawnInTheOrderAddedAndFadeAsOnePicture) {
    auto scene = h.root().addChild(std::make_shared<ThreeDeeScene>(640, 400, 0));
    // A near red square added first, a far green one after: the green one covers it.
    scene->addBitmapLayer(picture(100, 100, 0xffff0000), 640, 400, 1000, 1000, 200);
    // Red from 540 to 740 on the canvas, green from 655 to 855.
    scene->addBitmapLayer(picture(100, 100, 0xff00ff00), 1100, 400, 4000, 4000, 200);
    scene->update();
    h.render();
    EXPECT_EQ(h.pixel(560, 400), 0xffff0000u);
    EXPECT_EQ(h.pixel(700, 400), 0xff00ff00u);
    EXPECT_EQ(h.pixel(800, 400), 0xff00ff00u);
    EXPECT_EQ(h.pixel(900, 400), 0xff000000u);

    // At half alpha the overlap shows only the green square, half strength: no red below it.
    scene->setAlpha(0.5);
    h.render();
    const uint32_t overlap = h.pixel(700, 400);
    EXPECT_LE((overlap >> 16) & 0xff, 2u);
    EXPECT_NEAR(double((overlap >> 8) & 0xff), 128, 3);
    EXPECT_NEAR(double((h.pixel(560, 400) >> 16) & 0xff), 128, 3);

    // The camera past the near layer: only the far one is drawn, now from 661 to 947.
    scene->setAlpha(1);
    scene->cz = 1200;
    scene->update();
    h.render();
    EXPECT_EQ(h.pixel(600, 400), 0xff000000u);
    EXPECT_EQ(h.pixel(655, 400), 0xff000000u);
    EXPECT_EQ(h.pixel(940, 400), 0xff00ff00u);
}

}  // namespace
