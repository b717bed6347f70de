/*
 * Draws the achievement sheet. Each trophy is an Icon drawn about the origin and framed by
 * plaque(), which scales a shadowed disc about the cell centre, strokes a gold or gray rim, clips
 * to the inside and moves the origin to the icon's centre. drawAchievements walks a 5 x 4 table of
 * icons and skips the empty entries. Several icons reuse the tile art through tileAt(), and others
 * use the dog and human figures.
 */
#include <array>
#include <cmath>
#include <functional>

#include "DogFigure.h"
#include "Draw.h"
#include "HumanFigure.h"
#include "OrbArt.h"
#include "Palette.h"
#include "Picture.h"
#include "TileArt.h"

namespace assetgen {

namespace {

using Icon = std::function<void(cairo_t*)>;  // drawn about (0, 0), within a radius of about 34

const Color kWhite = palette::white;
const Color kLine = Color::hex(0x1a2238);

void filled(cairo_t* cr, const Color& fill, double line = 2.5) {
    draw::fillStroke(cr, fill, kLine, line);
}

// Draws a 90 x 97 tile with its centre near (x, y) at scale s. The shift of -45, -48 is applied
// after scaling, so it is measured in tile pixels.
void tileAt(cairo_t* cr, double x, double y, double s, const std::function<void(cairo_t*)>& art) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, s, s);
    cairo_translate(cr, -45, -48);
    art(cr);
    cairo_restore(cr);
}

void ghost(cairo_t* cr) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    setColor(cr, kWhite.withAlpha(0.7));
    cairo_set_line_width(cr, 3);
    // Three short speed lines trail to the left of the body and are stroked together.
    for (double y : {-8.0, 2.0, 12.0}) {
        cairo_move_to(cr, -34, y);
        cairo_line_to(cr, -20, y);
    }
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -14, 24);
    cairo_line_to(cr, -14, -6);
    // The head is an arc from pi to 2pi across the top.
    cairo_arc(cr, 6, -6, 20, M_PI, 2 * M_PI);
    cairo_line_to(cr, 26, 24);
    // The hem is four scallops stepping left by 10 from x = 26. The last one ends at (-14, 24),
    // where the outline began, so closing adds no extra edge.
    for (int i = 0; i < 4; ++i) {
        const double x = 26 - i * 10;
        cairo_curve_to(cr, x - 2, 18, x - 8, 18, x - 10, 24);
    }
    cairo_close_path(cr);
    filled(cr, kWhite);
    // The eyes are filled with the outline colour, not filled and stroked.
    for (double x : {-1.0, 11.0}) {
        draw::ellipse(cr, x, -6, 3.2, 4.5);
        setColor(cr, kLine);
        cairo_fill(cr);
    }
}

void goodBoy(cairo_t* cr) {
    cairo_save(cr);
    // Draws the dog with its orb and without its glow, moved down 52 and shrunk to 0.78 within the
    // plaque.
    cairo_translate(cr, 0, 52);
    cairo_scale(cr, 0.78, 0.78);
    DogPose p;
    p.orb = true;
    p.glow = false;
    drawDog(cr, p);
    cairo_restore(cr);
}

void creation(cairo_t* cr) {
    // A tile of colour 2 is drawn first; the rotated pencil shape is drawn over it.
    tileAt(cr, -4, 6, 0.55, [](cairo_t* c) { tileart::plain(c, 2); });
    cairo_save(cr);
    cairo_translate(cr, 8, -4);
    // The rotation is 0.75 radians about (8, -4). The body, point and end cap are all drawn in
    // these rotated coordinates, so they stay aligned.
    cairo_rotate(cr, 0.75);
    cairo_rectangle(cr, -5, -30, 10, 34);
    filled(cr, palette::gold);
    cairo_move_to(cr, -5, 4);
    cairo_line_to(cr, 0, 14);
    cairo_line_to(cr, 5, 4);
    cairo_close_path(cr);
    filled(cr, palette::skin);
    cairo_rectangle(cr, -5, -34, 10, 6);
    filled(cr, Color::hex(0xf08a9a));
    cairo_restore(cr);
}

