/*
 * Checks the affine Matrix (composition, inversion, mapping a rectangle to its bounds, axis
 * alignment), Rectangle union and containment, and ColorTransform composition and tinting.
 * expectPoint compares points with a tolerance.
 */
#include "platform/Geom.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

void expectPoint(Point p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

TEST(Matrix, ConcatAppliesInnerFirst) {
    Matrix scale{2, 0, 0, 3, 0, 0};
    Matrix move{1, 0, 0, 1, 10, 20};
    // Scale, then move.
    expectPoint(move.concat(scale).apply(1, 1), 12, 23);
    // Move, then scale.
    expectPoint(scale.concat(move).apply(1, 1), 22, 63);
}

TEST(Matrix, InvertedUndoesTheTransform) {
    Matrix m{0.5, 1.5, -2, 0.25, 7, -3};
    Point p = m.apply(4, -9);
    expectPoint(m.inverted().apply(p.x, p.y), 4, -9);
    // Composing a matrix with its inverse gives the identity, up to rounding.
    Matrix id = m.concat(m.inverted());
    EXPECT_NEAR(id.a, 1, 1e-12);
    EXPECT_NEAR(id.b, 0, 1e-12);
    EXPECT_NEAR(id.tx, 0, 1e-12);
}

TEST(Matrix, CollapsedMatrixInvertsToTheOrigin) {
    Matrix flat{0, 0, 0, 1, 5, 5};
    // The first column is zero, so the matrix has no inverse. Its inverted form maps (100, 100) to
    // the origin.
    expectPoint(flat.inverted().apply(100, 100), 0, 0);
}

TEST(Matrix, TransformBoundsOfARotatedRectangle) {
    // A quarter turn: (x, y) -> (-y, x).
    Matrix turn{0, 1, -1, 0, 0, 0};
    // The corners (10, 20) and (40, 60) map to (-20, 10) and (-60, 40). The box around all four
    // starts at (-60, 10) and is 40 wide and 30 high.
    Rectangle r = turn.transformBounds({10, 20, 30, 40});
    EXPECT_DOUBLE_EQ(r.x, -60);
    EXPECT_DOUBLE_EQ(r.y, 10);
    EXPECT_DOUBLE_EQ(r.width, 40);
    EXPECT_DOUBLE_EQ(r.height, 30);
    EXPECT_FALSE(turn.isAxisAligned());
    // A mirror counts as not axis aligned, while a positive scale with a move does.
    EXPECT_FALSE((Matrix{-1, 0, 0, 1, 0, 0}.isAxisAligned()));
    EXPECT_TRUE((Matrix{2, 0, 0, 0.5, 3, 4}.isAxisAligned()));
}

TEST(Rectangle, UnitedIgnoresEmptyRectangles) {
    Rectangle a{0, 0, 10, 10};
    Rectangle b{20, -5, 5, 5};
    Rectangle u = a.united(b);
    EXPECT_DOUBLE_EQ(u.x, 0);
    EXPECT_DOUBLE_EQ(u.y, -5);
    EXPECT_DOUBLE_EQ(u.width, 25);
    EXPECT_DOUBLE_EQ(u.height, 15);
    Rectangle empty{100, 100, 0, 0};
    // A zero-size rectangle adds nothing to a union from either side, even when it lies far away.
    Rectangle withEmpty = a.united(empty);
    EXPECT_DOUBLE_EQ(withEmpty.width, 10);
    EXPECT_DOUBLE_EQ(empty.united(b).x, 20);
    EXPECT_TRUE(a.contains(0, 0));
    // contains includes the left edge at x 0 but not the right edge at x 10.
    EXPECT_FALSE(a.contains(10, 5));
}

TEST(ColorTransform, ConcatAndSetColor) {
    ColorTransform inner;
    inner.redMultiplier = 0.5;
    inner.redOffset = 10;
    ColorTransform outer;
    outer.redMultiplier = 2;
    outer.redOffset = 3;
    ColorTransform both = outer.concat(inner);
    // (r * 0.5 + 10) * 2 + 3
    EXPECT_DOUBLE_EQ(both.redMultiplier, 1);
    // Multipliers multiply: 0.5 * 2 = 1. Offsets go through the outer transform: 10 * 2 + 3 = 23.
    EXPECT_DOUBLE_EQ(both.redOffset, 23);
    EXPECT_FALSE(both.isIdentity());
    EXPECT_TRUE(ColorTransform{}.isIdentity());

    ColorTransform tint;
    // setColor zeroes the color multipliers, puts each channel of the color into its offset, and
    // leaves alpha alone.
    tint.setColor(0x336699);
    EXPECT_DOUBLE_EQ(tint.redMultiplier, 0);
    EXPECT_DOUBLE_EQ(tint.redOffset, 0x33);
    EXPECT_DOUBLE_EQ(tint.greenOffset, 0x66);
    EXPECT_DOUBLE_EQ(tint.blueOffset, 0x99);
    EXPECT_DOUBLE_EQ(tint.alphaMultiplier, 1);
}

}  // namespace
}  // namespace platform
