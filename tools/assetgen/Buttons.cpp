#include <algorithm>
#include <cmath>

#include "DogFigure.h"
#include "Draw.h"
#include "HumanFigure.h"
#include "Palette.h"
#include "Picture.h"

namespace assetgen {

namespace {

// Column 0 of the in-game buttons goes with the blue frames, column 1 with the brown ones.
struct Theme {
    Color base;
    Color rim;
};
const Theme kThemes[2] = {{Color::hex(0x1f4f86), Color::hex(0x8cc4f2)},
                          {Color::hex(0x6b3f1f), Color::hex(0xf0bf7c)}};
const Theme kDisabled = {Color::hex(0x3a3d45), Color::hex(0x7d828c)};

enum class State { Normal, Highlight, Disabled };

using Glyph = void (*)(cairo_t*, double s);

// The glow of a lit round button, faded out by the nearer edge of its cell (the cell's corner is
// at the origin): cut off there, it would show as a square around the button.
void fadingGlow(cairo_t* cr, double cx, double cy, double r, const Color& color) {
    cairo_push_group(cr);
    auto disc = [&](cairo_t* c) { draw::ellipse(c, cx, cy, r, r); };
    draw::glow(cr, disc, 10, color);
    cairo_pop_group_to_source(cr);
    const double reach = std::min(cx, cy) - r;
    cairo_pattern_t* fade = cairo_pattern_create_radial(cx, cy, r, cx, cy, r + reach);
    cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
    cairo_mask(cr, fade);
    cairo_pattern_destroy(fade);
}

// A round button centred on (cx, cy) with a white glyph drawn in a box of size s about the centre.
void roundButton(cairo_t* cr, double cx, double cy, double r, const Theme& t, State state,
                 Glyph glyph) {
    const bool lit = state == State::Highlight;
    const Color base = lit ? t.base.lighter(0.18) : t.base;
    auto disc = [&](cairo_t* c) { draw::ellipse(c, cx, cy, r, r); };
    draw::softShadow(cr, disc, 0, 4, 6, 0.6);
    if (lit) fadingGlow(cr, cx, cy, r, t.rim.withAlpha(0.8));
    disc(cr);
    draw::gradientFill(cr, cx, cy - r, cx, cy + r, base.lighter(0.25), base.darker(0.25));
    cairo_new_path(cr);
    draw::ellipse(cr, cx, cy, r - 2.5, r - 2.5);
    setColor(cr, lit ? t.rim.lighter(0.4) : t.rim);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // A soft sheen on the upper half.
    draw::ellipse(cr, cx, cy - r * 0.45, r * 0.7, r * 0.35);
    setColor(cr, Color::hex(0xffffff, 0.12));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    const Color ink = state == State::Disabled ? Color::hex(0xa8adb6) : palette::white;
    draw::softShadow(
        cr, [&](cairo_t* c) { glyph(c, r); }, 0, 2, 3, 0.5);
    glyph(cr, r);
    setColor(cr, ink);
    cairo_fill(cr);
    cairo_restore(cr);
}

void homeGlyph(cairo_t* cr, double r) {
    const double s = r / 36;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, -20 * s);
    cairo_line_to(cr, 21 * s, 0);
    cairo_line_to(cr, 14 * s, 0);
    cairo_line_to(cr, 14 * s, 17 * s);
    cairo_line_to(cr, 4 * s, 17 * s);
    cairo_line_to(cr, 4 * s, 6 * s);
    cairo_line_to(cr, -4 * s, 6 * s);
    cairo_line_to(cr, -4 * s, 17 * s);
    cairo_line_to(cr, -14 * s, 17 * s);
    cairo_line_to(cr, -14 * s, 0);
    cairo_line_to(cr, -21 * s, 0);
    cairo_close_path(cr);
}

void skipGlyph(cairo_t* cr, double r) {
    const double s = r / 36;
    for (double x : {-15.0, 1.0}) {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, x * s, -14 * s);
        cairo_line_to(cr, (x + 15) * s, 0);
        cairo_line_to(cr, x * s, 14 * s);
        cairo_close_path(cr);
    }
    cairo_new_sub_path(cr);
    cairo_rectangle(cr, 15 * s, -14 * s, 5 * s, 28 * s);
}