void island(cairo_t* cr) {
    tileAt(cr, 0, 14, 0.55, [](cairo_t* c) { tileart::plain(c, 0); });
    cairo_save(cr);
    cairo_translate(cr, 0, 20);
    // The figure is drawn at 0.32 scale, moved down 20 so it stands over the brown tile drawn just
    // before.
    cairo_scale(cr, 0.32, 0.32);
    Pose p;
    drawHuman(cr, HumanStyle::vud(false), p);
    cairo_restore(cr);
}

void bulb(cairo_t* cr) {
    draw::radialGlow(cr, 0, -6, 36, palette::goldLight.withAlpha(0.8));
    cairo_new_path(cr);
    // The arc from 0.8pi to 2.2pi runs over the top of the bulb. The two lines then narrow it to a
    // 16-wide neck at y 14, where the gray base sits.
    cairo_arc(cr, 0, -8, 17, 0.8 * M_PI, 2.2 * M_PI);
    cairo_line_to(cr, 8, 14);
    cairo_line_to(cr, -8, 14);
    cairo_close_path(cr);
    filled(cr, palette::goldLight);
    draw::roundedRect(cr, -9, 14, 18, 12, 3);
    filled(cr, palette::grayLight);
}

void eyeIcon(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -32, 0);
    cairo_curve_to(cr, -14, -22, 14, -22, 32, 0);
    cairo_curve_to(cr, 14, 22, -14, 22, -32, 0);
    cairo_close_path(cr);
    filled(cr, kWhite);
    draw::ellipse(cr, 0, 0, 12, 12);
    filled(cr, Color::hex(0x5aa6ec));
    draw::ellipse(cr, 0, 0, 5, 5);
    setColor(cr, kLine);
    cairo_fill(cr);
    draw::ellipse(cr, -4, -4, 2.5, 2.5);
    setColor(cr, kWhite);
    cairo_fill(cr);
}

void brokenTile(cairo_t* cr) {
    tileAt(cr, 0, 2, 0.62, [](cairo_t* c) { tileart::breaking(c, 0); });
}

void stars(cairo_t* cr, int count, const Color& c) {
    // Each row holds the x offsets for one count. The third entry is used only when count is 3,
    // and that star is placed by y rather than by this table.
    const double xs[3][3] = {{0, 0, 0}, {-13, 13, 0}, {-20, 20, 0}};
    for (int i = 0; i < count; ++i) {
        const double x = xs[count - 1][i];
        // For a count of 3, the first two stars sit at (-20, 10) and (20, 10) and the third at (0,
        // -12), drawn slightly smaller. A count of 2 gives (-13, 0) and (13, 0). A count of 1
        // gives one star at the origin.
        const double y = count == 3 && i == 2 ? -12 : (count == 3 ? 10 : 0);
        draw::star(cr, count == 3 && i == 2 ? 0 : x, y, count == 3 ? 17 : 18, 7.5, 5);
        draw::fillStroke(cr, c, c.darker(0.5), 2);
    }
}

void footprints(cairo_t* cr) {
    // Two trails of steps crossing on one tile.
    tileAt(cr, 0, 2, 0.6, [](cairo_t* c) { tileart::plain(c, 3); });
    // Lays four prints along the unit direction angle, at t = -24, -8, 8 and 24. They alternate 5
    // to either side on the perpendicular.
    auto trail = [&](double angle, const Color& c) {
        const double ux = std::cos(angle), uy = std::sin(angle);
        setColor(cr, c);
        for (int i = 0; i < 4; ++i) {
            const double t = -24 + i * 16, side = (i % 2 == 0) ? 5 : -5;
            cairo_save(cr);
            cairo_translate(cr, ux * t - uy * side, uy * t + ux * side);
            // After this rotation, local +y points backwards along the trail. The small heel
            // ellipse at y 6.5 therefore sits behind the sole, and each trail walks toward its
            // angle.
            cairo_rotate(cr, angle + M_PI / 2);
            draw::ellipse(cr, 0, -2, 3.6, 5.5);
            cairo_fill(cr);
            draw::ellipse(cr, 0, 6.5, 2.8, 2.6);
            cairo_fill(cr);
            cairo_restore(cr);
        }
    };
    // Both angles point upward in cairo's y-down space, to the upper right and the upper left. The
    // two trails cross at the centre of the tile.
    trail(-M_PI / 4, Color::hex(0x8a5a36));
    trail(-3 * M_PI / 4, Color::hex(0x2f6fb8));
}

