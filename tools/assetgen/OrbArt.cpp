/*
 * Paints the golden orb in order: an optional halo, then a lit sphere over it with a dark rim,
 * then a highlight.
 */
#include "OrbArt.h"

#include <algorithm>

#include "Draw.h"
#include "Palette.h"

namespace assetgen {

void drawOrb(cairo_t* cr, double x, double y, double r, double halo) {
    if (halo > 0) draw::radialGlow(cr, x, y, r * halo, palette::goldLight.withAlpha(0.9));
    draw::ellipse(cr, x, y, r, r);
    draw::radialFill(cr, x - r * 0.3, y - r * 0.35, r * 1.3, palette::white, palette::gold);
    setColor(cr, palette::goldDark);
    // The rim is r × 0.12 but never under 1.2: r 5 gives 1.2, r 20 gives 2.4.
    cairo_set_line_width(cr, std::max(1.2, r * 0.12));
    cairo_stroke(cr);
    draw::ellipse(cr, x - r * 0.35, y - r * 0.4, r * 0.3, r * 0.22);
    setColor(cr, Color::hex(0xffffff, 0.9));
    cairo_fill(cr);
}

}  // namespace assetgen
