/*
 * Draws the crystal-block, entity-shadow, orb, carried-orb and star sheets with cairo, and
 * addBlockAndOrbPictures lists each file name with its pixel size, cell size and drawing function.
 * Sheets with several frames draw each one through draw::inCell at its cell's origin, so a frame's
 * own coordinates start at 0. The crystal block is built from two face paths, frontFace and
 * topFace, which are traced again and again for filling, clipping and stroking.
 */
#include <array>
#include <cmath>

#include "Draw.h"
#include "OrbArt.h"
#include "Palette.h"
#include "Picture.h"

namespace assetgen {

namespace {

// ---- crystal blocks: a cube of crystal standing on its tile ----

constexpr double kLeft = 15, kRight = 93;  // front face
// Coordinates are in the 108 x 216 cell: the front face spans x 15..93 and y 150..203.
constexpr double kFrontTop = 150, kBottom = 203;
constexpr double kTopBack = 124;  // far edge of the top face
constexpr double kInset = 7;      // the top face narrows with distance

void frontFace(cairo_t* cr) {
    draw::roundedRect(cr, kLeft, kFrontTop, kRight - kLeft, kBottom - kFrontTop, 4);
}

// A trapezoid from the front face's upper edge back to y 124, its far edge 7 shorter at each end.
void topFace(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, kLeft, kFrontTop);
    cairo_line_to(cr, kLeft + kInset, kTopBack);
    cairo_line_to(cr, kRight - kInset, kTopBack);
    cairo_line_to(cr, kRight, kFrontTop);
    cairo_close_path(cr);
}

// kind 0 brown, 1 blue, 2 both; a light bomb glows inside a clear crystal.
void crystalBlock(cairo_t* cr, int kind, bool bomb) {
    const Color brownC = Color::hex(0xd08a48), blueC = Color::hex(0x5aa6ec);
    const Color clear = Color::hex(0xdfe8f4);
    // Fills one face with a gradient spanning the whole block's box, so both faces share one ramp;
    // light shifts both ends, e.g. 0 gives lighter(0.35) and darker(0.1), and 0.3 on the top gives
    // lighter(0.65) and darker(-0.05).
    auto paint = [&](const draw::PathFn& face, double light) {
        auto fillWith = [&](const Color& c) {
            face(cr);
            draw::gradientFill(cr, kLeft, kTopBack, kRight, kBottom, c.lighter(0.35 + light),
                               c.darker(0.1 - light * 0.5));
            // Leaves no path behind for the next clip or stroke.
            cairo_new_path(cr);
        };
        // A bomb block is always clear crystal, whatever its kind.
        if (bomb) {
            fillWith(clear);
        } else if (kind == 2) {
            cairo_save(cr);
            // Split like the tile of both colours: brown upper left, blue lower right.
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, kRight + 40, 0);
            cairo_line_to(cr, kRight + 40, kTopBack - 20);
            cairo_line_to(cr, kLeft - 40, kBottom + 40);
            cairo_line_to(cr, 0, kBottom + 40);
            cairo_close_path(cr);
            // The region from (0,0) over to (133,0), down to (133,104) and along the diagonal to
            // (-25,243) keeps the upper-left part; cairo_clip consumes the path, and restore lifts
            // the clip before the other half.
            cairo_clip(cr);
            fillWith(brownC);
            cairo_restore(cr);
            cairo_save(cr);
            cairo_move_to(cr, kRight + 40, kTopBack - 20);
            cairo_line_to(cr, 108, 216);
            cairo_line_to(cr, kLeft - 40, kBottom + 40);
            // The triangle (133,104), (108,216), (-25,243) keeps the part below the same diagonal,
            // so the two halves share one edge.
            cairo_close_path(cr);
            cairo_clip(cr);
            fillWith(blueC);
            cairo_restore(cr);
        } else {
            fillWith(kind == 0 ? brownC : blueC);
        }
    };
    // The floor shadow comes first so that the faces cover it.
    draw::softShadow(
        cr, [](cairo_t* c) { draw::ellipse(c, 54, 200, 44, 9); }, 0, 2, 5, 0.55);
    paint(frontFace, 0);
    // The top face gets 0.3 more light, so it is the brighter face.
    paint(topFace, 0.3);
    if (bomb) {
        draw::radialGlow(cr, 54, 160, 46, palette::goldLight);
        draw::star(cr, 54, 165, 18, 7, 4);
        draw::radialFill(cr, 54, 165, 18, palette::white, palette::gold);
        setColor(cr, palette::goldDark);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    // Facets and glints.
    cairo_save(cr);
    frontFace(cr);
    cairo_clip(cr);
    setColor(cr, Color::hex(0xffffff, 0.35));
    // Two slanted glints, 9 and 4 wide, each rising 30 to the right from the bottom edge to the
    // top of the front face, inside the clip of that face.
    for (auto [x, w] : std::array<std::array<double, 2>, 2>{{{24, 9}, {40, 4}}}) {
        cairo_move_to(cr, x, kBottom);
        cairo_line_to(cr, x + 30, kFrontTop);
        cairo_line_to(cr, x + 30 + w, kFrontTop);
        cairo_line_to(cr, x + w, kBottom);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    const Color edge = Color::hex(0x1d2433, 0.85);
    // Edges: a white highlight around the top face, then dark outlines of the front and of the
    // top, the latter with round joins and still at width 2.
    topFace(cr);
    setColor(cr, Color::hex(0xffffff, 0.7));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    frontFace(cr);
    setColor(cr, edge);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    topFace(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    setColor(cr, edge);
    cairo_stroke(cr);
    draw::star(cr, 80, 134, 6, 1.5, 4);
    setColor(cr, Color::hex(0xffffff, 0.9));
    cairo_fill(cr);
}

void drawCrystalSheet(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Column 0 by frame: both colours, with a light bomb, blue, brown. Column 1 repeats it,
    // except that its first cell shows the light bomb (the editor's icon of a bomb block).
    const std::array<std::array<int, 2>, 4> rows = {{{2, 0}, {2, 1}, {1, 0}, {0, 0}}};
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 4; ++r) {
            const bool bomb = rows[r][1] == 1 || (c == 1 && r == 0);
            draw::inCell(cr, 108 * c, 216 * r, 108, 216,
                         [&](cairo_t* x) { crystalBlock(x, rows[r][0], bomb); });
        }
    }
}

// ---- the shadow under every entity ----

void drawShadow(Canvas& canvas) {
    // A single 108 x 216 picture; the ellipse is centred on x 54, the middle of the cell, near its
    // foot.
    draw::softShadow(
        canvas.cr(), [](cairo_t* c) { draw::ellipse(c, 54, 196, 30, 10); }, 0, 0, 6, 0.5,
        Color::hex(0x05040a));
}

// ---- orbs ----

// Heights of the orb's hop, frame by frame from rest.
constexpr double kHop[5] = {0, 9, 15, 9, 2};

void drawOrbSheet(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Grid g{90, 90, 1};
    // Row 0 is the orb on a tile with its shadow; row 1 has a golden glow instead, the row the
    // board preview places over a hole.
    for (int row = 0; row < 2; ++row) {
        for (int f = 0; f < 5; ++f) {
            draw::inCell(cr, g.x(f), g.y(row), 90, 90, [&](cairo_t* x) {
                const double h = kHop[f];
                if (row == 0) {
                    // Its shadow on the tile shrinks as it rises.
                    draw::softShadow(
                        x, [&](cairo_t* c) { draw::ellipse(c, 45, 58, 13 - h * 0.3, 4.5); }, 0, 0,
                        3, 0.45);
                } else {
                    draw::radialGlow(x, 45, 60, 26, palette::goldLight.withAlpha(0.25));
                }
                // Only the resting frame is squashed, 6% wider and 6% lower, about the orb's
                // centre because the translation comes before the scale.
                const double squash = f == 0 ? 0.06 : 0;
                cairo_save(x);
                cairo_translate(x, 45, 45 - h);
                cairo_scale(x, 1 + squash, 1 - squash);
                drawOrb(x, 0, 0, 12, 2.6);
                cairo_restore(x);
            });
        }
    }
}

void drawCarriedOrb(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The carried orb floats high in its cell; its reflection lies on the floor at the bottom.
    drawOrb(cr, 60, 30, 13, 2.2);
    draw::inCell(cr, 121, 0, 120, 120, [](cairo_t* x) {
        draw::softShadow(
            x, [](cairo_t* c) { draw::ellipse(c, 60, 108, 24, 6); }, 0, 0, 4, 0.7, palette::gold);
    });
}

// ---- stars ----

void starShape(cairo_t* cr) {
    // One shape serves for the glow, the fill and the outline.
    draw::star(cr, 75, 79, 62, 27, 5);
}

void drawStars(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    draw::inCell(cr, 0, 0, 150, 150, [](cairo_t* x) {
        draw::glow(x, starShape, 10, palette::gold.withAlpha(0.7));
        starShape(x);
        draw::gradientFill(x, 40, 20, 110, 140, palette::goldLight, palette::gold.darker(0.05));
        cairo_set_line_join(x, CAIRO_LINE_JOIN_ROUND);
        setColor(x, palette::goldDark);
        cairo_set_line_width(x, 5);
        cairo_stroke(x);
        draw::star(x, 75, 79, 40, 17, 5);
        setColor(x, Color::hex(0xffffff, 0.35));
        cairo_fill(x);
    });
    // The second cell's star is a translucent gray fill with a pale outline; fill_preserve keeps
    // the path for the stroke.
    draw::inCell(cr, 150, 0, 150, 150, [](cairo_t* x) {
        starShape(x);
        setColor(x, Color::hex(0x8a93a8, 0.45));
        cairo_fill_preserve(x);
        cairo_set_line_join(x, CAIRO_LINE_JOIN_ROUND);
        setColor(x, Color::hex(0xd8deea));
        cairo_set_line_width(x, 5);
        cairo_stroke(x);
    });
}

}  // namespace

void addBlockAndOrbPictures(std::vector<Picture>& out) {
    out.push_back({"crystal.png", 216, 864, 108, 216, 0, drawCrystalSheet});
    out.push_back({"shadow.png", 108, 216, 0, 0, 0, drawShadow});
    // Five 90-pixel frames with 1-pixel gaps give 5 * 90 + 4 = 454 wide, and two rows give 181
    // high.
    out.push_back({"pellet_iso.png", 454, 181, 90, 90, 1, drawOrbSheet});
    out.push_back({"pellet-animation.png", 241, 120, 120, 120, 1, drawCarriedOrb});
    out.push_back({"star.png", 300, 150, 150, 150, 0, drawStars});
}

}  // namespace assetgen
