/*
 * Lays out the floor-tile sprite sheet. Each tile drawing from the tile art is placed in its own
 * 90 x 97 cell of one grid, and the sheet is registered as tiles.png.
 */
#include "Draw.h"
#include "Picture.h"
#include "TileArt.h"

namespace assetgen {

namespace {

// Sheet colours run blue, brown, both, gray from column 0; tile art takes square colours.
constexpr int kSquareColourOfColumn[4] = {1, 0, 2, 3};

void drawTileSheet(Canvas& canvas) {
    cairo_t* cr = canvas.cr();
    const Grid g{90, 97, 1};
    // Paints one cell of the sheet. The loop lambdas below capture colour and i by reference, so
    // inCell must run paint before it returns.
    auto cell = [&](int c, int r, const draw::PathFn& paint) {
        draw::inCell(cr, g.x(c), g.y(r), 90, 97, paint);
    };
    // The three coloured columns fill rows 0, 1 and 3; row 2 of these columns is left empty.
    for (int c = 0; c < 3; ++c) {
        const int colour = kSquareColourOfColumn[c];
        cell(c, 0, [&](cairo_t* x) { tileart::plain(x, colour); });
        cell(c, 1, [&](cairo_t* x) { tileart::cracked(x, colour); });
        cell(c, 3, [&](cairo_t* x) { tileart::breaking(x, colour); });
    }
    cell(3, 0, [](cairo_t* x) { tileart::plain(x, 3); });
    cell(3, 1, [](cairo_t* x) { tileart::grayBase(x); });
    cell(4, 0, [](cairo_t* x) { tileart::exclusive(x); });
    cell(5, 0, [](cairo_t* x) { tileart::beam(x, true, 1.0); });
    cell(6, 0, [](cairo_t* x) { tileart::beam(x, false, 1.0); });
    cell(4, 1, [](cairo_t* x) { tileart::lightBomb(x); });
    cell(5, 1, [](cairo_t* x) { tileart::beam(x, true, 0.6); });
    cell(6, 1, [](cairo_t* x) { tileart::beam(x, false, 0.6); });
    cell(3, 2, [](cairo_t* x) { tileart::blackCloud(x); });
    // Exits in sheet order: Vuzeve's, Virovave's, Vud's, anyone's.
    constexpr int kOwners[4] = {2, 1, 0, 3};
    for (int i = 0; i < 4; ++i) {
        cell(4 + i, 2, [&](cairo_t* x) { tileart::exitPad(x, kOwners[i]); });
    }
    cell(3, 3, [](cairo_t* x) { tileart::whiteCloud(x); });
    cell(4, 3, [](cairo_t* x) { tileart::ice(x); });
}

}  // namespace

void addTilePictures(std::vector<Picture>& out) {
    // 727 = 8 x 90 + 7 and 391 = 4 x 97 + 3, which gives eight columns and four rows with one
    // pixel between them, the same 90, 97, 1 as the grid in drawTileSheet.
    out.push_back({"tiles.png", 727, 391, 90, 97, 1, drawTileSheet});
}

}  // namespace assetgen
