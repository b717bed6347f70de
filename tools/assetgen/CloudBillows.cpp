/*
 * Builds and paints cloud masses made of overlapping circles. along lays circles on a straight
 * line with random radii and random offsets. mass fills the union of those circles in layers: an
 * outer glow, a dark outline made from slightly enlarged circles, the body colour, a blurred
 * underside shadow kept inside the silhouette, and finally a rim band.
 */
#include "CloudBillows.h"

#include <cmath>

#include "Draw.h"
#include "Palette.h"

namespace assetgen::billows {

namespace {

const Color kRim = Color::hex(0x9a82c0, 0.45);
const Color kGlow = Color::hex(0x6a4a9a);
const Color kUnderside = Color::hex(0x05030a, 0.7);

void circle(cairo_t* cr, const Billow& b, double grow = 0) {
    // Starting a new sub-path keeps cairo_arc from drawing a line from the previous circle's end,
    // so each circle stays a separate closed shape.
    cairo_new_sub_path(cr);
    cairo_arc(cr, b.x, b.y, b.r + grow, 0, 2 * M_PI);
}

}  // namespace

std::vector<Billow> along(Rng& rng, double x0, double y0, double x1, double y1, double rMin,
                          double rMax, double jitter) {
    std::vector<Billow> out;
    const double length = std::hypot(x1 - x0, y1 - y0);
    // Each step advances by 0.8 to 1.15 times the current radius, so neighbouring circles overlap.
    // On a zero-length line, f is held at 0 to avoid a division by zero.
    for (double t = 0; t <= length;) {
        const double r = rng.range(rMin, rMax);
        const double f = length > 0 ? t / length : 0;
        out.push_back({x0 + (x1 - x0) * f + rng.range(-jitter, jitter),
                       y0 + (y1 - y0) * f + rng.range(-jitter, jitter), r});
        t += r * rng.range(0.8, 1.15);
    }
    return out;
}

void mass(cairo_t* cr, const std::vector<Billow>& billows, double glowAlpha, double lift) {
    const auto shape = [&](cairo_t* c) {
        cairo_new_path(c);
        for (const Billow& b : billows)
            circle(c, b);
    };
    draw::glow(cr, shape, 14, kGlow.withAlpha(glowAlpha));
    // A dark outline, the silhouette grown a little, as around the head.
    cairo_new_path(cr);
    for (const Billow& b : billows)
        circle(cr, b, 1.5);
    setColor(cr, Color::hex(0x0a0710, 0.85));
    cairo_fill(cr);
    shape(cr);
    // lift moves the mix further toward cloudMid from 0.35. A lift of 0.3 gives a mix of 0.65.
    setColor(cr, palette::cloudDark.mix(palette::cloudMid, 0.35 + lift));
    cairo_fill(cr);
    // Each billow's underside sinks softly into shadow; its top catches a violet rim of light.
    cairo_save(cr);
    shape(cr);
    // Clipping to the silhouette stops the blurred shadow from spilling past the cloud's edge.
    cairo_clip(cr);
    draw::blurredLayer(cr, 9, 1, [&](cairo_t* c) { draw::band(c, shape, 0, -22, kUnderside); });
    cairo_restore(cr);
    draw::band(cr, shape, 0, 5, kRim);
}

}  // namespace assetgen::billows
