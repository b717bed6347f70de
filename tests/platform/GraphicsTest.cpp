/*
 * Checks the command list that Graphics records. The tests cover its bounds, circle accuracy,
 * even-odd hit testing, strokes with thickness, fills traced by lines, and that drawing through a
 * Sprite raises the sprite's content version. expectRect compares all four fields of a rectangle
 * with a tolerance.
 */
#include "platform/Graphics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Sprite.h"

namespace platform {
namespace {

void expectRect(const Rectangle& r, double x, double y, double w, double h) {
    EXPECT_NEAR(r.x, x, 1e-9);
    EXPECT_NEAR(r.y, y, 1e-9);
    EXPECT_NEAR(r.width, w, 1e-9);
    EXPECT_NEAR(r.height, h, 1e-9);
}

TEST(Graphics, BoundsCoverFillsAndHalfTheLineWidth) {
    Graphics g;
    expectRect(g.bounds(), 0, 0, 0, 0);
    g.beginFill(0xff0000, 0.5);
    g.drawRect(10, 20, 30, 40);
    g.endFill();
    expectRect(g.bounds(), 10, 20, 30, 40);
    g.lineStyle(4, 0x000000);
    g.moveTo(0, 100);
    g.lineTo(50, 100);
    // A line of width 4 from (0, 100) to (50, 100) adds 2 on each side: x -2..52 and y up to 102.
    // United with the rectangle 10..40 by 20..60, that gives (-2, 20, 54, 82).
    expectRect(g.bounds(), -2, 20, 54, 82);
    g.clear();
    EXPECT_TRUE(g.commands().empty());
    expectRect(g.bounds(), 0, 0, 0, 0);
}

TEST(Graphics, CirclesAreRoundEnough) {
    Graphics g;
    g.beginFill(0);
    g.drawCircle(100, 100, 200);
    const auto& poly = g.commands().at(0).fill.polygons.at(0).points;
    // The circle has at least 64 points, each on the exact radius.
    EXPECT_GE(poly.size(), 64u);
    for (const Point& p : poly)
        EXPECT_NEAR(std::hypot(p.x - 100, p.y - 100), 200, 1e-9);
    // The bounds follow the true circle: centre 100 with radius 200 gives -100..300.
    expectRect(g.bounds(), -100, -100, 400, 400);
    // A chord's middle stays within a fraction of a pixel of the curve.
    double chordMid =
        std::hypot((poly[0].x + poly[1].x) / 2 - 100, (poly[0].y + poly[1].y) / 2 - 100);
    // Between neighbouring points the chord sags inward. A midpoint beyond 199.8 keeps the sag
    // under 0.2 of a pixel.
    EXPECT_GT(chordMid, 199.8);
    EXPECT_TRUE(g.hitTest(100, 290));
    EXPECT_FALSE(g.hitTest(-90, -90));
}

TEST(Graphics, HitTestUsesEvenOddFillsAndLineThickness) {
    Graphics g;
    g.beginFill(0);
    g.drawRect(0, 0, 100, 100);
    // Because the inner rectangle is in the same fill as the outer one, the even-odd rule leaves
    // it empty.
    g.drawRect(25, 25, 50, 50);  // a hole
    g.endFill();
    g.beginFill(0);
    g.drawRect(200, 0, 10, 10);
    g.endFill();
    g.lineStyle(6);
    g.moveTo(300, 0);
    g.lineTo(300, 100);
    struct Case {
        double x, y;
        bool hit;
    };
    // The hole's centre misses, and the outer square hits up to 99 but not at 100.5. The width-6
    // line at x 300 hits within 3 units (302.9) and misses at 303.5. It also reaches past its end:
    // 101 hits and 104 misses.
    const Case cases[] = {
        {10, 10, true},   {50, 50, false},   {99, 99, true},    {100.5, 50, false},
        {205, 5, true},   {150, 5, false},   {302.9, 50, true}, {303.5, 50, false},
        {300, 101, true}, {300, 104, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.hitTest(c.x, c.y), c.hit) << c.x << "," << c.y;
}

TEST(Graphics, LinesWithoutFillDoNotFillAndOpenFillsShowAtOnce) {
    Graphics lines;
    lines.lineStyle(1, 0xffffff);
    lines.moveTo(0, 0);
    lines.lineTo(100, 0);
    lines.lineTo(100, 100);
    // Lines drawn without beginFill enclose nothing. A point inside the corner misses, while a
    // point on the stroke hits.
    EXPECT_FALSE(lines.hitTest(80, 20));
    EXPECT_TRUE(lines.hitTest(50, 0));

    // A traced outline is filled while it is drawn, closed back to its start.
    Graphics traced;
    traced.beginFill(0x123456, 0.25);
    traced.moveTo(0, 0);
    traced.lineTo(100, 0);
    traced.lineTo(100, 100);
    // The open fill closes from (100, 100) back to (0, 0), so the triangle lies above the
    // diagonal: (80, 20) is inside and (20, 80) is outside.
    EXPECT_TRUE(traced.hitTest(80, 20));
    EXPECT_FALSE(traced.hitTest(20, 80));
    ASSERT_EQ(traced.commands().size(), 1u);
    EXPECT_EQ(traced.commands()[0].fill.color, 0x123456u);
    EXPECT_DOUBLE_EQ(traced.commands()[0].fill.alpha, 0.25);
    // A polygon too small to enclose anything is dropped, and so is the empty fill.
    Graphics stub;
    stub.beginFill(0);
    stub.moveTo(0, 0);
    stub.lineTo(5, 5);
    // Two points enclose no area, so endFill drops the polygon and the fill command with it.
    stub.endFill();
    EXPECT_TRUE(stub.commands().empty());
}

TEST(Graphics, DrawingThroughASpriteMarksItChanged) {
    Sprite s;
    uint64_t v = s.contentVersion();
    s.graphics().beginFill(0);
    s.graphics().moveTo(0, 0);
    s.graphics().lineTo(10, 0);
    s.graphics().lineTo(0, 10);
    // Drawing through graphics() alone raises the sprite's version.
    EXPECT_GT(s.contentVersion(), v);
    expectRect(s.contentBounds(), 0, 0, 10, 10);
    EXPECT_TRUE(s.hitTestContent(2, 2));
    // In the triangle (0,0), (10,0), (0,10), (2, 2) is inside, while (8, 8) lies past the edge x +
    // y = 10.
    EXPECT_FALSE(s.hitTestContent(8, 8));
}

}  // namespace
}  // namespace platform
