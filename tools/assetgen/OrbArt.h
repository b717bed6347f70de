#pragma once

#include <cairo.h>

namespace assetgen {

// The orb of determination: a small golden sphere of light with a halo of `halo` times its
// radius (0 for none).
void drawOrb(cairo_t* cr, double x, double y, double r, double halo);

}  // namespace assetgen
