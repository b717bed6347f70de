#pragma once

#include <cairo.h>

// The floor tiles, drawn in a 90 x 97 cell: a 90-pixel top face and a 7-pixel front edge.
// Colours are the square colours: 0 brown, 1 blue, 2 both, 3 gray.
namespace assetgen::tileart {

inline constexpr double kCellH = 97;

void plain(cairo_t* cr, int colour);
void cracked(cairo_t* cr, int colour);
void breaking(cairo_t* cr, int colour);
// The plain gray base that exits and locked levels stand on.
void grayBase(cairo_t* cr);
void exclusive(cairo_t* cr);
void lightBomb(cairo_t* cr);
// The glowing pad drawn over the gray base; owner 0 Vud, 1 Virovave, 2 Vuzeve, 3 anyone.
void exitPad(cairo_t* cr, int owner);
// Light beams along the board's columns (vertical) or rows; `strength` 1 is fully lit.
void beam(cairo_t* cr, bool vertical, double strength);
void blackCloud(cairo_t* cr);
void whiteCloud(cairo_t* cr);
void ice(cairo_t* cr);

}  // namespace assetgen::tileart