// A circular arrow; `back` turns it into the undo arrow (an open arc pointing left).
void arcArrow(cairo_t* cr, double r, double from, double to, double tipTurn) {
    const double s = r / 36;
    const double ro = 17 * s, ri = 10 * s;
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, ro, from, to);
    cairo_arc_negative(cr, 0, 0, ri, to, from);
    cairo_close_path(cr);
    // The arrow head at the start of the arc.
    const double rm = (ro + ri) / 2;
    const double hx = rm * std::cos(from), hy = rm * std::sin(from);
    const double tx = -std::sin(from) * tipTurn, ty = std::cos(from) * tipTurn;  // tangent
    const double nx = std::cos(from), ny = std::sin(from);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, hx + nx * 11 * s, hy + ny * 11 * s);
    cairo_line_to(cr, hx - tx * 12 * s, hy - ty * 12 * s);
    cairo_line_to(cr, hx - nx * 11 * s, hy - ny * 11 * s);
    cairo_close_path(cr);
}

void undoGlyph(cairo_t* cr, double r) {
    arcArrow(cr, r, M_PI * 1.0, M_PI * 2.25, 1);
}

void reloadGlyph(cairo_t* cr, double r) {
    arcArrow(cr, r, M_PI * 1.6, M_PI * 3.2, 1);
}

void playGlyph(cairo_t* cr, double r) {
    const double s = r / 36;
    cairo_new_path(cr);
    cairo_move_to(cr, -10 * s, -17 * s);
    cairo_line_to(cr, 18 * s, 0);
    cairo_line_to(cr, -10 * s, 17 * s);
    cairo_close_path(cr);
}

// A 2 x 2 sheet: column = look, top row normal (and disabled), bottom row highlighted.
Picture gameButton(const char* name, int cell, Glyph glyph) {
    const int size = 2 * cell + 1;
    return {name, size, size, cell, cell, 1, [cell, glyph](Canvas& canvas) {
                const Grid g{cell, cell, 1};
                const double r = cell * 0.38;
                for (int look = 0; look < 2; ++look) {
                    for (int row = 0; row < 2; ++row) {
                        draw::inCell(canvas.cr(), g.x(look), g.y(row), cell, cell, [&](cairo_t* x) {
                            roundButton(x, cell / 2.0, cell / 2.0 - 2, r, kThemes[look],
                                        row == 0 ? State::Normal : State::Highlight, glyph);
                        });
                    }
                }
            }};
}

// The level plate (behind the level number) in both looks, and the editor's test button.
void drawPlaySheet(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Grid g{125, 125, 1};
    for (int row = 0; row < 2; ++row) {
        // Row 0 is the brown look's plate, row 1 the blue look's.
        const Theme& t = kThemes[row == 0 ? 1 : 0];
        draw::inCell(cr, g.x(0), g.y(row), 125, 125, [&](cairo_t* x) {
            auto plate = [](cairo_t* c) { draw::ellipse(c, 62.5, 60, 50, 50); };
            draw::softShadow(x, plate, 0, 4, 7, 0.65);
            plate(x);
            draw::radialFill(x, 62.5, 45, 60, t.base.lighter(0.15), t.base.darker(0.45));
            cairo_new_path(x);
            draw::ellipse(x, 62.5, 60, 47, 47);
            setColor(x, t.rim);
            cairo_set_line_width(x, 4);
            cairo_stroke(x);
            draw::ellipse(x, 62.5, 60, 40, 40);
            setColor(x, t.rim.withAlpha(0.35));
            cairo_set_line_width(x, 1.5);
            cairo_stroke(x);
        });
    }
    const State states[3] = {State::Normal, State::Highlight, State::Disabled};
    for (int row = 0; row < 3; ++row) {
        draw::inCell(cr, g.x(1), g.y(row), 125, 125, [&](cairo_t* x) {
            roundButton(x, 62.5, 60, 44, row == 2 ? kDisabled : kThemes[0], states[row], playGlyph);
        });
    }
}