void songNote(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -6, 14);
    cairo_line_to(cr, -6, -24);
    cairo_line_to(cr, 18, -30);
    cairo_line_to(cr, 18, 8);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
    // Two note heads at the stems' feet, filled in one pass.
    draw::ellipse(cr, -13, 15, 9, 7);
    draw::ellipse(cr, 11, 9, 9, 7);
    setColor(cr, kWhite);
    cairo_fill(cr);
    // A filled quadrilateral between the stem tops forms the thick beam.
    cairo_move_to(cr, -6, -24);
    cairo_line_to(cr, 18, -30);
    cairo_line_to(cr, 18, -22);
    cairo_line_to(cr, -6, -16);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void cloudBust(cairo_t* cr) {
    setColor(cr, palette::goldLight);
    // Eight rays spaced pi/4 apart and turned by 0.2 radians. Each is a thin triangle from radius
    // 14 out to 34, 0.24 radians wide at the tip. All are filled in one call.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4 + 0.2;
        cairo_move_to(cr, 14 * std::cos(a), 14 * std::sin(a));
        cairo_line_to(cr, 34 * std::cos(a - 0.12), 34 * std::sin(a - 0.12));
        cairo_line_to(cr, 34 * std::cos(a + 0.12), 34 * std::sin(a + 0.12));
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    // The black cloud tile is drawn at half size over the rays' inner ends.
    tileAt(cr, 0, 2, 0.5, [](cairo_t* c) { tileart::blackCloud(c); });
}

void cookie(cairo_t* cr) {
    draw::ellipse(cr, 0, 0, 27, 27);
    draw::fillStroke(cr, Color::hex(0xd9a05b), kLine, 2.5);
    const double chips[6][2] = {{-10, -10}, {8, -14}, {12, 6}, {-4, 4}, {-14, 12}, {4, 16}};
    setColor(cr, Color::hex(0x4a2a18));
    for (const auto& c : chips) {
        draw::ellipse(cr, c[0], c[1], 3.6, 3);
        cairo_fill(cr);
    }
    // A bite taken out of it.
    cairo_new_path(cr);
    // The bite is a full circle on the upper-right edge, painted over the cookie in dark blue.
    cairo_arc(cr, 24, -20, 10, 0, 2 * M_PI);
    setColor(cr, Color::hex(0x1f3160));
    cairo_fill(cr);
}

