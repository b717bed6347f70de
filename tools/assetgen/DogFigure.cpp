/*
 * Draws the white dog in one of three facings, with its body in negative y above the origin.
 * drawDog applies a bob while moving and an optional glow, then hands off to front (used for both
 * the front and back views) or to side. Each body part is a path lambda passed to partOf, which
 * fills, shades and inks it, so drawing order alone decides what overlaps what. moodFace chooses
 * eyes, brows and mouth from the pose's mood, and an orb held in the mouth takes the mouth's
 * place.
 */
#include "DogFigure.h"

#include <array>
#include <cmath>

#include "Draw.h"
#include "OrbArt.h"
#include "Palette.h"

namespace assetgen {

namespace {

const Color kInk = Color::hex(0x4a4f66, 0.95);
const Color kFur = Color::hex(0xfbfcff);
const Color kFurShade = Color::hex(0xd9e1f0);
const Color kEar = Color::hex(0xf0e2cf);
const Color kNose = Color::hex(0x2c2630);
const Color kCollar = Color::hex(0x5aa2e6);
constexpr double kLine = 1.8;

// The shape is built twice because cairo_fill consumes the current path; the second build is for
// the ink outline. A shade of 0 or less skips the darker band.
void partOf(cairo_t* cr, const draw::PathFn& shape, const Color& fill, double shade = 0.25) {
    shape(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    if (shade > 0) draw::band(cr, shape, -3, -3, kFurShade.darker(0.15).withAlpha(shade));
    shape(cr);
    setColor(cr, kInk);
    cairo_set_line_width(cr, kLine);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A paw is a round-capped thick line drawn twice: ink first, then colour 2 * kLine narrower. For r
// = 4.5, the ink is 12.6 wide and the fill is 9, leaving a 1.8 outline on each side.
void paw(cairo_t* cr, double x0, double y0, double x1, double y1, double r, const Color& c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(cr);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        setColor(cr, pass == 0 ? kInk : c);
        cairo_set_line_width(cr, pass == 0 ? 2 * r + 2 * kLine : 2 * r);
        cairo_stroke(cr);
    }
}

void eye(cairo_t* cr, double x, double y, bool closed) {
    if (closed) {
        cairo_new_path(cr);
        // In cairo's downward y, angles 0.15π to 0.85π run along the bottom of the circle, so a
        // closed eye is a downward-bowed arc raised by 2.
        cairo_arc(cr, x, y - 2, 3.6, 0.15 * M_PI, 0.85 * M_PI);
        setColor(cr, kNose);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
        return;
    }
    draw::ellipse(cr, x, y, 3.6, 4.6);
    setColor(cr, kNose);
    cairo_fill(cr);
    draw::ellipse(cr, x - 1.1, y - 1.6, 1.4, 1.6);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void moodFace(cairo_t* cr, const DogPose& p) {
    using Mood = DogPose::Mood;
    // Happy draws its own eyes below, so in practice closed only changes Serene moods and poses
    // with eyesClosed set.
    const bool closed = p.eyesClosed || p.mood == Mood::Happy || p.mood == Mood::Serene;
    for (double side : {-1.0, 1.0}) {
        const double x = side * 9, y = -83;
        if (p.mood == Mood::Happy) {
            cairo_new_path(cr);
            // Angles 1.15π to 1.85π take the top of the circle, giving an upturned arc, lowered by
            // 2.
            cairo_arc(cr, x, y + 2, 3.8, 1.15 * M_PI, 1.85 * M_PI);
            setColor(cr, kNose);
            cairo_set_line_width(cr, 1.8);
            cairo_stroke(cr);
        } else if (p.mood == Mood::Surprised || p.mood == Mood::Excited) {
            draw::ellipse(cr, x, y, 4.2, 5.4);
            setColor(cr, kNose);
            cairo_fill(cr);
            draw::ellipse(cr, x - 1.2, y - 1.8, 1.8, 2);
            setColor(cr, palette::white);
            cairo_fill(cr);
        } else {
            eye(cr, x, y, closed);
        }
        // Brows show the mood.
        cairo_new_path(cr);
        // Cross puts the outer end 3 pixels higher than the inner end; Sad below reverses the
        // slope and makes it 3.5.
        if (p.mood == Mood::Cross) {
            cairo_move_to(cr, side * 14, y - 9);
            cairo_line_to(cr, side * 4, y - 6);
        } else if (p.mood == Mood::Sad) {
            cairo_move_to(cr, side * 14, y - 6);
            cairo_line_to(cr, side * 4, y - 9.5);
        } else if (p.mood == Mood::Thinking && side > 0) {
            cairo_move_to(cr, side * 14, y - 11);
            cairo_line_to(cr, side * 4, y - 11);
        }
        setColor(cr, kInk);
        cairo_set_line_width(cr, 1.8);
        cairo_stroke(cr);
    }
    // Muzzle, nose and mouth.
    draw::ellipse(cr, 0, -71, 9, 6.5);
    setColor(cr, Color::hex(0xffffff));
    cairo_fill(cr);
    draw::ellipse(cr, 0, -74.5, 3.6, 2.6);
    setColor(cr, kNose);
    cairo_fill(cr);
    // With an orb, the orb is drawn in place of the mouth, and the function returns before any
    // mouth shape.
    if (p.orb) {
        drawOrb(cr, 0, -66, 7, 3);
        return;
    }
    setColor(cr, kNose);
    cairo_set_line_width(cr, 1.4);
    cairo_new_path(cr);
    switch (p.mood) {
        case Mood::Happy:
        case Mood::Excited:
            cairo_arc(cr, 0, -70, 5, 0, M_PI);
            cairo_close_path(cr);
            setColor(cr, Color::hex(0x7a2a2a));
            // fill_preserve keeps the open-mouth half disc so it can also be outlined.
            cairo_fill_preserve(cr);
            setColor(cr, kNose);
            cairo_stroke(cr);
            draw::ellipse(cr, 0, -66.5, 2.6, 2.2);
            setColor(cr, Color::hex(0xf08a9a));
            cairo_fill(cr);
            break;
        case Mood::Surprised:
            draw::ellipse(cr, 0, -67.5, 2.4, 3);
            cairo_fill(cr);
            break;
        case Mood::Sad:
        case Mood::Cross:
            cairo_arc(cr, 0, -65.5, 3.5, 1.2 * M_PI, 1.8 * M_PI);
            cairo_stroke(cr);
            break;
        case Mood::Thinking:
            cairo_move_to(cr, -3, -68);
            cairo_line_to(cr, 3, -69);
            cairo_stroke(cr);
            break;
        // Every mood not named above gets the resting mouth of two small arcs under the nose.
        default:
            cairo_arc(cr, -2.4, -70.5, 2.4, 0.1 * M_PI, 0.9 * M_PI);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 2.4, -70.5, 2.4, 0.1 * M_PI, 0.9 * M_PI);
            cairo_stroke(cr);
            break;
    }
}

void front(cairo_t* cr, const DogPose& p, bool back) {
    // lift is +1 in phase 0 and -1 in any other moving phase. Its sign is flipped between left and
    // right paws, so one paw reaches down while the other draws up.
    const double lift = p.moving ? (p.phase == 0 ? 1 : -1) : 0;
    // Tail, wagging to one side; seen from behind it stands in front of the body.
    const double wag = p.moving ? (p.phase == 0 ? 0.5 : -0.5) : 0.25;
    auto tail = [&] {
        partOf(
            cr,
            [&](cairo_t* c) {
                cairo_save(c);
                cairo_translate(c, back ? 0 : 12, back ? -42 : -50);
                cairo_rotate(c, wag);
                draw::ellipse(c, 0, -12, 5, 12);
                cairo_restore(c);
            },
            kFur);
    };
    // From the front, the tail is drawn before the body so the body hides its base. From behind,
    // its origin also moves up and to the centre.
    if (!back) tail();
    // Hind paws at the sides, the body, then the front paws.
    paw(cr, -13, -36, -14, -29 - lift * 2, 4.5, kFurShade);
    paw(cr, 13, -36, 14, -29 + lift * 2, 4.5, kFurShade);
    partOf(
        cr, [](cairo_t* c) { draw::ellipse(c, 0, -48, 17, 16); }, kFur);
    if (back) tail();
    // The front paws are drawn only when the dog faces the viewer.
    if (!back) {
        paw(cr, -7, -40, -7, -28 - lift * 3, 4.6, kFur);
        paw(cr, 7, -40, 7, -28 + lift * 3, 4.6, kFur);
    }
    // Collar.
    cairo_new_path(cr);
    cairo_arc(cr, 0, -75, 17, 0.2 * M_PI, 0.8 * M_PI);
    setColor(cr, kCollar);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // From behind, the orb itself is never drawn, so only its glow shows past the head.
    if (back && p.orb) draw::radialGlow(cr, 0, -68, 30, palette::goldLight.withAlpha(0.8));
    // Head with floppy ears.
    using Mood = DogPose::Mood;
    double flap = p.moving ? (p.phase == 0 ? 0.12 : -0.12) : 0;
    if (p.mood == Mood::Sad) flap = -0.3;
    if (p.mood == Mood::Surprised || p.mood == Mood::Excited) flap = 0.35;
    for (double side : {-1.0, 1.0}) {
        partOf(
            cr,
            [&](cairo_t* c) {
                cairo_save(c);
                cairo_translate(c, side * 20, -92);
                // The angle works out to -side * 0.45 - flap. Each ear keeps its own outward tilt,
                // and flap turns both ears by the same angle.
                cairo_rotate(c, -side * (0.45 + flap * side));
                draw::ellipse(c, 0, 12, 7.5, 14);
                cairo_restore(c);
            },
            kEar, 0.2);
    }
    partOf(
        cr, [](cairo_t* c) { draw::ellipse(c, 0, -80, 23, 20); }, kFur);
    // The back view ends with the back of the head: no cheeks and no face.
    if (back) return;
    for (double side : {-1.0, 1.0}) {
        draw::ellipse(cr, side * 15, -73, 4, 2.4);
        setColor(cr, Color::hex(0xf7a0b0, 0.45));
        cairo_fill(cr);
    }
    moodFace(cr, p);
}

void side(cairo_t* cr, const DogPose& p) {
    // Paws paddle through three phases.
    constexpr double kSwing[3] = {0.45, 0, -0.45};
    // phase % 3 keeps any phase inside the three-entry table. A still dog keeps a slight 0.1 tilt.
    const double s = p.moving ? kSwing[p.phase % 3] : 0.1;
    auto leg = [&](double x, double angle, const Color& c) {
        // Each leg runs 11 pixels from the hip at y = -40; an angle of 0 points straight down and
        // a positive angle points forward.
        paw(cr, x, -40, x + 11 * std::sin(angle), -40 + 11 * std::cos(angle), 4.4, c);
    };
    // The far legs are drawn in shade before the body and the near legs in fur after it, so the
    // body covers the far pair's tops.
    leg(9, -s, kFurShade);
    leg(-13, s, kFurShade);
    // Tail curling up behind.
    partOf(
        cr,
        [&](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, -20, -52);
            cairo_rotate(c, -0.7 + s * 0.6);
            draw::ellipse(c, 0, -10, 5, 11);
            cairo_restore(c);
        },
        kFur);
    partOf(
        cr, [](cairo_t* c) { draw::ellipse(c, -2, -48, 21, 14); }, kFur);
    leg(13, s, kFur);
    leg(-9, -s, kFur);
    // Head, muzzle and ear.
    partOf(
        cr, [](cairo_t* c) { draw::ellipse(c, 14, -76, 19, 18); }, kFur);
    partOf(
        cr, [](cairo_t* c) { draw::ellipse(c, 29, -70, 10, 7.5); }, kFur, 0.15);
    draw::ellipse(cr, 38, -72, 3.4, 2.8);
    setColor(cr, kNose);
    cairo_fill(cr);
    draw::ellipse(cr, 21, -67, 3.6, 2.2);
    setColor(cr, Color::hex(0xf7a0b0, 0.45));
    cairo_fill(cr);
    eye(cr, 22, -80, p.eyesClosed);
    cairo_new_path(cr);
    cairo_arc(cr, 30, -66.5, 3, 0.1 * M_PI, 0.8 * M_PI);
    setColor(cr, kNose);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    // The ear flaps at 40% of the leg swing, in step with the paddling.
    const double flap = p.moving ? kSwing[p.phase % 3] * 0.4 : 0;
    partOf(
        cr,
        [&](cairo_t* c) {
            cairo_save(c);
            cairo_translate(c, 6, -88);
            cairo_rotate(c, 0.25 + flap);
            draw::ellipse(c, 0, 10, 7, 13);
            cairo_restore(c);
        },
        kEar, 0.2);
    cairo_new_path(cr);
    cairo_arc(cr, 10, -66, 15, 0.45 * M_PI, 0.95 * M_PI);
    setColor(cr, kCollar);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The orb is drawn last so it sits over the muzzle tip.
    if (p.orb) drawOrb(cr, 38, -63, 7, 3);
}

}  // namespace

void drawDog(cairo_t* cr, const DogPose& pose) {
    cairo_save(cr);
    // A bob while paddling.
    if (pose.moving && pose.phase == 1) cairo_translate(cr, 0, -2);
    if (pose.glow) draw::radialGlow(cr, 0, -62, 58, palette::dogGlow.withAlpha(0.55));
    switch (pose.facing) {
        case Facing::Front:
            front(cr, pose, false);
            break;
        case Facing::Back:
            front(cr, pose, true);
            break;
        case Facing::Side:
            side(cr, pose);
            break;
    }
    cairo_restore(cr);
}

}  // namespace assetgen
