/*
 * Composes a preview on a fresh canvas from sheets loaded out of dir: the background, then a 10 x
 * 5 layout of tiles with a few overlays, two orbs, and characters and crystal blocks with their
 * shadows. Every placement goes through Sheet::blit, which clips to one destination rectangle and
 * shifts the sheet so the wanted cell lands in it. All loaded surfaces are destroyed at the end,
 * and the caller receives a new reference to the canvas surface, which it must release.
 */
#include "BoardPreview.h"

#include <filesystem>
#include <vector>

#include "Canvas.h"
#include "Picture.h"

namespace assetgen {

namespace {

constexpr int kColumns = 10;
constexpr int kRows = 5;
constexpr double kOx = 40, kOy = 150;

struct Cell {
    int cx, cy;  // tile-sheet cell; cx < 0: none
    bool exitBase;
};

// Maps a layout character to its tile-sheet cell; any unlisted character, '.' included, gives cx
// -1, and exitBase asks for cell (3,1) under the tile.
Cell cellOf(char code) {
    switch (code) {
        case 'b':
            return {1, 0, false};
        case 'u':
            return {0, 0, false};
        case 'o':
            return {2, 0, false};
        case 'g':
            return {3, 0, false};
        case 'B':
            return {1, 1, false};
        case 'U':
            return {0, 1, false};
        case 'O':
            return {2, 1, false};
        case '1':
            return {1, 3, false};
        case '2':
            return {0, 3, false};
        case '3':
            return {2, 3, false};
        case 'x':
            return {4, 0, false};
        case 'L':
            return {4, 1, false};
        case 'e':
            return {6, 2, true};
        case 'f':
            return {5, 2, true};
        case 'd':
            return {4, 2, true};
        case 'a':
            return {7, 2, true};
        case 'w':
            return {3, 3, false};
        case 'i':
            return {4, 3, false};
        default:
            return {-1, 0, false};
    }
}

struct Sheet {
    cairo_surface_t* image;
    Grid grid;
    void blit(cairo_t* cr, int c, int r, double x, double y, int w, int h) const {
        cairo_save(cr);
        cairo_rectangle(cr, x, y, w, h);
        cairo_clip(cr);
        // Offsetting the source by the cell's origin puts cell (c,r) at (x,y), and the clip keeps
        // its neighbours out.
        cairo_set_source_surface(cr, image, x - grid.x(c), y - grid.y(r));
        cairo_paint(cr);
        cairo_restore(cr);
    }
};

}  // namespace

cairo_surface_t* boardPreview(const std::string& dir) {
    auto load = [&](const char* name) {
        return Canvas::loadFile((std::filesystem::path(dir) / name).string());
    };
    const Sheet tiles{load("tiles.png"), {90, 97, 1}};
    const Sheet vud{load("anim-vud.png"), {108, 216, 0}};
    const Sheet viro{load("anim-virovave-alt.png"), {108, 216, 0}};
    const Sheet viroPlain{load("anim-virovave.png"), {108, 216, 0}};
    const Sheet dog{load("anim-vuzeve.png"), {108, 216, 0}};
    const Sheet crystal{load("crystal.png"), {108, 216, 0}};
    const Sheet orb{load("pellet_iso.png"), {90, 90, 1}};
    cairo_surface_t* shadow = load("shadow.png");
    cairo_surface_t* background = load("frame-game-blue1.jpg");

    // 980 x 660: 900 for ten 90-pixel columns with 40 on each side, and 150 above five 90-pixel
    // rows with 60 below.
    const int w = static_cast<int>(kOx * 2 + 900);
    const int h = static_cast<int>(kOy + kRows * 90 + 60);
    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    cairo_set_source_surface(cr, background, -327 + kOx, -120 + kOy);
    cairo_paint(cr);

    const char* board[kRows] = {
        "bbuuo.gxLe", "bBUO2.wwdf", "b1u3oiiiga", ".gguoobugg", "..bbuu.gg.",
    };
    for (int r = 0; r < kRows; ++r) {
        for (int c = 0; c < kColumns; ++c) {
            const Cell cell = cellOf(board[r][c]);
            // Holes stay empty, so the background shows through.
            if (cell.cx < 0) continue;
            const double x = kOx + 90 * c, y = kOy + 90 * r;
            if (cell.exitBase) tiles.blit(cr, 3, 1, x, y, 90, 97);
            // Tile cells are 97 tall while rows are 90 apart, so each tile reaches 7 pixels past
            // its row.
            tiles.blit(cr, cell.cx, cell.cy, x, y, 90, 97);
            if (r == 3 && c == 4) tiles.blit(cr, 3, 2, x, y, 90, 97);  // a black cloud
            if (r == 0 && c == 3) tiles.blit(cr, 5, 0, x, y, 90, 97);  // a vertical beam
            if (r == 3 && c == 9) tiles.blit(cr, 6, 0, x, y, 90, 97);  // a horizontal beam
        }
    }
    // An orb on a tile and one over a hole.
    orb.blit(cr, 0, 0, kOx + 90 * 2, kOy + 90 * 3, 90, 90);
    // Row 1 of the orb sheet goes at column 5, row 1, where the layout has '.'.
    orb.blit(cr, 2, 1, kOx + 90 * 5, kOy + 90 * 1, 90, 90);

    struct Entity {
        const Sheet* sheet;
        int frame, column, row;
    };
    const std::vector<Entity> entities = {
        {&vud, 18, 0, 0},       {&viroPlain, 17, 3, 0}, {&crystal, 1, 7, 0}, {&vud, 5, 1, 1},
        {&viro, 22, 3, 1},      {&dog, 18, 8, 1},       {&dog, 25, 0, 2},    {&crystal, 3, 4, 2},
        {&viroPlain, 9, 6, 2},  {&vud, 25, 1, 3},       {&dog, 13, 3, 3},    {&crystal, 2, 7, 3},
        {&viroPlain, 24, 8, 3}, {&crystal, 0, 2, 4},    {&vud, 14, 4, 4},
    };
    // Entities are painted row by row, so those on lower rows cover those above; within a row they
    // follow the list's order.
    for (int r = 0; r < kRows; ++r) {
        for (const auto& e : entities) {
            if (e.row != r) continue;
            // The foot point is the column's centre at the bottom of the 97-tall tile cell, and a
            // 108 x 216 frame hangs from it by its bottom centre.
            const double fx = kOx + 90 * e.column + 45, fy = kOy + 90 * e.row + 97;
            cairo_set_source_surface(cr, shadow, fx - 54, fy - 216);
            cairo_paint(cr);
            // On every sheet but Vuzeve's, frames from 24 up come from the 217-wide cells of
            // column 3, shifted 108 left to stay centred; e.g. frame 25 is row 1 there.
            if (e.frame >= 24 && e.sheet != &dog) {
                const Sheet wide{e.sheet->image, {217, 216, 0}};
                wide.blit(cr, 3, e.frame - 24, fx - 108, fy - 216, 217, 216);
            } else {
                // Frames run down each column four at a time: frame 18 is column 4, row 2.
                e.sheet->blit(cr, e.frame / 4, e.frame % 4, fx - 54, fy - 216, 108, 216);
            }
        }
    }
    for (cairo_surface_t* s : {tiles.image, vud.image, viro.image, viroPlain.image, dog.image,
                               crystal.image, orb.image, shadow, background}) {
        cairo_surface_destroy(s);
    }
    cairo_surface_t* result = cairo_surface_reference(canvas.surface());
    return result;
}

}  // namespace assetgen
