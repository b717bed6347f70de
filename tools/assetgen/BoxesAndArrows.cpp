#include <array>
#include <cmath>

#include "Draw.h"
#include "Palette.h"
#include "Picture.h"

namespace assetgen {

namespace {

const Color kPanelTop = Color::hex(0x1d2d52, 0.94);
const Color kPanelBottom = Color::hex(0x0c1430, 0.94);
const Color kRim = Color::hex(0x9cc8f0);

// A dialog box, drawn at the size it is shown: a dark glassy panel with a light rim and corner
// ornaments.
Picture textBox(const char* name, int w, int h) {
    return {name, w, h, 0, 0, 0, [w, h](Canvas& canvas) {
                cairo_t* cr = canvas.cr();
                auto panel = [w, h](cairo_t* c) {
                    draw::roundedRect(c, 14, 12, w - 28, h - 28, 26);
                };
                draw::softShadow(cr, panel, 0, 6, 10, 0.7);
                panel(cr);
                draw::gradientFill(cr, 0, 12, 0, h - 16, kPanelTop, kPanelBottom);
                setColor(cr, kRim);
                cairo_set_line_width(cr, 3);
                cairo_stroke(cr);
                draw::roundedRect(cr, 24, 22, w - 48, h - 48, 18);
                setColor(cr, kRim.withAlpha(0.3));
                cairo_set_line_width(cr, 1.5);
                cairo_stroke(cr);
                // A sheen across the top.
                draw::roundedRect(cr, 30, 18, w - 60, 36, 16);
                setColor(cr, Color::hex(0xffffff, 0.06));
                cairo_fill(cr);
                // Small stars in the corners.
                for (auto [x, y] : std::array<std::array<double, 2>, 4>{
                         {{34, 32}, {w - 34.0, 32}, {34, h - 36.0}, {w - 34.0, h - 36.0}}}) {
                    draw::star(cr, x, y, 6, 2, 4);
                    setColor(cr, palette::goldLight.withAlpha(0.85));
                    cairo_fill(cr);
                }
            }};
}

// The speech balloon: centred on (640, 270) of the story overlay as a 600 x 540 picture placed at
// (340, 0); its body covers the text column x 390..890 down to y 200 and its tail points down to
// the right-hand card.
void balloonShape(cairo_t* cr) {
    cairo_new_path(cr);
    draw::roundedRect(cr, 12, 6, 576, 214, 60);
    cairo_new_sub_path(cr);
    // Wound the same way as the body, so that the two fill as one.
    cairo_move_to(cr, 470, 200);
    cairo_curve_to(cr, 455, 232, 455, 255, 480, 300);
    cairo_curve_to(cr, 450, 275, 430, 250, 400, 200);
    cairo_close_path(cr);
}

void drawBalloon(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    draw::softShadow(cr, balloonShape, 0, 6, 10, 0.7);
    // The rim is the silhouette grown by a stroke; the body then covers its inner half, so
    // that the tail joins the body without a seam.
    balloonShape(cr);
    setColor(cr, kRim);
    cairo_set_line_width(cr, 6);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    balloonShape(cr);
    draw::gradientFill(cr, 0, 6, 0, 300, Color::hex(0x24365e), Color::hex(0x101a36));
    cairo_new_path(cr);
}

// Tooltip arrows, all pointing along +x (the diagonals along +x+y), ending on their tips.
struct Arrow {
    double x0, y0, x1, y1;  // tail and tip
    double bend;            // sideways bow of the shaft
};
constexpr std::array<Arrow, 4> kArrows = {{
    {8, 8, 114, 83, 14},  // long diagonal
    {6, 49, 114, 49, 6},  // long horizontal
    {32, 49, 83, 49, 4},  // short horizontal
    {30, 26, 83, 74, 8},  // short diagonal
}};

void arrowPath(cairo_t* cr, const Arrow& a, double grow) {
    const double dx = a.x1 - a.x0, dy = a.y1 - a.y0;
    const double len = std::hypot(dx, dy);
    const double ux = dx / len, uy = dy / len, nx = -uy, ny = ux;
    const double head = 20 + grow, half = 11 + grow;
    const double bx = a.x1 - ux * head, by = a.y1 - uy * head;  // base of the head
    // A curved shaft.
    const double mx = (a.x0 + bx) / 2 - nx * a.bend, my = (a.y0 + by) / 2 - ny * a.bend;
    const double w = 3.2 + grow;
    cairo_new_path(cr);
    cairo_move_to(cr, a.x0 + nx * w * 0.6, a.y0 + ny * w * 0.6);
    cairo_curve_to(cr, mx + nx * w, my + ny * w, mx + nx * w, my + ny * w, bx + nx * w,
                   by + ny * w);
    cairo_line_to(cr, bx + nx * half, by + ny * half);
    cairo_line_to(cr, a.x1 + ux * grow, a.y1 + uy * grow);
    cairo_line_to(cr, bx - nx * half, by - ny * half);
    cairo_line_to(cr, bx - nx * w, by - ny * w);
    cairo_curve_to(cr, mx - nx * w, my - ny * w, mx - nx * w, my - ny * w, a.x0 - nx * w * 0.6,
                   a.y0 - ny * w * 0.6);
    cairo_close_path(cr);
}

void drawArrows(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    for (size_t i = 0; i < kArrows.size(); ++i) {
        draw::inCell(cr, 0, 85.0 * static_cast<double>(i), 120, 85, [&](cairo_t* x) {
            const Arrow& a = kArrows[i];
            draw::softShadow(
                x, [&](cairo_t* c) { arrowPath(c, a, 1.5); }, 0, 0, 3, 0.8);
            arrowPath(x, a, 0);
            setColor(x, palette::white);
            cairo_fill(x);
        });
    }
}

}  // namespace

void addBoxAndArrowPictures(std::vector<Picture>& out) {
    out.push_back(textBox("text-box-small.png", 640, 350));
    out.push_back(textBox("text-box-medium.png", 940, 350));
    out.push_back(textBox("text-box-big.png", 940, 700));
    out.push_back({"balloon.png", 600, 540, 0, 0, 0, drawBalloon});
    out.push_back({"arrows.png", 120, 340, 120, 85, 0, drawArrows});
}

}  // namespace assetgen
