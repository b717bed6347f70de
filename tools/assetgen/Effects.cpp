/*
 * Paints the small effect pictures and lists them, with file names and sizes, in
 * addEffectPictures. Each draw function receives a Canvas and works on its cairo context. Pictures
 * that hold several frames split the canvas into cells with draw::inCell, which translates to each
 * cell's corner and clips to it. Cells sit side by side, with one spare pixel between them
 * wherever the spacing exceeds the cell width.
 */
#include <array>
#include <cmath>

#include "Draw.h"
#include "Palette.h"
#include "Picture.h"
#include "TileArt.h"

namespace assetgen {

namespace {

// Debris of a breaking tile: blue, brown and gray chips.
void drawDebris(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Color colours[3] = {palette::blue, palette::brown, palette::gray};
    // Each chip is a five-point outline inside its 20-pixel cell, with one chip per colour.
    const double chips[3][5][2] = {
        {{3, 5}, {15, 2}, {18, 12}, {9, 18}, {2, 13}},
        {{2, 3}, {13, 2}, {18, 9}, {14, 17}, {4, 16}},
        {{4, 2}, {17, 5}, {16, 16}, {6, 18}, {2, 9}},
    };
    for (int i = 0; i < 3; ++i) {
        // The cells sit 21 apart, a 20-pixel chip plus one empty column, so three of them span
        // 2·21 + 20 = 62 pixels.
        draw::inCell(cr, 21.0 * i, 0, 20, 20, [&](cairo_t* x) {
            cairo_new_path(x);
            for (const auto& p : chips[i])
                cairo_line_to(x, p[0], p[1]);
            cairo_close_path(x);
            // gradientFill keeps the path so the same outline can be stroked afterwards. The
            // gradient runs diagonally, from lighter at the top left to darker at the bottom
            // right.
            draw::gradientFill(x, 0, 0, 20, 20, colours[i].lighter(0.35), colours[i].darker(0.3));
            setColor(x, colours[i].darker(0.55));
            cairo_set_line_width(x, 1.2);
            cairo_stroke(x);
        });
    }
}

void drawMotes(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // Two 10-pixel motes, one white and one light gold, sit 11 apart and together fill the
    // 21-pixel width.
    draw::inCell(cr, 0, 0, 10, 10,
                 [](cairo_t* x) { draw::radialGlow(x, 5, 5, 5, palette::white); });
    draw::inCell(cr, 11, 0, 10, 10,
                 [](cairo_t* x) { draw::radialGlow(x, 5, 5, 5, palette::goldLight); });
}

void drawSparkle(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The glow fills the whole 32-pixel picture. The white four-pointed star on top has arms of 12
    // and a waist of 2.5.
    draw::radialGlow(cr, 16, 16, 16, palette::dogGlow.withAlpha(0.8));
    draw::star(cr, 16, 16, 12, 2.5, 4);
    setColor(cr, palette::white);
    cairo_fill(cr);
}

void drawBeam(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The gradient runs across the width only, so the beam is brightest in its middle column and
    // clear at both sides along its full 256-pixel height.
    cairo_pattern_t* across = cairo_pattern_create_linear(0, 0, 64, 0);
    addStop(across, 0, palette::goldLight.withAlpha(0));
    addStop(across, 0.5, palette::white.withAlpha(0.9));
    addStop(across, 1, palette::goldLight.withAlpha(0));
    cairo_rectangle(cr, 0, 0, 64, 256);
    cairo_set_source(cr, across);
    cairo_fill(cr);
    cairo_pattern_destroy(across);
}

// A ray of light that starts in its top-left corner and widens and fades to the right; it turns
// about that corner.
void drawEndBeam(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    cairo_new_path(cr);
    // The triangle has no height at the left corner and is 48 high at the right edge.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 320, 0);
    cairo_line_to(cr, 320, 48);
    cairo_close_path(cr);
    // The light is near-white at the corner, gold at 55% alpha at 40% of the length, and gone at
    // the far end.
    cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 320, 0);
    addStop(along, 0, palette::white.withAlpha(0.95));
    addStop(along, 0.4, palette::goldLight.withAlpha(0.55));
    addStop(along, 1, palette::goldLight.withAlpha(0));
    cairo_set_source(cr, along);
    cairo_fill(cr);
    cairo_pattern_destroy(along);
}

// The column of light over an ascending character: column 0 for the humans, 1 for Vuzeve.
void drawExitGlow(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Color tints[2] = {palette::goldLight, palette::dogGlow};
    for (int c = 0; c < 2; ++c) {
        // Each column gets its own 200 by 216 cell.
        draw::inCell(cr, 200.0 * c, 0, 200, 216, [&](cairo_t* x) {
            // The glow is squeezed horizontally by 0.75 and then by `scale`. Its radius of 105
            // thus becomes about 79 wide for column 0 and 59 wide for column 1, while staying 105
            // tall.
            const double scale = c == 0 ? 1.0 : 0.75;
            cairo_save(x);
            cairo_translate(x, 100, 108);
            cairo_scale(x, scale, 1.0);
            cairo_scale(x, 0.75, 1.0);
            draw::radialGlow(x, 0, 0, 105, tints[c].withAlpha(0.85));
            cairo_restore(x);
            // A vertical white streak, 60 wide for column 0 and 45 for column 1, centred on x 100
            // and brightest in its middle.
            cairo_pattern_t* across =
                cairo_pattern_create_linear(100 - 30 * scale, 0, 100 + 30 * scale, 0);
            addStop(across, 0, palette::white.withAlpha(0));
            addStop(across, 0.5, palette::white.withAlpha(0.8));
            addStop(across, 1, palette::white.withAlpha(0));
            // `along` is a mask whose alpha rises over the top 30%, holds, and falls over the
            // bottom 30%. cairo_mask uses only the mask's alpha, so its colour is ignored and the
            // streak fades out at both ends.
            cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, 0, 216);
            addStop(along, 0, palette::black.withAlpha(0));
            addStop(along, 0.3, palette::black.withAlpha(1));
            addStop(along, 0.7, palette::black.withAlpha(1));
            addStop(along, 1, palette::black.withAlpha(0));
            cairo_set_source(x, across);
            cairo_mask(x, along);
            cairo_pattern_destroy(across);
            cairo_pattern_destroy(along);
        });
    }
}

// A row of the four tiles at half size.
void drawLoaderTiles(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    // The tile colour indices are 0 through 3, in order.
    const int colours[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        // Each tile is drawn by tileart::plain at half scale, 46 pixels along from the previous
        // one.
        cairo_translate(cr, 46.0 * i, 0);
        cairo_scale(cr, 0.5, 0.5);
        tileart::plain(cr, colours[i]);
        cairo_restore(cr);
    }
}

}  // namespace

void addEffectPictures(std::vector<Picture>& out) {
    out.push_back({"particle.png", 62, 20, 20, 20, 1, drawDebris});
    out.push_back({"ascendparticle.png", 21, 10, 10, 10, 1, drawMotes});
    out.push_back({"beyondparticle.png", 32, 32, 0, 0, 0, drawSparkle});
    out.push_back({"beam.png", 64, 256, 0, 0, 0, drawBeam});
    out.push_back({"endbeam.png", 320, 48, 0, 0, 0, drawEndBeam});
    out.push_back({"exitglow.png", 400, 216, 200, 216, 0, drawExitGlow});
    out.push_back({"loadertiles.png", 183, 49, 45, 49, 1, drawLoaderTiles});
}

}  // namespace assetgen
