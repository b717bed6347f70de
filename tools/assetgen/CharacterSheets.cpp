#include <cmath>

#include "Draw.h"
#include "HumanFigure.h"
#include "Palette.h"
#include "Picture.h"

namespace assetgen {

namespace {

// Feet stand 26 pixels above the cell's bottom centre: the cell's bottom is the lower edge of the
// tile picture, so the figure stands on the lower middle of its tile's face.
constexpr double kFootY = 190;

// Direction index: 0 up, 1 right, 2 down, 3 left.
Pose walkPose(int dir, int phase) {
    Pose p;
    if (dir == 1 || dir == 3) {
        p.facing = Facing::Side;
        constexpr double kStride[4] = {1, 0, -1, 0};
        constexpr double kPassing[4] = {0, 1, 0, -1};
        p.stride = kStride[phase];
        p.passing = kPassing[phase];
        p.armSwing = -kStride[phase] * 28;
        p.bob = phase % 2 == 1 ? 2.5 : 0;
        return p;
    }
    p.facing = dir == 0 ? Facing::Back : Facing::Front;
    // Phases 1 and 3 are the full strides, 0 and 2 the steps between them.
    constexpr double kStride[4] = {-0.35, -1, 0.35, 1};
    p.stride = kStride[phase];
    p.bob = (1 - std::fabs(p.stride)) * 2.5;
    p.armLeft = 8 + p.stride * 9;
    p.armRight = 8 - p.stride * 9;
    return p;
}

Pose standPose(int dir, bool blink) {
    Pose p;
    p.facing = dir == 0 ? Facing::Back : (dir == 2 ? Facing::Front : Facing::Side);
    p.eyesClosed = blink;
    return p;
}

// Ascent poses: 0 and 1 rising with arms opening, 2 the final level's pose reaching for the
// partner (Vud to his right, Virovave to her left).
Pose ascentPose(int which, bool woman) {
    Pose p;
    p.pointToes = true;
    p.eyesClosed = which < 2;
    switch (which) {
        case 0:
            p.armLeft = p.armRight = 55;
            p.bob = 2;
            break;
        case 1:
            p.armLeft = p.armRight = 145;
            p.bob = 4;
            p.openMouth = true;
            break;
        default:
            p.armLeft = woman ? 95 : 22;
            p.armRight = woman ? 22 : 95;
            p.headTilt = woman ? -20 : 20;
            break;
    }
    return p;
}

void figureAt(cairo_t* cr, double x, double y, const HumanStyle& style, const Pose& pose,
              bool mirror) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    if (mirror) cairo_scale(cr, -1, 1);
    drawHuman(cr, style, pose);
    cairo_restore(cr);
}

void drawSheet(Canvas& canvas, const HumanStyle& style) {
    cairo_t* cr = canvas.cr();
    const Grid g{108, 216, 0};
    auto cell = [&](int frame, const Pose& pose, bool mirror) {
        const int c = frame / 4, r = frame % 4;
        draw::inCell(cr, g.x(c), g.y(r), 108, 216,
                     [&](cairo_t* x) { figureAt(x, 54, kFootY, style, pose, mirror); });
    };
    for (int dir = 0; dir < 4; ++dir) {
        for (int phase = 0; phase < 4; ++phase)
            cell(4 * dir + phase, walkPose(dir, phase), dir == 3);
        cell(16 + dir, standPose(dir, false), dir == 3);
        cell(20 + dir, standPose(dir, true), dir == 3);
    }
    const Grid wide{217, 216, 0};
    for (int i = 0; i < 3; ++i) {
        draw::inCell(cr, wide.x(3), wide.y(i), 217, 216, [&](cairo_t* x) {
            draw::radialGlow(x, 108.5, 112, 100, palette::goldLight.withAlpha(0.45));
            figureAt(x, 108.5, kFootY, style, ascentPose(i, style.woman), false);
        });
    }
}

// The title menu's figures share one 500 x 800 frame at the screen's right edge: Vud on the left
// and Virovave on the right, standing back to back.
constexpr int kTitleW = 500, kTitleH = 800;
constexpr double kTitleScale = 3.4;
constexpr double kTitleFeet = 770;

void titleFloor(cairo_t* cr, double x) {
    cairo_save(cr);
    cairo_translate(cr, x, kTitleFeet);
    draw::radialGlow(cr, 0, 0, 120, Color::hex(0x000000, 0.5));
    cairo_restore(cr);
}

void titleFigure(Canvas& canvas, const HumanStyle& style, double x, bool faceLeft,
                 const Pose& pose) {
    cairo_t* cr = canvas.cr();
    titleFloor(cr, x);
    cairo_save(cr);
    cairo_translate(cr, x, kTitleFeet);
    cairo_scale(cr, faceLeft ? -kTitleScale : kTitleScale, kTitleScale);
    drawHuman(cr, style, pose);
    cairo_restore(cr);
}

// Turned three-quarters to the `turn` side (-1 the viewer's left), weight on the back leg, the
// near hand on the hip and the far arm hanging easy.
Pose titlePose(int turn) {
    Pose p;
    p.headTilt = turn * 24;
    p.bodyTurn = turn * 3;
    p.farArm = -turn;
    p.weight = -turn;
    const double nearArm = 38, nearElbow = -63, farArm = 7, farElbow = -12;
    p.armLeft = turn < 0 ? nearArm : farArm;
    p.elbowLeft = turn < 0 ? nearElbow : farElbow;
    p.armRight = turn < 0 ? farArm : nearArm;
    p.elbowRight = turn < 0 ? farElbow : nearElbow;
    return p;
}

void drawKiss(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Turned to each other, eyes closed, holding hands between them.
    Pose vud = titlePose(1);
    vud.eyesClosed = true;
    vud.headTilt = 32;
    vud.armRight = 26;
    vud.elbowRight = 16;
    Pose virovave = titlePose(-1);
    virovave.eyesClosed = true;
    virovave.headTilt = -32;
    virovave.armLeft = 26;
    virovave.elbowLeft = 16;
    titleFigure(canvas, HumanStyle::vud(false), 142, false, vud);
    titleFigure(canvas, HumanStyle::virovave(false), 358, false, virovave);
    // Hearts rising between them.
    const double hearts[3][3] = {{250, 215, 1.0}, {214, 150, 0.7}, {292, 118, 0.55}};
    for (const auto& h : hearts) {
        cairo_save(cr);
        cairo_translate(cr, h[0], h[1]);
        cairo_scale(cr, h[2], h[2]);
        auto heart = [](cairo_t* c) {
            cairo_new_path(c);
            cairo_move_to(c, 0, 26);
            cairo_curve_to(c, -34, 2, -26, -26, 0, -12);
            cairo_curve_to(c, 26, -26, 34, 2, 0, 26);
            cairo_close_path(c);
        };
        draw::softShadow(cr, heart, 0, 4, 8, 0.4);
        heart(cr);
        draw::gradientFill(cr, 0, -20, 0, 26, Color::hex(0xff9aa8), Color::hex(0xe0405a));
        setColor(cr, Color::hex(0x7a1f2c));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
}

}  // namespace

void addCharacterPictures(std::vector<Picture>& out) {
    auto sheet = [](bool woman, bool dressed) {
        return [woman, dressed](Canvas& c) {
            drawSheet(c, woman ? HumanStyle::virovave(dressed) : HumanStyle::vud(dressed));
        };
    };
    out.push_back({"anim-vud.png", 868, 864, 108, 216, 0, sheet(false, false)});
    out.push_back({"anim-vud-alt.png", 868, 864, 108, 216, 0, sheet(false, true)});
    out.push_back({"anim-virovave.png", 868, 864, 108, 216, 0, sheet(true, false)});
    out.push_back({"anim-virovave-alt.png", 868, 864, 108, 216, 0, sheet(true, true)});
    out.push_back({"character-vud.png", kTitleW, kTitleH, 0, 0, 0, [](Canvas& c) {
                       titleFigure(c, HumanStyle::vud(false), 160, false, titlePose(-1));
                   }});
    out.push_back({"character-virovave.png", kTitleW, kTitleH, 0, 0, 0, [](Canvas& c) {
                       titleFigure(c, HumanStyle::virovave(false), 340, false, titlePose(1));
                   }});
    out.push_back({"character-kiss.png", kTitleW, kTitleH, 0, 0, 0, drawKiss});
}

}  // namespace assetgen
