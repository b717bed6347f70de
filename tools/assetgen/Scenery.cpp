#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "CloudBillows.h"
#include "Draw.h"
#include "Palette.h"
#include "Picture.h"
#include "Rng.h"

namespace assetgen {

namespace {

// The board of the level screen; it stays calm in every background.
constexpr double kBoardX = 327, kBoardY = 120, kBoardW = 900, kBoardH = 637;

struct Mood {
    Color top, bottom, haze, accent;
};
const Mood kBlue = {Color::hex(0x070b1d), Color::hex(0x182a52), Color::hex(0x3b5fa8),
                    Color::hex(0x9cc8f0)};
const Mood kBrown = {Color::hex(0x140a08), Color::hex(0x3a2014), Color::hex(0x9a5a32),
                     Color::hex(0xf0bf7c)};

// Fades the decoration of the current group over the board, with a wide soft edge, so the
// background's own gradient shows there unchanged: no darker patch, no seams.
void calmBoard(cairo_t* cr, double strength) {
    cairo_push_group(cr);
    draw::blurredLayer(cr, 48, 1, [&](cairo_t* c) {
        draw::roundedRect(c, kBoardX + 10, kBoardY + 10, kBoardW - 20, kBoardH - 20, 40);
        setColor(c, palette::black);
        cairo_fill(c);
    });
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source(cr, mask);
    cairo_paint_with_alpha(cr, strength);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(mask);
}

// Adds a faint triangular noise of about one level, so the long dark gradients do not band.
void dither(cairo_t* cr, uint64_t seed) {
    cairo_surface_t* s = cairo_get_target(cr);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    Rng rng(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            unsigned char* px = data + y * stride + x * 4;
            const double n = (rng.next() + rng.next() - 1) * 2.2;
            for (int c = 0; c < 3; ++c) {
                const double v = std::round(px[c] + n);
                px[c] = static_cast<unsigned char>(std::clamp(v, 0.0, static_cast<double>(px[3])));
            }
        }
    }
    cairo_surface_mark_dirty(s);
}

void starField(cairo_t* cr, Rng& rng, int count, const Mood& m) {
    for (int i = 0; i < count; ++i) {
        const double x = rng.range(0, 1280), y = rng.range(0, 800);
        const double r = rng.range(0.6, 1.8);
        const double a = rng.range(0.25, 0.9);
        draw::radialGlow(cr, x, y, r * 3, m.accent.lighter(0.6).withAlpha(a));
    }
}

// One cloud: a cluster of round billows, larger in the middle, flat-ish underneath.
void billows(cairo_t* c, Rng& rng, double cx, double cy, double w, double h) {
    const int count = static_cast<int>(w / 14);
    for (int i = 0; i < count; ++i) {
        const double t = rng.range(-1, 1);
        const double r = h * (0.35 + 0.45 * (1 - t * t)) * rng.range(0.7, 1.1);
        const double x = cx + t * w * 0.5;
        const double y = cy + rng.range(-0.25, 0.15) * h + r * 0.3;
        cairo_new_sub_path(c);
        cairo_arc(c, x, y, r, 0, 2 * M_PI);
    }
}

// Drifting clouds of haze: each a soft cluster of billows with a lit upper rim.
void haze(cairo_t* cr, Rng& rng, int count, const Mood& m, double yMin, double yMax) {
    struct Cloud {
        double x, y, w, h, a;
    };
    std::vector<Cloud> clouds;
    for (int i = 0; i < count; ++i) {
        clouds.push_back({rng.range(-100, 1380), rng.range(yMin, yMax), rng.range(260, 560),
                          rng.range(50, 110), rng.range(0.35, 0.6)});
    }
    for (const Cloud& k : clouds) {
        const uint64_t seed = static_cast<uint64_t>(k.x * 31 + k.y);
        draw::blurredLayer(cr, 18, k.a, [&](cairo_t* c) {
            Rng local(seed);
            billows(c, local, k.x, k.y, k.w, k.h);
            setColor(c, m.haze);
            cairo_fill(c);
        });
        draw::blurredLayer(cr, 10, k.a * 0.5, [&](cairo_t* c) {
            Rng local(seed);
            billows(c, local, k.x, k.y - k.h * 0.12, k.w * 0.9, k.h * 0.7);
            setColor(c, m.accent.mix(m.haze, 0.5));
            cairo_fill(c);
        });
    }
}

// A bank of cloud along the bottom: billowed top edge, shaded body, lit rims.
void cloudBank(cairo_t* cr, Rng& rng, const Mood& m, double y, double alpha) {
    std::vector<double> xs, rs;
    for (double x = -80; x < 1380; x += rng.range(40, 80)) {
        xs.push_back(x);
        rs.push_back(rng.range(38, 80));
    }
    auto outline = [&](cairo_t* c, double lift, double scale) {
        for (size_t i = 0; i < xs.size(); ++i) {
            cairo_new_sub_path(c);
            cairo_arc(c, xs[i], y + rs[i] * 0.45 - lift, rs[i] * scale, 0, 2 * M_PI);
        }
        cairo_rectangle(c, -100, y + 30, 1480, 900);
    };
    const Color body = m.haze.mix(m.bottom, 0.55);
    draw::blurredLayer(cr, 6, alpha, [&](cairo_t* c) {
        outline(c, 0, 1);
        setColor(c, body);
        cairo_fill(c);
    });
    draw::blurredLayer(cr, 8, alpha * 0.45, [&](cairo_t* c) {
        outline(c, 0, 1);
        setColor(c, m.accent.mix(body, 0.55));
        cairo_fill(c);
        cairo_set_operator(c, CAIRO_OPERATOR_DEST_OUT);
        cairo_translate(c, 0, 10);
        outline(c, 0, 0.97);
        setColor(c, palette::black);
        cairo_fill(c);
    });
}

// Shafts of light from the top-left corner, fanning down the left margin and along the top.
void rays(cairo_t* cr, const Mood& m) {
    draw::blurredLayer(cr, 16, 0.4, [&](cairo_t* c) {
        const double ox = -60, oy = -80;
        for (int i = 0; i < 5; ++i) {
            const double a = 0.35 + i * 0.22, spread = 0.05 + 0.02 * (i % 2);
            cairo_move_to(c, ox, oy);
            cairo_line_to(c, ox + 1400 * std::cos(a - spread), oy + 1400 * std::sin(a - spread));
            cairo_line_to(c, ox + 1400 * std::cos(a + spread), oy + 1400 * std::sin(a + spread));
            cairo_close_path(c);
        }
        cairo_pattern_t* fade = cairo_pattern_create_radial(ox, oy, 0, ox, oy, 1100);
        addStop(fade, 0, m.accent.withAlpha(0.6));
        addStop(fade, 1, m.accent.withAlpha(0));
        cairo_set_source(c, fade);
        cairo_fill(c);
        cairo_pattern_destroy(fade);
    });
}

void bokeh(cairo_t* cr, Rng& rng, const Mood& m) {
    for (int i = 0; i < 26; ++i) {
        const double x = rng.range(0, 1280), y = rng.range(0, 800);
        const double r = rng.range(8, 26);
        draw::ellipse(cr, x, y, r, r);
        setColor(cr, m.accent.withAlpha(rng.range(0.05, 0.14)));
        cairo_fill(cr);
    }
}

// Three looks per colour: a starry night, banks of cloud under a moon, and rays of light.
Picture background(const std::string& name, const Mood& m, int look) {
    return {name, 1280, 800, 0, 0, 0, [m, look](Canvas& canvas) {
                cairo_t* cr = canvas.cr();
                cairo_rectangle(cr, 0, 0, 1280, 800);
                draw::gradientFill(cr, 0, 0, 0, 800, m.top, m.bottom);
                cairo_new_path(cr);
                const uint64_t seed =
                    static_cast<uint64_t>(look * 7) + (m.accent.r == kBrown.accent.r ? 100u : 0u);
                Rng rng(seed);
                cairo_push_group(cr);
                switch (look) {
                    case 1:
                        haze(cr, rng, 9, m, 0, 800);
                        starField(cr, rng, 260, m);
                        break;
                    case 2:
                        draw::radialGlow(cr, 1120, 90, 220, m.accent.withAlpha(0.35));
                        draw::ellipse(cr, 1120, 90, 34, 34);
                        setColor(cr, m.accent.lighter(0.6).withAlpha(0.85));
                        cairo_fill(cr);
                        starField(cr, rng, 120, m);
                        break;
                    default:
                        rays(cr, m);
                        haze(cr, rng, 5, m, 520, 800);
                        bokeh(cr, rng, m);
                        starField(cr, rng, 90, m);
                        break;
                }
                calmBoard(cr, 0.92);
                cairo_pop_group_to_source(cr);
                cairo_paint(cr);
                if (look == 2) {
                    // The banks lie under the board, so it stays on an open sky.
                    cloudBank(cr, rng, m, 772, 0.6);
                    cloudBank(cr, rng, m, 792, 0.8);
                }
                dither(cr, seed);
            }};
}

// ---- the black cloud ----

const Color kCloud = palette::cloudDark;

// Wipes the board out of a cover with a soft edge: `margin` around it and `headroom` above.
void clearBoard(cairo_t* cr, double margin, double headroom, int soft) {
    cairo_push_group(cr);
    draw::blurredLayer(cr, soft, 1, [&](cairo_t* c) {
        draw::roundedRect(c, kBoardX - margin, kBoardY - headroom, kBoardW + 2 * margin, 800, 30);
        setColor(c, palette::black);
        cairo_fill(c);
    });
    cairo_pattern_t* mask = cairo_pop_group(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_set_source(cr, mask);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(mask);
}

// The cover below the characters: banks of dark cloud along the top and down both sides, none
// on the board.
void drawCover(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    Rng rng(11);
    // The far banks first, then the nearer ones at the board's edge.
    billows::mass(cr, billows::along(rng, 30, -40, 60, 860, 90, 130, 30), 0.3, 0);
    billows::mass(cr, billows::along(rng, 1330, -40, 1330, 860, 70, 100, 16), 0.3, 0);
    billows::mass(cr, billows::along(rng, 120, -30, 1280, -30, 70, 110, 25), 0.3, 0);
    billows::mass(cr, billows::along(rng, 200, 40, 240, 860, 45, 80, 30), 0.45, 0.15);
    billows::mass(cr, billows::along(rng, 1290, 60, 1292, 860, 30, 50, 6), 0.45, 0.15);
    billows::mass(cr, billows::along(rng, 300, 45, 1240, 50, 30, 55, 14), 0.45, 0.15);
    clearBoard(cr, 16, 16, 6);
}

// The cover above the characters: billows in the corners and along the sides, the board clear,
// and headroom above it for the characters of the top row.
void drawTopCover(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    Rng rng(23);
    billows::mass(cr, billows::along(rng, 250, -45, 1260, -45, 40, 60, 10), 0.35, 0.05);
    billows::mass(cr, billows::along(rng, -30, 240, 240, -30, 60, 90, 18), 0.35, 0.05);
    billows::mass(cr, billows::along(rng, -30, 560, 190, 860, 60, 90, 18), 0.35, 0.05);
    billows::mass(cr, billows::along(rng, 1335, -40, 1335, 860, 55, 80, 12), 0.35, 0.05);
    billows::mass(cr, billows::along(rng, 40, 130, 130, 40, 40, 60, 10), 0.45, 0.2);
    billows::mass(cr, billows::along(rng, 60, 700, 130, 800, 40, 55, 10), 0.45, 0.2);
    clearBoard(cr, 10, 110, 8);
}

void headShape(cairo_t* cr) {
    const double p[][3] = {{135, 120, 88}, {70, 140, 60},  {200, 140, 60}, {95, 80, 55},
                           {175, 78, 58},  {135, 60, 60},  {50, 175, 40},  {220, 175, 40},
                           {100, 185, 55}, {170, 190, 55}, {135, 200, 50}};
    cairo_new_path(cr);
    for (const auto& c : p) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, c[0], c[1], c[2] * 0.92, 0, 2 * M_PI);
    }
}

