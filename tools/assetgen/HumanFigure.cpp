/*
 * Draws a human figure with cairo from a HumanStyle of colours and a Pose, with y growing downward
 * and the feet near y 0. drawHuman wraps the style, the pose and a vertical offset of minus the
 * pose's bob into a Body. It then calls drawSide or drawFrontOrBack, which paint the parts back to
 * front, so later parts overlap earlier ones. Almost every part goes through partOf, which fills,
 * shades and outlines a shape callback in the shared ink; limbs are two stacked strokes instead.
 * Every height above the feet adds Body::b, so bobbing raises the torso, arms and head together
 * while the feet stay put.
 */
#include "HumanFigure.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "Draw.h"
#include "Palette.h"

namespace assetgen {

// `dressed` switches every clothing colour between two sets, while hair and eye colours are the
// same in both.
HumanStyle HumanStyle::vud(bool dressed) {
    HumanStyle s;
    s.dressed = dressed;
    s.hair = Color::hex(0x5a3520);
    s.hairLight = Color::hex(0x8a5a36);
    s.eyes = Color::hex(0x3b2417);
    if (dressed) {
        s.top = Color::hex(0x2c2b33);
        s.trim = Color::hex(0xf6f4ee);
        s.lower = Color::hex(0x25242b);
        s.legs = s.lower;
        s.shoes = Color::hex(0x141318);
        s.accent = Color::hex(0xc47a34);
    } else {
        s.top = Color::hex(0x9a6234);
        s.trim = Color::hex(0xf1e6cf);
        s.lower = Color::hex(0x3e4658);
        s.legs = s.lower;
        s.shoes = Color::hex(0x4a2c18);
        s.accent = Color::hex(0x6e2f22);
    }
    return s;
}

// Sets woman, which selects a skirt, thinner limbs, long hair, back hair and eyelashes elsewhere
// in this file. Dressed, the skirt takes the top's colour and the legs are skin.
HumanStyle HumanStyle::virovave(bool dressed) {
    HumanStyle s;
    s.woman = true;
    s.dressed = dressed;
    s.hair = Color::hex(0x2b2f4c);
    s.hairLight = Color::hex(0x56609a);
    s.eyes = Color::hex(0x24548f);
    if (dressed) {
        s.top = Color::hex(0x79b4ee);
        s.trim = Color::hex(0xe8f4ff);
        s.lower = s.top;
        s.legs = palette::skin;
        s.shoes = Color::hex(0xdfeaf7);
        s.accent = Color::hex(0xffffff);
    } else {
        s.top = Color::hex(0x3f84d2);
        s.trim = Color::hex(0xeef4fb);
        s.lower = Color::hex(0x273556);
        s.legs = Color::hex(0x2d3346);
        s.shoes = Color::hex(0x1e3d6e);
        s.accent = Color::hex(0x9fd0ff);
    }
    return s;
}

namespace {

// Every outline in the figure uses this slightly translucent ink at kLine width.
const Color kInk = palette::ink.withAlpha(0.92);
constexpr double kLine = 2.0;
// Multiplying by kRad turns degrees into radians.
constexpr double kRad = M_PI / 180;

using Pt = std::array<double, 2>;

// The point `len` away from (x, y) at `deg` degrees from straight down, positive towards +x.
Pt swing(double x, double y, double deg, double len) {
    // Angle 0 points straight down in y-down space: swing(0, 0, 90, 10) is (10, 0) and swing(0, 0,
    // 0, 10) is (0, 10).
    return {x + len * std::sin(deg * kRad), y + len * std::cos(deg * kRad)};
}

// A limb along the points: a thick round-capped line with an outline, joints seamless.
void limb(cairo_t* cr, std::initializer_list<Pt> pts, double r, const Color& c) {
    // The points are traced twice because each stroke consumes the path. The first stroke is ink,
    // 2·kLine wider than the limb, and the colour is stroked on top, leaving a kLine outline.
    // Round joins inside one path keep the bends free of seams.
    auto trace = [&] {
        cairo_new_path(cr);
        for (const auto& p : pts)
            cairo_line_to(cr, p[0], p[1]);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    trace();
    setColor(cr, kInk);
    cairo_set_line_width(cr, 2 * r + 2 * kLine);
    cairo_stroke(cr);
    trace();
    setColor(cr, c);
    cairo_set_line_width(cr, 2 * r);
    cairo_stroke(cr);
}

// Adds a closed sub-path without filling it, so several calls can build one shape that is then
// filled once.
void poly(cairo_t* cr, std::initializer_list<Pt> pts) {
    cairo_new_sub_path(cr);
    for (const auto& p : pts)
        cairo_line_to(cr, p[0], p[1]);
    cairo_close_path(cr);
}

// A smooth closed shape through the points (Catmull-Rom turned into Bezier curves).
void smooth(cairo_t* cr, const std::vector<Pt>& pts) {
    // Expects at least one point. For segment p1→p2, the control points are p1 + (p2 − p0)/6 and
    // p2 − (p3 − p1)/6, with indices wrapping so the curve closes smoothly. For a unit square, the
    // first control point of the top edge is (1/6, −1/6), so each edge bulges outward.
    const size_t n = pts.size();
    cairo_new_sub_path(cr);
    cairo_move_to(cr, pts[0][0], pts[0][1]);
    for (size_t i = 0; i < n; ++i) {
        const Pt& p0 = pts[(i + n - 1) % n];
        const Pt& p1 = pts[i];
        const Pt& p2 = pts[(i + 1) % n];
        const Pt& p3 = pts[(i + 2) % n];
        cairo_curve_to(cr, p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                       p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1]);
    }
    cairo_close_path(cr);
}

// Applies the default 0.18 shade band unless the caller passes its own value; 0 gives a flat fill.
void partOf(cairo_t* cr, const draw::PathFn& shape, const Color& fill, double shade = 0.18) {
    draw::part(cr, shape, fill, kInk, kLine, shade);
}

// Holds references to the style and the pose, so a Body must not outlive them.
struct Body {
    const HumanStyle& s;
    const Pose& p;
    double b;  // body offset, negative when raised