// Round portraits for the character switch: columns Vud, Virovave, Vuzeve; row 1 dressed up.
void drawCharacterButtons(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Grid g{110, 120, 1};
    const Color rims[3] = {Color::hex(0xc98a50), Color::hex(0x5fa8f0), Color::hex(0xf4f8ff)};
    for (int row = 0; row < 2; ++row) {
        for (int who = 0; who < (row == 0 ? 3 : 2); ++who) {
            draw::inCell(cr, g.x(who), g.y(row), 110, 120, [&](cairo_t* x) {
                auto disc = [](cairo_t* c) { draw::ellipse(c, 55, 60, 46, 46); };
                draw::softShadow(x, disc, 0, 3, 5, 0.6);
                disc(x);
                draw::radialFill(x, 55, 45, 60, Color::hex(0x3a4c78), Color::hex(0x101a33));
                cairo_new_path(x);
                cairo_save(x);
                draw::ellipse(x, 55, 60, 44, 44);
                cairo_clip(x);
                if (who == 2) {
                    // Framed as the humans are: the whole head with its ears, and the
                    // shoulders.
                    cairo_translate(x, 55, 56 + 80 * 1.2);
                    cairo_scale(x, 1.2, 1.2);
                    DogPose p;
                    drawDog(x, p);
                } else {
                    // Head and shoulders, so that the dressed-up outfit shows.
                    cairo_translate(x, 55, 50 + 122 * 1.05);
                    cairo_scale(x, 1.05, 1.05);
                    Pose p;
                    drawHuman(x,
                              who == 0 ? HumanStyle::vud(row == 1) : HumanStyle::virovave(row == 1),
                              p);
                }
                cairo_restore(x);
                draw::ellipse(x, 55, 60, 45, 45);
                setColor(x, rims[who]);
                cairo_set_line_width(x, 5);
                cairo_stroke(x);
            });
        }
    }
}

// Backgrounds of text buttons; they are only ever stretched wider.
Picture textButton(const char* name, int w) {
    return {name, w, 58, 0, 0, 0, [w](Canvas& canvas) {
                cairo_t* cr = canvas.cr();
                auto pill = [w](cairo_t* c) { draw::roundedRect(c, 3, 3, w - 6, 50, 14); };
                draw::softShadow(cr, pill, 0, 2, 3, 0.6);
                pill(cr);
                draw::gradientFill(cr, 0, 3, 0, 53, Color::hex(0x2b4a7c), Color::hex(0x13223f));
                setColor(cr, Color::hex(0x9cc8f0));
                cairo_set_line_width(cr, 2.5);
                cairo_stroke(cr);
                draw::roundedRect(cr, 8, 6, w - 16, 18, 9);
                setColor(cr, Color::hex(0xffffff, 0.1));
                cairo_fill(cr);
            }};
}

}  // namespace

void addButtonPictures(std::vector<Picture>& out) {
    out.push_back(gameButton("button-home.png", 100, homeGlyph));
    out.push_back(gameButton("button-skip.png", 100, skipGlyph));
    out.push_back(gameButton("button-undo.png", 100, undoGlyph));
    out.push_back(gameButton("button-reload.png", 85, reloadGlyph));
    out.push_back({"button-play.png", 251, 377, 125, 125, 1, drawPlaySheet});
    out.push_back({"button-characters.png", 332, 241, 110, 120, 1, drawCharacterButtons});
    out.push_back(textButton("button-text-small.png", 175));
    out.push_back(textButton("button-text-big.png", 250));
}

}  // namespace assetgen
