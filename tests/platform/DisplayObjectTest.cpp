/*
 * Checks how a display object's position, scale, rotation and skew build its matrix and read back
 * from it, how nested objects compose their transforms, how width and height measure content and
 * set the scale, how hit tests treat the drawn area versus the bounding box, and that visual
 * changes raise the content version. box builds a filled Shape whose corner sits at the local
 * origin, so its bounds are easy to predict. expectPoint compares with a tolerance because rotated
 * points go through trigonometry.
 */
#include "platform/DisplayObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Sprite.h"

namespace platform {
namespace {

void expectPoint(Point p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

std::shared_ptr<Shape> box(double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    return s;
}

TEST(DisplayObjectTransform, MirroringFlipsAroundTheOrigin) {
    auto s = box(10, 20);
    s->setX(100);
    s->setScaleX(-1);
    // Scale -1 mirrors around the object's own origin before the move. Local x 10 becomes -10, and
    // adding 100 gives 90. The bounds then start at 90, and the width stays positive at 10.
    expectPoint(s->localToGlobal({10, 5}), 90, 5);
    Rectangle b = s->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(b.x, 90);
    EXPECT_DOUBLE_EQ(b.width, 10);
    EXPECT_DOUBLE_EQ(s->width(), 10);
}

TEST(DisplayObjectTransform, RotationIsClockwiseInDegreesAndStaysExactAtQuarterTurns) {
    auto s = box(10, 20);
    s->setRotation(90);
    Matrix m = s->matrix();
    // The test uses exact equality rather than near equality, so a quarter turn must give cosine
    // and sine of exactly 0 and 1, with no rounding remainder.
    EXPECT_EQ(m.a, 0);
    EXPECT_EQ(m.b, 1);
    EXPECT_EQ(m.c, -1);
    EXPECT_EQ(m.d, 0);
    // The turn is clockwise on screen, where y grows downward, so local (10, 0) lands on (0, 10).
    // Width and height swap because the 10x20 box now lies on its side.
    expectPoint(s->localToGlobal({10, 0}), 0, 10);
    EXPECT_DOUBLE_EQ(s->width(), 20);
    EXPECT_DOUBLE_EQ(s->height(), 10);
    s->setRotation(270);
    // Rotation reads back normalized, so 270 comes back as -90.
    EXPECT_DOUBLE_EQ(s->rotation(), -90);
    s->setRotation(45);
    // At 45 degrees, (1, 0) maps to (cos 45, sin 45), which is sqrt(0.5) on both axes.
    expectPoint(s->localToGlobal({1, 0}), std::sqrt(0.5), std::sqrt(0.5));
}

TEST(DisplayObjectTransform, NestedTransformsCompose) {
    auto outer = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    outer->addChild(inner);
    outer->setX(50);
    outer->setY(10);
    outer->setScaleX(2);
    outer->setScaleY(2);
    inner->setX(5);
    inner->setRotation(90);
    // inner (1, 0) -> rotated (0, 1) -> moved (5, 1) -> outer scaled (10, 2) -> moved (60, 12)
    Point g = inner->localToGlobal({1, 0});
    expectPoint(g, 60, 12);
    // globalToLocal runs the whole chain backwards. concatenatedMatrix must give the same mapping
    // as a single matrix.
    expectPoint(inner->globalToLocal(g), 1, 0);
    Matrix cm = inner->concatenatedMatrix();
    expectPoint(cm.apply(1, 0), 60, 12);
}

TEST(DisplayObjectTransform, SetMatrixReadsBackItsParts) {
    struct Case {
        Matrix m;
        double scaleX, scaleY, rotation;
    };
    // Each case pairs a matrix with the scales and rotation it should decompose into. With a = d =
    // -2, the matrix could be a half turn or a mirror on both axes; the last case expects the half
    // turn with positive scales.
    const Case cases[] = {
        {{1, 0, 0, 1, 3, 4}, 1, 1, 0},     {{-1, 0, 0, 1, 0, 0}, -1, 1, 0},  // mirrored across
        {{1, 0, 0, -1, 0, 0}, 1, -1, 0},                                     // mirrored upside down
        {{0, 2, -3, 0, 0, 0}, 2, 3, 90},                                     // turned a quarter
        {{-2, 0, 0, -2, 0, 0}, 2, 2, 180},  // half a turn, not a double mirror
    };
    for (const Case& c : cases) {
        auto s = std::make_shared<Sprite>();
        s->setMatrix(c.m);
        EXPECT_NEAR(s->scaleX(), c.scaleX, 1e-9);
        EXPECT_NEAR(s->scaleY(), c.scaleY, 1e-9);
        // Only the magnitude of the rotation is compared, because 180 and -180 describe the same
        // turn.
        EXPECT_NEAR(std::fabs(s->rotation()), c.rotation, 1e-9);
        EXPECT_DOUBLE_EQ(s->x(), c.m.tx);
        // Setting a part afterwards rebuilds the same matrix from the parts.
        s->setX(s->x());
        s->setScaleX(s->scaleX());
        Matrix back = s->matrix();
        EXPECT_NEAR(back.a, c.m.a, 1e-9);
        EXPECT_NEAR(back.b, c.m.b, 1e-9);
        EXPECT_NEAR(back.c, c.m.c, 1e-9);
        EXPECT_NEAR(back.d, c.m.d, 1e-9);
    }
}

TEST(DisplayObjectTransform, SkewSurvivesAChangeOfPosition) {
    auto s = std::make_shared<Sprite>();
    // c = 0.5 is a horizontal skew that scale and rotation cannot express. Changing y afterwards
    // must keep it.
    s->setMatrix({1, 0, 0.5, 1, 0, 0});
    s->setY(7);
    Matrix m = s->matrix();
    EXPECT_NEAR(m.c, 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(m.ty, 7);
}

TEST(DisplayObjectSize, WidthAndHeightCoverChildrenAndSetTheScale) {
    auto parent = std::make_shared<Sprite>();
    auto a = parent->addChild(box(10, 10));
    auto b = parent->addChild(box(10, 10));
    b->setX(30);
    b->setY(-5);
    // The boxes cover x 0..10 and 30..40, and y 0..10 and -5..5. That gives a width of 40 and a
    // height of 15.
    EXPECT_DOUBLE_EQ(parent->width(), 40);
    EXPECT_DOUBLE_EQ(parent->height(), 15);
    // These bounds are in a's space. a sits untransformed at the origin, so b's top reads back as
    // -5.
    Rectangle r = parent->getBounds(a.get());
    EXPECT_DOUBLE_EQ(r.y, -5);

    // The new scale is the width divided by the unscaled content width: 80 / 40 = 2.
    parent->setWidth(80);
    EXPECT_DOUBLE_EQ(parent->scaleX(), 2);
    EXPECT_DOUBLE_EQ(parent->width(), 80);
    parent->setScaleY(-1);
    // The existing negative sign of scaleY is kept: 30 / 15 = 2, so the scale becomes -2.
    parent->setHeight(30);
    EXPECT_DOUBLE_EQ(parent->scaleY(), -2);

    // Nothing to measure: the scale stays.
    auto empty = std::make_shared<Sprite>();
    // A sprite with zero content width leaves scaleX at 1.
    empty->setWidth(50);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(DisplayObjectHitTest, ShapeFlagTestsDrawnAreaAndBoundsTestsTheBox) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0);
    s->graphics().drawCircle(50, 50, 50);
    s->setX(100);
    // The circle spans local 0..100, and at x 100 that becomes global 100..200. (105, 5) lies
    // inside the box but outside the circle, so it hits only with shapeFlag false. (50, 50) lies
    // left of the box entirely.
    EXPECT_TRUE(s->hitTestPoint(105, 5, false));
    EXPECT_FALSE(s->hitTestPoint(105, 5, true));
    EXPECT_TRUE(s->hitTestPoint(150, 50, true));
    EXPECT_FALSE(s->hitTestPoint(50, 50, false));

    auto parent = std::make_shared<Sprite>();
    parent->addChild(s);
    EXPECT_TRUE(parent->hitTestPoint(150, 50, true));
    // The parent's hit test reaches into its children, and an invisible child is not counted.
    s->setVisible(false);
    EXPECT_FALSE(parent->hitTestPoint(150, 50, true));
}

TEST(DisplayObjectContent, VisualChangesBumpTheContentVersion) {
    auto s = std::make_shared<Sprite>();
    // Each change to what is drawn (graphics, filters, color transform) must raise contentVersion.
    // Only growth is checked, not the size of the step.
    uint64_t v = s->contentVersion();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 1, 1);
    EXPECT_GT(s->contentVersion(), v);
    v = s->contentVersion();
    s->setFilters({GlowFilter{}});
    EXPECT_GT(s->contentVersion(), v);
    v = s->contentVersion();
    ColorTransform ct;
    ct.setColor(0xffffff);
    s->setColorTransform(ct);
    EXPECT_GT(s->contentVersion(), v);
}

}  // namespace
}  // namespace platform