    // The head's centre sits 122 above the floor point; with a bob of 3, b is -3 and the centre is
    // at -125.
    double headY() const { return -122 + b; }
};

// ---- legs and feet ----

void shoe(cairo_t* cr, const Body& body, Pt foot, double turn, bool side) {
    // The shoe is drawn in its own frame, moved to the foot and rotated by `turn` radians, then
    // restored.
    cairo_save(cr);
    cairo_translate(cr, foot[0], foot[1]);
    cairo_rotate(cr, turn);
    // Pointed toes stand the foot up as a tall ellipse. Otherwise the foot lies flat and, in side
    // view, sits 4 forward so the toe points towards +x.
    if (body.p.pointToes) {
        partOf(
            cr, [&](cairo_t* c) { draw::ellipse(c, side ? 2 : 0, 2, side ? 5 : 5.5, 7); },
            body.s.shoes);
    } else {
        partOf(
            cr, [&](cairo_t* c) { draw::ellipse(c, side ? 4 : 0, -1, side ? 10 : 8, 4.8); },
            body.s.shoes);
    }
    cairo_restore(cr);
}

void legFront(cairo_t* cr, const Body& body, double side, double lift) {
    const double legR = body.s.woman ? 5 : 6.2;
    // Resting on one leg: the hips sit over it and the other knee bends inward.
    const double w = body.p.weight;
    // With weight w and side ±1, the hip shifts by w·4 and tilts by side·w·1.5. The leg where
    // w·side < 0 is the relaxed one: for w 0.5, the left leg (side -1) relaxes.
    const Pt hip{side * 8 + w * 4, -44 + body.b + side * w * 1.5};
    const double toeDrop = body.p.pointToes ? 6 : 0;
    const bool relaxed = w * side < 0;
    // A relaxed foot steps 3 further out and rises by |w|·2. Pointed toes bring the foot in to 6
    // from the centre line instead of 9 and drop it by 6.
    const Pt foot{side * (body.p.pointToes ? 6 : 9) + (relaxed ? side * 3 : w * 2),
                  -6 - lift + toeDrop - (relaxed ? std::fabs(w) * 2 : 0)};
    if (relaxed) {
        // The relaxed knee bends towards the centre line by |w|·4 from the midpoint between hip
        // and foot.
        const Pt knee{(hip[0] + foot[0]) / 2 - side * std::fabs(w) * 4, (hip[1] + foot[1]) / 2};
        limb(cr, {hip, knee, foot}, legR, body.s.legs);
    } else {
        limb(cr, {hip, foot}, legR, body.s.legs);
    }
    // The shoe sits 2 below the leg's end and turns outward by 0.25 radians on a relaxed leg.
    shoe(cr, body, {foot[0], foot[1] + 2}, relaxed ? side * 0.25 : 0, false);
}

void legSide(cairo_t* cr, const Body& body, double swingDeg, bool far, bool passing) {
    const double legR = body.s.woman ? 5 : 6.2;
    const Pt hip{0, -44 + body.b};
    // Thigh and shin share the swing angle, which makes a straight leg, unless the leg is passing
    // under the body or the toes point.
    double thigh = swingDeg, shin = swingDeg;
    if (passing) {
        const double amount = std::fabs(body.p.passing);
        // A passing leg lifts its knee forward by 12° and folds its shin back by 40°, both scaled
        // by |passing|. Pointed toes override this with a straight leg at 30% of the swing.
        thigh = 12 * amount;
        shin = -40 * amount;
    }
    if (body.p.pointToes) {
        thigh = swingDeg * 0.3;
        shin = thigh;
    }
    // Thigh and shin are 21 each, so a straight leg hanging from the hip at -44 with b 0 ends at y
    // -2.
    const Pt knee = swing(hip[0], hip[1], thigh, 21);
    const Pt foot = swing(knee[0], knee[1], shin, 21);
    // The far leg and its shoe are darkened so they read as being behind the near leg.
    const Color c = far ? body.s.legs.darker(0.22) : body.s.legs;
    limb(cr, {hip, knee, foot}, legR, c);
    Body shoeBody = body;
    HumanStyle dim = body.s;
    if (far) dim.shoes = body.s.shoes.darker(0.25);
    const Body farBody{dim, body.p, body.b};
    // The shoe turns by half the shin's angle, converted to radians and with the opposite sign.
    shoe(cr, far ? farBody : shoeBody, {foot[0], foot[1] + 1}, -shin * kRad * 0.5, true);
}

// ---- torso ----

void skirt(cairo_t* cr, const Body& body, double half, double bottom, const Color& c) {
    // The skirt runs from the waist at -66 out to ±half at the hem line `bottom`, and its hem dips
    // by 4 in the middle; the torso functions choose `half` and `bottom`.
    const double b = body.b;
    partOf(
        cr,
        [&](cairo_t* x) {
            cairo_new_sub_path(x);
            cairo_move_to(x, -13, -66 + b);
            cairo_line_to(x, 13, -66 + b);
            cairo_curve_to(x, 16, -55 + b, half, bottom + b - 8, half + 1, bottom + b);
            cairo_curve_to(x, half * 0.4, bottom + b + 4, -half * 0.4, bottom + b + 4, -half - 1,
                           bottom + b);
            cairo_curve_to(x, -half, bottom + b - 8, -16, -55 + b, -13, -66 + b);
            cairo_close_path(x);
        },
        c);
}

// Women get a skirt under a smooth bodice and return early. Men get a jacket, and `back` replaces
// its front details with a faint centre seam.
void torsoFront(cairo_t* cr, const Body& body, bool back) {
    const HumanStyle& s = body.s;
    const double b = body.b;
    if (s.woman) {
        // Dressed, the skirt reaches -8, close to the floor, and spreads to 30. Otherwise it stops
        // at -34 with a half-width of 22.
        const double hem = s.dressed ? -8 : -34;
        const double half = s.dressed ? 30 : 22;
        skirt(cr, body, half, hem, s.lower);
        partOf(
            cr,
            [&](cairo_t* x) {
                smooth(x, {{-16, -90 + b}, {16, -90 + b}, {13, -64 + b}, {-13, -64 + b}});
            },
            s.top);
        if (s.dressed) {
            // The sash of the gown.
            partOf(
                cr, [&](cairo_t* x) { draw::roundedRect(x, -14, -68 + b, 28, 6, 3); },
                s.top.darker(0.25), 0);
        } else if (!back) {
            // Collar.
            cairo_save(cr);
            // The collar moves sideways by bodyTurn so the chest seems to face a little to one
            // side.
            cairo_translate(cr, body.p.bodyTurn, 0);
            partOf(
                cr,
                [&](cairo_t* x) {
                    poly(x, {{-8, -91 + b},
                             {0, -84 + b},
                             {8, -91 + b},
                             {5, -79 + b},
                             {0, -84 + b},
                             {-5, -79 + b}});
                },
                s.trim, 0);
            cairo_restore(cr);
        }
        return;
    }
    partOf(
        cr,
        [&](cairo_t* x) {
            smooth(x, {{-18, -89 + b},
                       {18, -89 + b},
                       {17, -60 + b},
                       {15, -44 + b},
                       {-15, -44 + b},
                       {-17, -60 + b}});
        },
        s.top);
    if (back) {
        cairo_move_to(cr, 0, -80 + b);
        cairo_line_to(cr, 0, -46 + b);
        setColor(cr, kInk.withAlpha(0.35));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        return;
    }
    // Shirt in the opening of the jacket, and the tie or bow.
    cairo_save(cr);
    // The shirt, tie or bow, lapels and buttons all shift together by bodyTurn until the restore.
    cairo_translate(cr, body.p.bodyTurn, 0);
    partOf(
        cr,
        [&](cairo_t* x) {
            poly(x, {{-9, -89 + b}, {9, -89 + b}, {0, -66 + b}});
        },
        s.trim, 0);
    // Dressed, two triangles meeting under the collar make a bow; otherwise a five-point tie hangs
    // down to -67.
    if (s.dressed) {
        partOf(
            cr,
            [&](cairo_t* x) {
                poly(x, {{0, -85 + b}, {-8, -89 + b}, {-8, -81 + b}});
                poly(x, {{0, -85 + b}, {8, -89 + b}, {8, -81 + b}});
            },
            s.accent, 0);
    } else {
        partOf(
            cr,
            [&](cairo_t* x) {
                poly(x, {{-2.5, -87 + b},
                         {2.5, -87 + b},
                         {3.5, -72 + b},
                         {0, -67 + b},
                         {-3.5, -72 + b}});
            },
            s.accent, 0);
    }
    // Lapels and buttons.
    setColor(cr, kInk.withAlpha(0.45));
    cairo_set_line_width(cr, 1.2);
    cairo_move_to(cr, -9, -89 + b);
    cairo_line_to(cr, -3, -70 + b);
    cairo_move_to(cr, 9, -89 + b);
    cairo_line_to(cr, 3, -70 + b);
    cairo_stroke(cr);
    // The two buttons at -60 and -52 take the same translucent ink as the lapels, because the
    // source colour is still set.
    for (double y : {-60.0, -52.0}) {
        draw::ellipse(cr, 0, y + b, 1.6, 1.6);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The side torso faces +x, so the collar trim sits on the right, between x 6 and 12.
void torsoSide(cairo_t* cr, const Body& body) {
    const HumanStyle& s = body.s;
    const double b = body.b;
    if (s.woman) {
        const double hem = s.dressed ? -8 : -34;
        const double half = s.dressed ? 24 : 17;
        skirt(cr, body, half, hem, s.lower);
        partOf(
            cr,
            [&](cairo_t* x) {
                smooth(
                    x,
                    {{-11, -90 + b}, {10, -90 + b}, {13, -76 + b}, {10, -64 + b}, {-11, -64 + b}});
            },
            s.top);
        if (s.dressed) {
            partOf(
                cr, [&](cairo_t* x) { draw::roundedRect(x, -12, -68 + b, 24, 6, 3); },
                s.top.darker(0.25), 0);
        }
        return;
    }
    partOf(
        cr,
        [&](cairo_t* x) {
            smooth(x, {{-12, -89 + b},
                       {11, -89 + b},
                       {14, -70 + b},
                       {12, -44 + b},
                       {-12, -44 + b},
                       {-13, -66 + b}});
        },
        s.top);
    partOf(
        cr,
        [&](cairo_t* x) {
            poly(x, {{6, -89 + b}, {12, -88 + b}, {9, -74 + b}});
        },
        s.trim, 0);
}

// ---- arms ----

void arm(cairo_t* cr, const Body& body, Pt shoulder, Pt hand, bool far) {
    // The far arm's sleeve and hand are darkened, like the far leg.
    const Color sleeve = far ? body.s.top.darker(0.2) : body.s.top;
    limb(cr, {shoulder, hand}, body.s.woman ? 4.6 : 5.4, sleeve);
    // The hand is a 5.2-radius disc drawn after the sleeve, so it covers the sleeve's round cap.
    partOf(
        cr, [&](cairo_t* x) { draw::ellipse(x, hand[0], hand[1], 5.2, 5.2); },
        far ? palette::skin.darker(0.12) : palette::skin, 0.1);
}

// An arm bent at the elbow: upper arm at `deg` from hanging, the forearm `bend` further.
void bentArm(cairo_t* cr, const Body& body, Pt shoulder, double deg, double bend, bool far) {
    // A bend of zero draws a straight arm 36 long. Otherwise two segments of 18 meet at the elbow,
    // with the forearm turned `bend` degrees further than the upper arm.
    if (bend == 0) {
        arm(cr, body, shoulder, swing(shoulder[0], shoulder[1], deg, 36), far);
        return;
    }
    const Pt elbow = swing(shoulder[0], shoulder[1], deg, 18);
    const Pt hand = swing(elbow[0], elbow[1], deg + bend, 18);
    const Color sleeve = far ? body.s.top.darker(0.2) : body.s.top;
    limb(cr, {shoulder, elbow, hand}, body.s.woman ? 4.6 : 5.4, sleeve);
    partOf(
        cr, [&](cairo_t* x) { draw::ellipse(x, hand[0], hand[1], 5.2, 5.2); },
        far ? palette::skin.darker(0.12) : palette::skin, 0.1);
}

// ---- head ----

void hairBackLayer(cairo_t* cr, const Body& body, Facing facing) {
    // Only women have hair behind the head, and it is drawn first so the body and head cover it.
    if (!body.s.woman) return;
    const double y = body.headY();
    if (facing == Facing::Side) {
        partOf(
            cr,
            [&](cairo_t* x) {
                smooth(x, {{-4, y - 28},
                           {-30, y - 16},
                           {-34, y + 14},
                           {-30, y + 40},
                           {-16, y + 44},
                           {-8, y + 20}});
            },
            body.s.hair);
        return;
    }
    partOf(
        cr,
        [&](cairo_t* x) {
            smooth(x, {{-30, y - 22},
                       {0, y - 32},
                       {30, y - 22},
                       {36, y + 10},
                       {38, y + 40},
                       {20, y + 46},
                       {-20, y + 46},
                       {-38, y + 40},
                       {-36, y + 10}});
        },
        body.s.hair);
}

void ear(cairo_t* cr, double x, double y) {
    partOf(
        cr, [&](cairo_t* c) { draw::ellipse(c, x, y, 4.5, 6.5); }, palette::skin, 0.1);
    cairo_new_path(cr);
    // A thin skin-shade arc inside the ear marks its inner curve.
    cairo_arc(cr, x, y, 2.4, 0.6 * M_PI, 1.6 * M_PI);
    setColor(cr, palette::skinShade.darker(0.1));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void eye(cairo_t* cr, const Body& body, double x, double y, bool outerRight) {
    // Closed eyes are a short arc that bows downward below the eye's centre.
    if (body.p.eyesClosed) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y - 2.5, 4.5, 0.15 * M_PI, 0.85 * M_PI);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        return;
    }
    // Open eyes stack a dark oval, a lighter iris low inside it, and a white highlight up and to
    // the left.
    draw::ellipse(cr, x, y, 4.3, 6);
    setColor(cr, body.s.eyes.darker(0.35));
    cairo_fill(cr);
    draw::ellipse(cr, x, y + 1.8, 3.2, 3.4);
    setColor(cr, body.s.eyes.lighter(0.15));
    cairo_fill(cr);
    draw::ellipse(cr, x - 1.3, y - 2.2, 1.7, 1.9);
    setColor(cr, palette::white);
    cairo_fill(cr);
    // Women get one lash flicking outward from the upper outer corner: to the right for the right
    // eye and to the left for the left eye.
    if (body.s.woman) {
        const double dir = outerRight ? 1 : -1;
        cairo_move_to(cr, x + dir * 3.2, y - 4.5);
        cairo_line_to(cr, x + dir * 6.3, y - 6.5);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
}

void mouth(cairo_t* cr, const Body& body, double x, double y) {
    // An open mouth is a closed half disc in dark red with an ink outline; otherwise the mouth is
    // a smile arc.
    if (body.p.openMouth) {
        cairo_new_path(cr);
        cairo_arc(cr, x, y - 1, 4.2, 0, M_PI);
        cairo_close_path(cr);
        setColor(cr, Color::hex(0x7a2a2a));
        cairo_fill_preserve(cr);
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        return;
    }
    cairo_new_path(cr);
    cairo_arc(cr, x, y - 4, 4.5, 0.25 * M_PI, 0.75 * M_PI);
    setColor(cr, kInk);
    cairo_set_line_width(cr, 1.8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Eyes, brows and mouth of an expression, about the face's centre line x = t.
void expressive(cairo_t* cr, const Body& body, const Expression& e, double t, double y) {
    using E = Expression;
    const Color ink = kInk;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // Blush on both cheeks, kept inside the face's outline when the head turns.
    for (double side : {-1.0, 1.0}) {
        // Cheeks sit 19 either side of t but are clamped to ±21.5. With t 4, the right cheek would
        // fall at 23 and stays at 21.5, inside the head's 31 radius.
        draw::ellipse(cr, std::clamp(side * 19 + t, -21.5, 21.5), y + 13, 4.8, 2.6);
        setColor(cr, Color::hex(0xf07f86, e.blush));
        cairo_fill(cr);
    }
    for (double side : {-1.0, 1.0}) {
        const double ex = side * 11 + t, ey = y + 3;
        E::Eyes kind = e.eyes;
        // A wink draws a happy closed eye on the left and an open eye on the right.
        if (kind == E::Eyes::Wink) kind = side < 0 ? E::Eyes::Happy : E::Eyes::Open;
        setColor(cr, ink);
        cairo_set_line_width(cr, 2);
        switch (kind) {
            case E::Eyes::Happy:
                cairo_new_path(cr);
                cairo_arc(cr, ex, ey + 2, 4.5, 1.15 * M_PI, 1.85 * M_PI);
                cairo_stroke(cr);
                break;
            case E::Eyes::Shut:
                cairo_new_path(cr);
                cairo_arc(cr, ex, ey - 2.5, 4.5, 0.15 * M_PI, 0.85 * M_PI);
                cairo_stroke(cr);
                break;
            case E::Eyes::HalfLid: {
                eye(cr, body, ex, ey + 1, side > 0);
                // The lid covers the lashes too, or their tips stray above it.
                cairo_rectangle(cr, ex - 8, ey - 8, 16, 8);
                setColor(cr, palette::skin);
                cairo_fill(cr);
                cairo_move_to(cr, ex - 5, ey);
                cairo_line_to(cr, ex + 5, ey);
                setColor(cr, ink);
                cairo_stroke(cr);
                break;
            }
            case E::Eyes::Wide:
                draw::ellipse(cr, ex, ey, 5, 6.5);
                setColor(cr, palette::white);
                cairo_fill_preserve(cr);
                setColor(cr, ink);
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                draw::ellipse(cr, ex, ey, 2, 2.4);
                setColor(cr, body.s.eyes.darker(0.4));
                cairo_fill(cr);
                break;
            default: {
                // Aside moves the pupils 2.2 to the left, Down moves them 1.8 lower and Up 2
                // higher; every other kind reaching this branch draws the plain eye.
                const double dx = kind == E::Eyes::Aside ? -2.2 : 0;
                const double dy = kind == E::Eyes::Down ? 1.8 : (kind == E::Eyes::Up ? -2 : 0);
                eye(cr, body, ex + dx, ey + dy, side > 0);
                break;
            }
        }
        // Brows.
        double inner = -8.5, outer = -7;
        // Brow ends are offsets from y, with the inner end at side·7 and the outer end at side·15.
        // Angry lowers the inner end to -5 and raises the outer to -10, Sad does the reverse, and
        // OneUp raises only the right brow.
        switch (e.brows) {
            case E::Brows::Raised:
                inner = outer = -11.5;
                break;
            case E::Brows::Angry:
                inner = -5, outer = -10;
                break;
            case E::Brows::Sad:
                inner = -11, outer = -6;
                break;
            case E::Brows::OneUp:
                if (side > 0) inner = outer = -12;
                break;
            default:
                break;
        }
        cairo_move_to(cr, side * 15 + t, y + outer);
        cairo_line_to(cr, side * 7 + t, y + inner);
        setColor(cr, body.s.hair.darker(0.2));
        cairo_set_line_width(cr, 2.2);
        cairo_stroke(cr);
        // Each tear is a drop running from just below its eye down the cheek.
        if (e.tears) {
            cairo_new_path(cr);
            cairo_move_to(cr, ex + 1, ey + 6);
            cairo_curve_to(cr, ex - 1, ey + 11, ex - 1.5, ey + 15, ex + 1, ey + 17);
            cairo_curve_to(cr, ex + 3.5, ey + 15, ex + 3, ey + 11, ex + 1, ey + 6);
            setColor(cr, Color::hex(0x8fd0ff, 0.9));
            cairo_fill(cr);
        }
    }
    // The single sweat drop sits by the right temple and moves with t.
    if (e.sweat) {
        cairo_new_path(cr);
        cairo_move_to(cr, 24 + t, y - 16);
        cairo_curve_to(cr, 20 + t, y - 9, 21 + t, y - 5, 24 + t, y - 5);
        cairo_curve_to(cr, 27 + t, y - 5, 28 + t, y - 9, 24 + t, y - 16);
        setColor(cr, Color::hex(0xbfe6ff));
        cairo_fill_preserve(cr);
        setColor(cr, Color::hex(0x5a8fc0));
        cairo_set_line_width(cr, 0.8);
        cairo_stroke(cr);
    }
    // The nose is a small skin-shade oval between the eyes and the mouth.
    draw::ellipse(cr, t, y + 11, 1.6, 1.1);
    setColor(cr, palette::skinShade);
    cairo_fill(cr);
    // Mouth.
    const double mx = t, my = y + 19;
    setColor(cr, ink);
    cairo_set_line_width(cr, 1.8);
    // The path is cleared once, each mouth case adds its shape, and the single stroke after the
    // switch outlines it. The filled kinds use fill_preserve first, so the outline follows the
    // same path.
    cairo_new_path(cr);
    switch (e.mouth) {
        case E::Mouth::Smile:
            cairo_arc(cr, mx, my - 4, 4.5, 0.25 * M_PI, 0.75 * M_PI);
            break;
        case E::Mouth::Frown:
            cairo_arc(cr, mx, my + 3, 4.5, 1.25 * M_PI, 1.75 * M_PI);
            break;
        case E::Mouth::Flat:
            cairo_move_to(cr, mx - 4, my);
            cairo_line_to(cr, mx + 4, my);
            break;
        case E::Mouth::Smirk:
            cairo_move_to(cr, mx - 4, my);
            cairo_curve_to(cr, mx, my + 1.5, mx + 3, my, mx + 5, my - 3);
            break;
        case E::Mouth::Wavy:
            cairo_move_to(cr, mx - 6, my);
            cairo_curve_to(cr, mx - 4, my - 3, mx - 2, my - 3, mx, my);
            cairo_curve_to(cr, mx + 2, my + 3, mx + 4, my + 3, mx + 6, my);
            break;
        case E::Mouth::O:
            draw::ellipse(cr, mx, my, 3.2, 4);
            setColor(cr, Color::hex(0x7a2a2a));
            cairo_fill_preserve(cr);
            setColor(cr, ink);
            break;
        case E::Mouth::Open:
        case E::Mouth::Grin:
            // Grin widens the open half disc from radius 4.5 to 6.5.
            cairo_arc(cr, mx, my - 2, e.mouth == E::Mouth::Grin ? 6.5 : 4.5, 0, M_PI);
            cairo_close_path(cr);
            setColor(cr, Color::hex(0x7a2a2a));
            cairo_fill_preserve(cr);
            setColor(cr, ink);
            break;
    }
    cairo_stroke(cr);
}

void faceFront(cairo_t* cr, const Body& body) {
    // t moves every facial feature sideways by 30% of headTilt.
    const double t = body.p.headTilt * 0.3;
    Expression e;
    // An explicit Expression takes precedence; otherwise eyesClosed and openMouth adjust a default
    // one.
    if (body.p.expression != nullptr) {
        e = *body.p.expression;
    } else {
        if (body.p.eyesClosed) e.eyes = Expression::Eyes::Shut;
        if (body.p.openMouth) e.mouth = Expression::Mouth::Open;
    }
    expressive(cr, body, e, t, body.headY());
}

// The side face's features sit between x 16 and 23, towards +x, and are drawn with eye and mouth
// directly rather than through an Expression.
void faceSide(cairo_t* cr, const Body& body) {
    const double y = body.headY();
    draw::ellipse(cr, 17, y + 13, 4.2, 2.4);
    setColor(cr, Color::hex(0xf07f86, 0.35));
    cairo_fill(cr);
    eye(cr, body, 16, y + 3, true);
    setColor(cr, body.s.hair.darker(0.2));
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 21, y - 7);
    cairo_line_to(cr, 12, y - 8.5);
    cairo_stroke(cr);
    mouth(cr, body, 23, y + 19);
}

void hairFront(cairo_t* cr, const Body& body) {
    const double y = body.headY();
    const HumanStyle& s = body.s;
    // The hair cap is one closed outline; its lower points trace the fringe across the forehead,
    // and the woman's cap reaches lower at the sides.
    std::vector<Pt> cap;
    if (s.woman) {
        cap = {{-33, y + 12}, {-35, y - 14}, {-22, y - 31}, {2, y - 35}, {24, y - 30},
               {35, y - 14},  {33, y + 12},  {28, y + 2},   {24, y - 8}, {14, y - 13},
               {2, y - 15},   {-10, y - 17}, {-22, y - 12}, {-28, y - 2}};
    } else {
        cap = {{-32, y + 6}, {-34, y - 16}, {-24, y - 32}, {-6, y - 36}, {14, y - 35}, {30, y - 25},
               {34, y - 8},  {32, y + 6},   {27, y - 4},   {20, y - 12}, {12, y - 7},  {4, y - 14},
               {-6, y - 8},  {-14, y - 15}, {-22, y - 7},  {-28, y - 2}};
    }
    partOf(
        cr, [&](cairo_t* x) { smooth(x, cap); }, s.hair, 0.15);
    // A soft highlight on the crown.
    cairo_save(cr);
    // Clipping to the cap keeps the crown highlight inside the hair, and the restore removes the
    // clip afterwards.
    smooth(cr, cap);
    cairo_clip(cr);
    draw::ellipse(cr, -8, y - 26, 16, 5);
    setColor(cr, s.hairLight.withAlpha(0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    if (s.woman) {
        // Side locks framing the face, and the band or flower.
        for (double side : {-1.0, 1.0}) {
            partOf(
                cr,
                [&](cairo_t* x) {
                    smooth(x, {{side * 27, y - 6},
                               {side * 34, y + 4},
                               {side * 33, y + 28},
                               {side * 27, y + 34},
                               {side * 25, y + 12}});
                },
                s.hair, 0.1);
        }
        if (s.dressed) {
            // Five white petals around (22, y - 22) are added to one path and filled and outlined
            // together, then a gold centre is drawn over them.
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * M_PI / 5;
                draw::ellipse(cr, 22 + 5 * std::cos(a), y - 22 + 5 * std::sin(a), 4, 4);
            }
            setColor(cr, palette::white);
            cairo_fill_preserve(cr);
            setColor(cr, kInk.withAlpha(0.5));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            draw::ellipse(cr, 22, y - 22, 2.4, 2.4);
            setColor(cr, palette::gold);
            cairo_fill(cr);
        } else {
            // Undressed, a band in the accent colour arcs over the crown.
            cairo_new_path(cr);
            cairo_arc(cr, 0, y + 4, 34, 1.18 * M_PI, 1.82 * M_PI);
            setColor(cr, s.accent);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
}

void hairBack(cairo_t* cr, const Body& body) {
    const double y = body.headY();
    std::vector<Pt> cap = {{-32, y + 10}, {-35, y - 14}, {-22, y - 32}, {0, y - 36},
                           {22, y - 32},  {35, y - 14},  {32, y + 10},  {24, y + 20},
                           {12, y + 24},  {0, y + 20},   {-12, y + 24}, {-24, y + 20}};
    // The back cap covers the head down to about y + 24. Women add a long fall of hair below it,
    // plus the band when undressed.
    partOf(
        cr, [&](cairo_t* x) { smooth(x, cap); }, body.s.hair, 0.15);
    if (body.s.woman) {
        partOf(
            cr,
            [&](cairo_t* x) {
                smooth(x, {{-32, y + 4},
                           {32, y + 4},
                           {37, y + 38},
                           {22, y + 48},
                           {0, y + 44},
                           {-22, y + 48},
                           {-37, y + 38}});
            },
            body.s.hair, 0.1);
        if (!body.s.dressed) {
            cairo_new_path(cr);
            cairo_arc(cr, 0, y + 4, 34, 1.18 * M_PI, 1.82 * M_PI);
            setColor(cr, body.s.accent);
            cairo_set_line_width(cr, 4);
            cairo_stroke(cr);
        }
    }
}

void hairSide(cairo_t* cr, const Body& body) {
    const double y = body.headY();
    std::vector<Pt> cap;
    if (body.s.woman) {
        cap = {{27, y - 8},   {22, y - 26},  {2, y - 34},  {-22, y - 28}, {-32, y - 8},
               {-30, y + 12}, {-20, y + 16}, {-12, y + 2}, {-2, y - 8},   {12, y - 10}};
    } else {
        cap = {{28, y - 6},   {24, y - 24},  {6, y - 35},   {-16, y - 32},
               {-31, y - 16}, {-31, y + 10}, {-22, y + 18}, {-12, y + 4},
               {-2, y - 6},   {8, y - 2},    {14, y - 10},  {22, y - 4}};
    }
    partOf(
        cr, [&](cairo_t* x) { smooth(x, cap); }, body.s.hair, 0.15);
    cairo_save(cr);
    smooth(cr, cap);
    cairo_clip(cr);
    draw::ellipse(cr, 0, y - 27, 14, 5);
    setColor(cr, body.s.hairLight.withAlpha(0.6));
    cairo_fill(cr);
    cairo_restore(cr);
    if (body.s.woman && !body.s.dressed) {
        cairo_new_path(cr);
        cairo_arc(cr, -2, y + 4, 33, 1.2 * M_PI, 1.75 * M_PI);
        setColor(cr, body.s.accent);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void head(cairo_t* cr, const Body& body, Facing facing) {
    const double y = body.headY();
    // Side heads shift 2 towards +x, the direction they face.
    const double cx = facing == Facing::Side ? 2 : 0;
    // Front and back views draw both ears before the head so the head overlaps them; the side view
    // adds one ear at x -9 after the hair.
    if (facing != Facing::Side) {
        ear(cr, -29.5, y + 4);
        ear(cr, 29.5, y + 4);
    }
    partOf(
        cr, [&](cairo_t* x) { draw::ellipse(x, cx, y, 31, 29); }, palette::skin, 0.12);
    switch (facing) {
        case Facing::Front:
            faceFront(cr, body);
            hairFront(cr, body);
            break;
        case Facing::Back:
            hairBack(cr, body);
            break;
        case Facing::Side:
            faceSide(cr, body);
            hairSide(cr, body);
            ear(cr, -9, y + 5);
            break;
    }
}

void neck(cairo_t* cr, const Body& body) {
    partOf(
        cr, [&](cairo_t* x) { draw::roundedRect(x, -5.5, -97 + body.b, 11, 10, 3); },
        palette::skinShade, 0);
}

void drawFrontOrBack(cairo_t* cr, const Body& body, bool back) {
    const Pose& p = body.p;
    hairBackLayer(cr, body, Facing::Front);
    // A negative stride lifts the left foot and a positive one the right, by 7 per unit of stride.
    const double liftL = std::fmax(0, -p.stride) * 7;
    const double liftR = std::fmax(0, p.stride) * 7;
    legFront(cr, body, -1, liftL);
    legFront(cr, body, 1, liftR);
    const double shoulderY = -86 + body.b;
    const Pt sl{-16, shoulderY}, sr{16, shoulderY};
    // The body above the hips leans a little away from the leg it rests on.
    cairo_save(cr);
    // Rotates the upper body about the hip point by translating there, rotating by -2.5° per unit
    // of weight, and translating back; with weight 1 the pivot is (4, -44 + b). The legs are drawn
    // before this and stay put.
    if (p.weight != 0) {
        cairo_translate(cr, p.weight * 4, -44 + body.b);
        cairo_rotate(cr, -p.weight * 2.5 * kRad);
        cairo_translate(cr, 0, 44 - body.b);
    }
    // Left-side angles are negated so positive armLeft and elbowLeft values swing the left arm
    // outward, just as positive values do on the right.
    const auto armOn = [&](int side) {
        const bool left = side < 0;
        bentArm(cr, body, left ? sl : sr, left ? -p.armLeft : p.armRight,
                left ? -p.elbowLeft : p.elbowRight, p.farArm == side);
    };
    // farArm names the side, -1 or 1, whose arm is drawn before the torso. With 0, both arms are
    // drawn after the torso.
    if (p.farArm != 0) armOn(p.farArm);
    // Arms raised above the shoulders go behind the head but in front of the body.
    torsoFront(cr, body, back);
    // From behind, a woman's long hair is drawn over the torso and the head is skipped further
    // down, so the arms end up in front of the hair.
    if (back && body.s.woman) hairBack(cr, body);
    for (int side : {-1, 1}) {
        if (side != p.farArm) armOn(side);
    }
    neck(cr, body);
    if (!(back && body.s.woman)) head(cr, body, back ? Facing::Back : Facing::Front);
    cairo_restore(cr);
}

void drawSide(cairo_t* cr, const Body& body) {
    const Pose& p = body.p;
    const Pt shoulder{1, -86 + body.b};
    // Far side first.
    arm(cr, body, shoulder, swing(shoulder[0], shoulder[1], -p.armSwing, 36), true);
    hairBackLayer(cr, body, Facing::Side);
    // The legs swing ±24° per unit of stride. A positive passing value bends the far leg, and a
    // negative one bends the near leg.
    const double legSwing = p.stride * 24;
    legSide(cr, body, -legSwing, true, p.passing > 0);
    legSide(cr, body, legSwing, false, p.passing < 0);
    torsoSide(cr, body);
    neck(cr, body);
    head(cr, body, Facing::Side);
    arm(cr, body, shoulder, swing(shoulder[0], shoulder[1], p.armSwing, 36), false);
}

}  // namespace

void drawHuman(cairo_t* cr, const HumanStyle& style, const Pose& pose) {
    // b is minus the bob, so a positive bob raises every part above the feet.
    const Body body{style, pose, -pose.bob};
    // Save and restore keep any transform that the drawing changes inside the figure.
    cairo_save(cr);
    if (pose.facing == Facing::Side) {
        drawSide(cr, body);
    } else {
        drawFrontOrBack(cr, body, pose.facing == Facing::Back);
    }
    cairo_restore(cr);
}

}  // namespace assetgen
