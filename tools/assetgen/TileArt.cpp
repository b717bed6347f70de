#include "TileArt.h"

#include <array>
#include <cmath>
#include <vector>

#include "Draw.h"
#include "Palette.h"

namespace assetgen::tileart {

namespace {

using palette::blue;
using palette::brown;

constexpr double kX = 2, kY = 2, kW = 86, kH = 86, kR = 8;
constexpr double kEdge = 8;  // depth of the front edge below the face

struct Look {
    Color face;
    Color light;
    Color dark;
};

Look lookOf(int colour) {
    switch (colour) {
        case 0:
            return {brown, palette::brownLight, palette::brownDark};
        case 1:
            return {blue, palette::blueLight, palette::blueDark};
        default:
            return {palette::gray, palette::grayLight, palette::grayDark};
    }
}

void facePath(cairo_t* cr) {
    draw::roundedRect(cr, kX, kY, kW, kH, kR);
}

// Fills the current path (kept) with one colour's face look, or the two halves of "both".
void paintFace(cairo_t* cr, int colour, double dim) {
    auto paintOne = [&](const Look& l) {
        draw::gradientFill(cr, 0, 0, 90, 90, l.light.mix(l.face, 0.55).darker(dim),
                           l.face.darker(0.08 + dim));
    };
    if (colour != 2) {
        paintOne(lookOf(colour));
        return;
    }
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, -5, -5);
    cairo_line_to(cr, 95, -5);
    cairo_line_to(cr, -5, 95);
    cairo_close_path(cr);
    paintOne(lookOf(0));
    cairo_new_path(cr);
    cairo_move_to(cr, 95, -5);
    cairo_line_to(cr, 95, 95);
    cairo_line_to(cr, -5, 95);
    cairo_close_path(cr);
    paintOne(lookOf(1));
    cairo_new_path(cr);
    // The seam between the two colours.
    cairo_move_to(cr, 0, 90);
    cairo_line_to(cr, 90, 0);
    setColor(cr, Color::hex(0xffffff, 0.55));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void edgeColour(cairo_t* cr, int colour, double dim) {
    // The front edge lies under the face's bottom edge, which is the blue half on "both".
    setColor(cr, lookOf(colour == 2 ? 1 : colour).dark.darker(dim));
    cairo_fill(cr);
}

// The slab: front edge, face, bevel and inset panel.
void slab(cairo_t* cr, int colour, double dim = 0) {
    draw::roundedRect(cr, kX, kY + kEdge, kW, kH, kR);
    edgeColour(cr, colour, dim);
    // The face.
    facePath(cr);
    paintFace(cr, colour, dim);
    cairo_new_path(cr);
    // Bevel: light along the top and left, dark along the bottom and right.
    cairo_save(cr);
    facePath(cr);
    cairo_clip(cr);
    draw::roundedRect(cr, kX + 1.5, kY + 1.5, kW - 3, kH - 3, kR - 1);
    cairo_pattern_t* bevel = cairo_pattern_create_linear(0, 0, 90, 90);
    addStop(bevel, 0, Color::hex(0xffffff, 0.55));
    addStop(bevel, 0.5, Color::hex(0xffffff, 0.0));
    addStop(bevel, 1, Color::hex(0x000000, 0.35));
    cairo_set_source(cr, bevel);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_pattern_destroy(bevel);
    // A faint inset panel gives the tile its floor-tile feel.
    draw::roundedRect(cr, 12, 12, 66, 66, 5);
    setColor(cr, Color::hex(0x000000, 0.10));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    draw::roundedRect(cr, 13.5, 13.5, 66, 66, 5);
    setColor(cr, Color::hex(0xffffff, 0.10));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void grayStuds(cairo_t* cr) {
    // Four studs mark the gray tile as the one that never breaks.
    for (auto [x, y] :
         std::array<std::array<double, 2>, 4>{{{12, 12}, {78, 12}, {12, 78}, {78, 78}}}) {
        draw::ellipse(cr, x, y + 0.8, 4, 4);
        setColor(cr, Color::hex(0x000000, 0.3));
        cairo_fill(cr);
        draw::ellipse(cr, x, y, 3.5, 3.5);
        draw::radialFill(cr, x - 1, y - 1, 4, palette::grayLight.lighter(0.4), palette::gray);
        cairo_new_path(cr);
    }
}

using Polyline = std::vector<std::array<double, 2>>;

void strokeCrack(cairo_t* cr, const Polyline& line, double width) {
    auto trace = [&](double dx, double dy) {
        cairo_new_path(cr);
        for (const auto& p : line)
            cairo_line_to(cr, p[0] + dx, p[1] + dy);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    trace(0.8, 1.0);
    setColor(cr, Color::hex(0xffffff, 0.35));
    cairo_set_line_width(cr, width * 0.7);
    cairo_stroke(cr);
    trace(0, 0);
    setColor(cr, Color::hex(0x140c08, 0.85));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

const std::vector<Polyline>& crackLines() {
    static const std::vector<Polyline> lines = {
        {{24, 3}, {30, 16}, {27, 27}, {38, 37}, {45, 47}, {58, 52}, {66, 63}, {72, 76}, {70, 88}},
        {{45, 47}, {34, 55}, {30, 66}, {18, 72}},
        {{38, 37}, {52, 30}, {60, 20}, {74, 15}},
        {{58, 52}, {72, 50}, {86, 44}},
        {{30, 66}, {34, 78}},
    };
    return lines;
}

// The face cut into shards along the cracks, each pushed outward and tilted.
void shards(cairo_t* cr, int colour) {
    struct Shard {
        Polyline outline;
        double dx, dy, turn;
    };
    static const std::vector<Shard> pieces = {
        {{{2, 2},
          {24, 2},
          {30, 16},
          {27, 27},
          {38, 37},
          {45, 47},
          {34, 55},
          {30, 66},
          {18, 72},
          {2, 74}},
         -4,
         -3,
         -0.06},
        {{{24, 2}, {88, 2}, {88, 44}, {72, 50}, {58, 52}, {45, 47}, {38, 37}, {27, 27}, {30, 16}},
         3,
         -4,
         0.05},
        {{{45, 47}, {58, 52}, {72, 50}, {88, 44}, {88, 88}, {70, 88}, {72, 76}, {66, 63}},
         5,
         5,
         0.08},
        {{{2, 74}, {18, 72}, {30, 66}, {34, 55}, {45, 47}, {66, 63}, {72, 76}, {70, 88}, {2, 88}},
         -3,
         6,
         -0.07},
    };
    for (const auto& s : pieces) {
        double cx = 0, cy = 0;
        for (const auto& p : s.outline) {
            cx += p[0];
            cy += p[1];
        }
        cx /= static_cast<double>(s.outline.size());
        cy /= static_cast<double>(s.outline.size());
        cairo_save(cr);
        cairo_translate(cr, cx + s.dx, cy + s.dy + 3);
        cairo_rotate(cr, s.turn);
        cairo_scale(cr, 0.86, 0.86);
        cairo_translate(cr, -cx, -cy);
        auto outline = [&](double down) {
            cairo_new_path(cr);
            for (const auto& p : s.outline)
                cairo_line_to(cr, p[0], p[1] + down);
            cairo_close_path(cr);
        };
        // The shard's broken side, then its face.
        outline(kEdge);
        edgeColour(cr, colour, 0.35);
        outline(0);
        cairo_save(cr);
        cairo_clip_preserve(cr);
        facePath(cr);
        cairo_new_path(cr);
        outline(0);
        paintFace(cr, colour, 0.22);
        cairo_restore(cr);
        outline(0);
        setColor(cr, Color::hex(0x140c08, 0.6));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

void padGlow(cairo_t* cr, const Color& c, double strength) {
    cairo_pattern_t* p = cairo_pattern_create_radial(45, 45, 4, 45, 45, 44);
    addStop(p, 0, c.withAlpha(0.95 * strength));
    addStop(p, 0.45, c.withAlpha(0.55 * strength));
    addStop(p, 1, c.withAlpha(0));
    cairo_set_source(cr, p);
    facePath(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void pawPrint(cairo_t* cr, double cx, double cy, double s, const Color& c) {
    setColor(cr, c);
    draw::ellipse(cr, cx, cy + 3 * s, 6.5 * s, 5.5 * s);
    cairo_fill(cr);
    const std::array<std::array<double, 2>, 4> toes = {
        {{-7.5, -4}, {-2.7, -8.5}, {2.7, -8.5}, {7.5, -4}}};
    for (const auto& t : toes) {
        draw::ellipse(cr, cx + t[0] * s, cy + t[1] * s, 2.6 * s, 3.2 * s);
        cairo_fill(cr);
    }
}

// A shoe print, toe up, its heel apart from the sole.
void shoePrint(cairo_t* cr, double cx, double cy, double tilt) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, tilt);
    draw::ellipse(cr, 0, -4, 4.6, 7.2);
    cairo_fill(cr);
    draw::ellipse(cr, 0, 7.5, 3.6, 3.4);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The face of an exit's owner, as the story cards draw it: skin, eyes and smile.
void face(cairo_t* cr, double cx, double cy, double r) {
    draw::ellipse(cr, cx, cy, r, r * 1.04);
    setColor(cr, Color::hex(0xfff3e6));
    cairo_fill(cr);
    setColor(cr, Color::hex(0x2a2030));
    for (double side : {-1.0, 1.0}) {
        draw::ellipse(cr, cx + side * r * 0.38, cy + r * 0.18, 1.5, 1.9);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + r * 0.42, r * 0.28, 0.25 * M_PI, 0.75 * M_PI);
    cairo_set_line_width(cr, 1.4);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Shoulders in the owner's clothes, cut off by the pad's inner ring.
void shoulders(cairo_t* cr, const Color& clothes) {
    cairo_save(cr);
    draw::ellipse(cr, 45, 45, 18.5, 18.5);
    cairo_clip(cr);
    cairo_move_to(cr, 28, 68);
    cairo_curve_to(cr, 28, 56, 33, 53, 45, 53);
    cairo_curve_to(cr, 57, 53, 62, 56, 62, 68);
    cairo_close_path(cr);
    setColor(cr, clothes);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Vud: short brown hair swept to one side, his brown jacket and tie.
void vudMark(cairo_t* cr) {
    const double cx = 45, cy = 42, r = 11;
    shoulders(cr, Color::hex(0x7a4a2a));
    // The shirt's collar and the tie under the chin.
    setColor(cr, Color::hex(0xfff3e6));
    cairo_move_to(cr, 40, 53);
    cairo_line_to(cr, 45, 61);
    cairo_line_to(cr, 50, 53);
    cairo_close_path(cr);
    cairo_fill(cr);
    setColor(cr, Color::hex(0xa8322a));
    cairo_move_to(cr, 43.6, 54);
    cairo_line_to(cr, 46.4, 54);
    cairo_line_to(cr, 47.6, 60.5);
    cairo_line_to(cr, 45, 63.5);
    cairo_line_to(cr, 42.4, 60.5);
    cairo_close_path(cr);
    cairo_fill(cr);
    face(cr, cx, cy, r);
    // The hair: a cap over the crown with a fringe falling to his right.
    setColor(cr, Color::hex(0x6b4226));
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r + 1.2, M_PI * 1.02, M_PI * 1.98);
    cairo_curve_to(cr, cx + r, cy - 2, cx + 5, cy - 5, cx + 1, cy - 4.5);
    cairo_curve_to(cr, cx - 3, cy - 4, cx - 7, cy - 1, cx - r - 1, cy + 1);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// Virovave: long dark hair framing her face, with her light headband.
void virovaveMark(cairo_t* cr) {
    const double cx = 45, cy = 43, r = 10;
    const Color hair = Color::hex(0x1f2850);
    shoulders(cr, Color::hex(0x2f6cc0));
    setColor(cr, hair);
    cairo_move_to(cr, cx - 13, 62);
    cairo_curve_to(cr, cx - 17, 50, cx - 16, 28, cx, 28);
    cairo_curve_to(cr, cx + 16, 28, cx + 17, 50, cx + 13, 62);
    cairo_curve_to(cr, cx + 8, 64, cx + 6, 60, cx + 7, 52);
    cairo_line_to(cr, cx - 7, 52);
    cairo_curve_to(cr, cx - 6, 60, cx - 8, 64, cx - 13, 62);
    cairo_close_path(cr);
    cairo_fill(cr);
    face(cr, cx, cy, r);
    // The fringe, parted in the middle, over her forehead.
    setColor(cr, hair);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r + 0.8, M_PI, 2 * M_PI);
    cairo_curve_to(cr, cx + r, cy - 3, cx + 4, cy - 5, cx, cy - 6);
    cairo_curve_to(cr, cx - 4, cy - 5, cx - r, cy - 3, cx - r - 0.8, cy);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy + 1, r + 1.5, M_PI * 1.12, M_PI * 1.88);
    setColor(cr, Color::hex(0x9fdcff));
    cairo_set_line_width(cr, 2.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void cloudPuffs(cairo_t* cr, const std::vector<std::array<double, 3>>& puffs, double dy,
                double grow = 0) {
    cairo_new_path(cr);
    for (const auto& p : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0], p[1] + dy, p[2] + grow, 0, 2 * M_PI);
    }
}

// Paints the part of the cloud that the cloud moved down by `shift` does not cover: its top
// rims for a positive shift, its undersides for a negative one.
void cloudBand(cairo_t* cr, const std::vector<std::array<double, 3>>& puffs, double shift,
               const Color& c) {
    cairo_push_group(cr);
    cloudPuffs(cr, puffs, 0);
    setColor(cr, c.withAlpha(1));
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cloudPuffs(cr, puffs, shift);
    setColor(cr, palette::black);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, c.a);
}

const std::vector<std::array<double, 3>>& tilePuffs() {
    static const std::vector<std::array<double, 3>> puffs = {
        {24, 38, 17}, {45, 27, 21}, {66, 38, 18}, {19, 60, 15}, {40, 58, 22},
        {63, 60, 20}, {76, 53, 12}, {30, 74, 13}, {55, 76, 14}, {45, 45, 20},
    };
    return puffs;
}

}  // namespace

void plain(cairo_t* cr, int colour) {
    slab(cr, colour);
    if (colour == 3) grayStuds(cr);
}

void cracked(cairo_t* cr, int colour) {
    plain(cr, colour);
    cairo_save(cr);
    facePath(cr);
    cairo_clip(cr);
    const auto& lines = crackLines();
    for (size_t i = 0; i < lines.size(); ++i)
        strokeCrack(cr, lines[i], i == 0 ? 2.6 : 1.8);
    cairo_restore(cr);
}

void breaking(cairo_t* cr, int colour) {
    // The pieces drift apart from the tile's middle.
    cairo_save(cr);
    cairo_translate(cr, 45, 45);
    cairo_scale(cr, 0.92, 0.92);
    cairo_translate(cr, -45, -45);
    shards(cr, colour);
    cairo_restore(cr);
}

void grayBase(cairo_t* cr) {
    slab(cr, 3, 0.08);
}

void exclusive(cairo_t* cr) {
    slab(cr, 2);
    // A footplate for one pair of feet: room for one character at a time.
    const auto plate = [](cairo_t* c) { draw::roundedRect(c, 24, 23, 42, 44, 9); };
    draw::softShadow(cr, plate, 0, 1.5, 3, 0.45);
    plate(cr);
    setColor(cr, Color::hex(0x2d2a30, 0.25));
    cairo_fill_preserve(cr);
    setColor(cr, Color::hex(0xffffff, 0.9));
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
    setColor(cr, Color::hex(0xffffff, 0.92));
    shoePrint(cr, 38.5, 45, -0.12);
    shoePrint(cr, 51.5, 45, 0.12);
}

void lightBomb(cairo_t* cr) {
    slab(cr, 3, -0.1);
    // A gem of light set in a socket, sending short rays outward.
    draw::ellipse(cr, 45, 47, 22, 22);
    setColor(cr, Color::hex(0x3a3f48, 0.85));
    cairo_fill(cr);
    draw::radialGlow(cr, 45, 45, 40, palette::goldLight.withAlpha(0.9));
    setColor(cr, palette::goldLight.withAlpha(0.95));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 4; ++i) {
        const double a = i * M_PI / 2;
        cairo_move_to(cr, 45 + 22 * std::cos(a), 45 + 22 * std::sin(a));
        cairo_line_to(cr, 45 + 36 * std::cos(a), 45 + 36 * std::sin(a));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
    // The faceted gem.
    cairo_move_to(cr, 45, 28);
    cairo_line_to(cr, 58, 40);
    cairo_line_to(cr, 45, 62);
    cairo_line_to(cr, 32, 40);
    cairo_close_path(cr);
    draw::gradientFill(cr, 32, 28, 58, 62, palette::white, palette::gold);
    setColor(cr, palette::goldDark);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_move_to(cr, 32, 40);
    cairo_line_to(cr, 58, 40);
    cairo_move_to(cr, 45, 28);
    cairo_line_to(cr, 40, 40);
    cairo_line_to(cr, 45, 62);
    cairo_line_to(cr, 50, 40);
    cairo_line_to(cr, 45, 28);
    setColor(cr, Color::hex(0xb07010, 0.6));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void exitPad(cairo_t* cr, int owner) {
    Color c;
    switch (owner) {
        case 0:
            c = Color::hex(0xffb347);
            break;
        case 1:
            c = Color::hex(0x6fc3ff);
            break;
        case 2:
            c = Color::hex(0xf4f8ff);
            break;
        default:
            c = Color::hex(0xffffff);
            break;
    }
    padGlow(cr, c, 1.0);
    // Rings of the pad.
    if (owner == 3) {
        // Anyone's exit: a ring in the three characters' colours.
        const Color ring[3] = {Color::hex(0xffb347), Color::hex(0x6fc3ff), Color::hex(0xffffff)};
        for (int i = 0; i < 3; ++i) {
            cairo_new_path(cr);
            cairo_arc(cr, 45, 45, 30, -M_PI / 2 + i * 2 * M_PI / 3 + 0.12,
                      -M_PI / 2 + (i + 1) * 2 * M_PI / 3 - 0.12);
            setColor(cr, ring[i]);
            cairo_set_line_width(cr, 5);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    } else {
        draw::ellipse(cr, 45, 45, 30, 30);
        setColor(cr, c.lighter(0.3));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    draw::ellipse(cr, 45, 45, 20, 20);
    setColor(cr, c.lighter(0.5).withAlpha(0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The owner's mark in the middle.
    const Color mark = Color::hex(0xffffff, 0.95);
    switch (owner) {
        case 0:
            vudMark(cr);
            break;
        case 1:
            virovaveMark(cr);
            break;
        case 2:
            pawPrint(cr, 45, 47, 1.05, mark);
            break;
        default:
            draw::star(cr, 45, 46, 11, 5, 5);
            setColor(cr, mark);
            cairo_fill(cr);
            break;
    }
}

void beam(cairo_t* cr, bool vertical, double strength) {
    cairo_save(cr);
    if (!vertical) {
        // Drawn as the vertical beam turned a quarter, centred on the tile face.
        cairo_translate(cr, 45, 45);
        cairo_rotate(cr, -M_PI / 2);
        cairo_translate(cr, -45, -48.5);
    }
    const double cx = 45;
    const double len = vertical ? kCellH : 90;
    const double top = vertical ? 0 : 3.5;
    cairo_pattern_t* p = cairo_pattern_create_linear(cx - 22, 0, cx + 22, 0);
    addStop(p, 0, palette::gold.withAlpha(0));
    addStop(p, 0.3, palette::gold.withAlpha(0.45 * strength));
    addStop(p, 0.5, palette::white.withAlpha(0.95 * strength));
    addStop(p, 0.7, palette::gold.withAlpha(0.45 * strength));
    addStop(p, 1, palette::gold.withAlpha(0));
    cairo_rectangle(cr, cx - 22, top, 44, len);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void blackCloud(cairo_t* cr) {
    const auto& puffs = tilePuffs();
    // Its shadow on the floor, then the cloud with a dark underside and a faint violet rim.
    draw::softShadow(
        cr, [&](cairo_t* c) { cloudPuffs(c, puffs, 0); }, 0, 6, 6, 0.45);
    // The outline is the grown silhouette showing around the cloud.
    cloudPuffs(cr, puffs, 0, 1.5);
    setColor(cr, Color::hex(0x0a0710, 0.8));
    cairo_fill(cr);
    cloudPuffs(cr, puffs, 0);
    draw::gradientFill(cr, 0, 10, 0, 92, palette::cloudMid, palette::cloudDark.darker(0.3));
    cairo_new_path(cr);
    // A faint violet rim where the puffs catch the light from above.
    cloudBand(cr, puffs, 3, Color::hex(0x9a82c0, 0.4));
}

void whiteCloud(cairo_t* cr) {
    const auto& puffs = tilePuffs();
    draw::softShadow(
        cr, [&](cairo_t* c) { cloudPuffs(c, puffs, 0); }, 0, 7, 6, 0.35, Color::hex(0x10183a));
    cloudPuffs(cr, puffs, 0, 1.5);
    setColor(cr, Color::hex(0x8ea3c9));
    cairo_fill(cr);
    cloudPuffs(cr, puffs, 0);
    draw::gradientFill(cr, 0, 8, 0, 92, palette::white, Color::hex(0xc9d6ee));
    cairo_new_path(cr);
    // Blue-gray shade along the puffs' undersides.
    cloudBand(cr, puffs, -4, Color::hex(0x9fb3d8, 0.45));
}

void ice(cairo_t* cr) {
    draw::roundedRect(cr, kX, kY + kEdge, kW, kH, kR);
    setColor(cr, Color::hex(0x5b9fc0));
    cairo_fill(cr);
    facePath(cr);
    draw::gradientFill(cr, 0, 0, 90, 90, Color::hex(0xeafaff), Color::hex(0x9fd9ef));
    setColor(cr, Color::hex(0x6fb6d6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Glossy streaks.
    cairo_save(cr);
    facePath(cr);
    cairo_clip(cr);
    setColor(cr, Color::hex(0xffffff, 0.75));
    for (auto [x, w] : std::array<std::array<double, 2>, 3>{{{14, 10}, {30, 4}, {58, 7}}}) {
        cairo_move_to(cr, x, 90);
        cairo_line_to(cr, x + 60, 0);
        cairo_line_to(cr, x + 60 + w, 0);
        cairo_line_to(cr, x + w, 90);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

}  // namespace assetgen::tileart
