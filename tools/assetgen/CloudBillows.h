#pragma once

#include <cairo.h>

#include <vector>

#include "Rng.h"

// The black cloud's body, drawn in its head's style: masses of round billows, each lit from above
// with a violet rim and shaded underneath, ringed by a faint violet glow.
namespace assetgen::billows {

struct Billow {
    double x, y, r;
};

// Billows strung along the line from (x0, y0) to (x1, y1), each about as far from the next as
// its radius, sizes and offsets scattered by `rng`.
std::vector<Billow> along(Rng& rng, double x0, double y0, double x1, double y1, double rMin,
                          double rMax, double jitter);

// Draws the billows as one cloud mass; `lift` (0 to about 0.3) lightens a mass in front of
// another.
void mass(cairo_t* cr, const std::vector<Billow>& billows, double glowAlpha, double lift);

}  // namespace assetgen::billows
