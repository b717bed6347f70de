#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

// A small board put together from the generated sheets in `dir` exactly as the game cuts and
// places them (tiles 90 apart, entities on their foot points), to judge them at their real size.
cairo_surface_t* boardPreview(const std::string& dir);

}  // namespace assetgen