void undoLoop(cairo_t* cr) {
    cairo_new_path(cr);
    // Stroked from 0.3 radians round to 2pi - 0.5, leaving a gap at the right of the circle.
    cairo_arc(cr, 0, 0, 24, 0.3, 2 * M_PI - 0.5);
    setColor(cr, kWhite);
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
    // The arrowhead is placed relative to the point where the arc ends.
    const double a = 2 * M_PI - 0.5;
    cairo_move_to(cr, 24 * std::cos(a) + 10, 24 * std::sin(a) - 2);
    cairo_line_to(cr, 24 * std::cos(a) - 6, 24 * std::sin(a) - 10);
    cairo_line_to(cr, 24 * std::cos(a) - 2, 24 * std::sin(a) + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The hands inside the loop point up and to the lower right from the centre.
    cairo_move_to(cr, 0, -12);
    cairo_line_to(cr, 0, 0);
    cairo_line_to(cr, 9, 6);
    cairo_set_line_width(cr, 4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void swapArrows(cairo_t* cr) {
    // dir 1 draws the upper-right...
    for (int dir : {1, -1}) {
        const double y = dir * 10;
        cairo_move_to(cr, -24 * dir, y);
        cairo_line_to(cr, 14 * dir, y);
        setColor(cr, dir > 0 ? Color::hex(0xf0bf7c) : Color::hex(0x8cc4f2));
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        cairo_move_to(cr, 28 * dir, y);
        cairo_line_to(cr, 12 * dir, y - 11);
        cairo_line_to(cr, 12 * dir, y + 11);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
}

void questionMark(cairo_t* cr) {
    cairo_new_path(cr);
    // The hook is an arc from pi to 2.3pi around (0, -12). A curve then bends it down to (0, 10),
    // and the dot sits below at (0, 24).
    cairo_arc(cr, 0, -12, 14, M_PI, 2.3 * M_PI);
    cairo_curve_to(cr, 6, 0, 0, 2, 0, 10);
    setColor(cr, kWhite.withAlpha(0.85));
    cairo_set_line_width(cr, 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    draw::ellipse(cr, 0, 24, 5, 5);
    cairo_fill(cr);
}

void chili(cairo_t* cr) {
    cairo_new_path(cr);
    cairo_move_to(cr, -10, -18);
    cairo_curve_to(cr, 14, -20, 24, 0, 18, 24);
    cairo_curve_to(cr, 10, 10, -6, 0, -16, -8);
    cairo_close_path(cr);
    filled(cr, Color::hex(0xe0402c));
    cairo_move_to(cr, -12, -14);
    cairo_curve_to(cr, -16, -24, -10, -30, -2, -30);
    setColor(cr, Color::hex(0x4f9a3a));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    // A small four-pointed spark beside the chili.
    draw::star(cr, 22, -22, 8, 3, 4);
    setColor(cr, palette::goldLight);
    cairo_fill(cr);
}

// The plaque's size in its cell: its shadow fades out before the cell's edge.
constexpr double PLAQUE_SCALE = 0.93;

// Scales about the cell centre (56.5 is half of 113) by PLAQUE_SCALE. Everything below is laid out
// in unscaled 113 cell units.
void plaque(cairo_t* cr, const Icon& icon, bool unknown) {
    cairo_translate(cr, 56.5, 56.5);
    cairo_scale(cr, PLAQUE_SCALE, PLAQUE_SCALE);
    cairo_translate(cr, -56.5, -56.5);
    auto disc = [](cairo_t* c) { draw::ellipse(c, 56.5, 56.5, 50, 50); };
    draw::softShadow(cr, disc, 0, 3, 5, 0.6);
    disc(cr);
    // The disc is given a radial fill centred above its middle at y 40, lighter near the top.
    draw::radialFill(cr, 56.5, 40, 70, Color::hex(0x2c4476), Color::hex(0x0d1530));
    cairo_new_path(cr);
    draw::ellipse(cr, 56.5, 56.5, 47, 47);
    // The rim gradient runs top to bottom across the ring, from y 6 to 106, which is about the
    // 47-radius ring plus its width.
    cairo_pattern_t* rim = cairo_pattern_create_linear(0, 6, 0, 106);
    addStop(rim, 0, unknown ? palette::grayLight : palette::goldLight);
    addStop(rim, 1, unknown ? palette::grayDark : palette::goldDark);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    cairo_save(cr);
    draw::ellipse(cr, 56.5, 56.5, 44, 44);
    // The icon is clipped to a radius of 44, inside the 6-wide rim stroked at 47. cairo_save and
    // cairo_restore undo the clip and the move to the icon's origin.
    cairo_clip(cr);
    cairo_translate(cr, 56.5, 58);
    icon(cr);
    cairo_restore(cr);
}

void drawAchievements(Canvas& canvas) {
    // Five rows of four; only the first entry of the last row is set.
    const std::array<std::array<Icon, 4>, 5> icons = {{
        {ghost, goodBoy, creation, island},
        {bulb, eyeIcon, brokenTile, [](cairo_t* c) { stars(c, 2, palette::grayLight); }},
        {footprints, songNote, cloudBust, [](cairo_t* c) { stars(c, 3, palette::gold); }},
        {cookie, undoLoop, swapArrows, questionMark},
        {chili, nullptr, nullptr, nullptr},
    }};
    const Grid g{113, 113, 1};
    for (int r = 0; r < 5; ++r) {
        for (int c = 0; c < 4; ++c) {
            const Icon& icon = icons[r][c];
            // An Icon built from nullptr is empty, so those cells are left blank.
            if (!icon) continue;
            draw::inCell(canvas.cr(), g.x(c), g.y(r), 113, 113,
                         [&](cairo_t* x) { plaque(x, icon, c == 3 && r == 3); });
        }
    }
}

}  // namespace

void addTrophyPictures(std::vector<Picture>& out) {
    // 455 = 4 x 113 + 3 and 569 = 5 x 113 + 4, for four columns and five rows with a one-pixel
    // gap.
    out.push_back({"achievements.png", 455, 569, 113, 113, 1, drawAchievements});
}

}  // namespace assetgen