// The head's size in its cell: its glow fades out before the cell's edge, where it would show cut
// straight.
constexpr double HEAD_SCALE = 0.84;

// The cloud's head: row 0 calm and brooding, row 1 hurt.
void drawHead(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    for (int row = 0; row < 2; ++row) {
        draw::inCell(cr, 0, 261.0 * row, 270, 260, [&](cairo_t* x) {
            cairo_translate(x, 135, 129.5);
            cairo_scale(x, HEAD_SCALE, HEAD_SCALE);
            cairo_translate(x, -135, -125.4);
            const bool hurt = row == 1;
            draw::glow(x, headShape, 14, Color::hex(hurt ? 0xc080ff : 0x6a4a9a, 0.55));
            headShape(x);
            draw::radialFill(x, 120, 80, 170, palette::cloudMid.lighter(hurt ? 0.15 : 0),
                             kCloud.darker(0.4));
            cairo_new_path(x);
            draw::band(x, headShape, 0, 5, Color::hex(0x9a82c0, 0.35));
            const Color eyeGlow = hurt ? Color::hex(0xffe0f0) : Color::hex(0xd8c8ff);
            setColor(x, eyeGlow);
            if (hurt) {
                // Eyes squeezed shut and a wavering mouth.
                cairo_set_line_width(x, 7);
                cairo_set_line_cap(x, CAIRO_LINE_CAP_ROUND);
                for (double side : {-1.0, 1.0}) {
                    const double cx = 135 + side * 38;
                    cairo_move_to(x, cx + side * 16, 108);
                    cairo_line_to(x, cx - side * 8, 120);
                    cairo_line_to(x, cx + side * 16, 132);
                }
                cairo_stroke(x);
                cairo_move_to(x, 100, 175);
                for (int i = 1; i <= 6; ++i) {
                    cairo_line_to(x, 100 + i * 12, i % 2 == 0 ? 175 : 165);
                }
                cairo_stroke(x);
            } else {
                // Slanted, glowing eyes under heavy brows and a thin frown.
                for (double side : {-1.0, 1.0}) {
                    const double cx = 135 + side * 38;
                    draw::radialGlow(x, cx, 122, 30, eyeGlow.withAlpha(0.6));
                    cairo_new_path(x);
                    cairo_move_to(x, cx - 17, 116 - side * 6);
                    cairo_line_to(x, cx + 17, 116 + side * 6);
                    cairo_curve_to(x, cx + 14, 136, cx - 14, 136, cx - 17, 116 - side * 6);
                    cairo_close_path(x);
                    setColor(x, eyeGlow);
                    cairo_fill(x);
                }
                cairo_new_path(x);
                cairo_move_to(x, 105, 180);
                cairo_curve_to(x, 125, 166, 145, 166, 165, 180);
                setColor(x, eyeGlow.withAlpha(0.8));
                cairo_set_line_width(x, 5);
                cairo_set_line_cap(x, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(x);
            }
        });
    }
}

// A low bank of the black cloud: billowed along its top, its base running off the bottom.
void drawCloudStrip(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    Rng rng(31);
    std::vector<billows::Billow> back = billows::along(rng, 30, 90, 610, 90, 38, 55, 10);
    const std::vector<billows::Billow> base = billows::along(rng, 10, 160, 630, 160, 45, 60, 6);
    back.insert(back.end(), base.begin(), base.end());
    billows::mass(cr, back, 0.45, 0);
    billows::mass(cr, billows::along(rng, 70, 130, 570, 130, 30, 42, 10), 0.3, 0.15);
}

}  // namespace

void addSceneryPictures(std::vector<Picture>& out) {
    for (int look = 1; look <= 3; ++look) {
        const std::string n = std::to_string(look);
        out.push_back(background("frame-game-blue" + n + ".jpg", kBlue, look));
        out.push_back(background("frame-game-brown" + n + ".jpg", kBrown, look));
    }
    out.push_back({"black-cloud-cover.png", 1280, 800, 0, 0, 0, drawCover});
    out.push_back({"black-cloud-top-cover.png", 1280, 800, 0, 0, 0, drawTopCover});
    out.push_back({"black-cloud-head.png", 270, 521, 270, 260, 1, drawHead});
    out.push_back({"black-cloud-bottom.png", 640, 160, 0, 0, 0, drawCloudStrip});
}

}  // namespace assetgen
