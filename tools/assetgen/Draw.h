#pragma once

#include <cairo.h>

#include <functional>

#include "Color.h"

// Shared drawing helpers: shapes, fills with outlines, gradients, and soft shadows and glows made
// by blurring an offscreen layer.
namespace assetgen::draw {

using PathFn = std::function<void(cairo_t*)>;

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
// A star of n points, the first pointing up (rotated by `turn` radians).
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
          double turn = 0);

// Fills the current path and strokes it with the outline colour; the path is consumed.
void fillStroke(cairo_t* cr, const Color& fill, const Color& outline, double width);
// Fills the current path (kept) with a linear gradient from c0 at (x0, y0) to c1 at (x1, y1).
void gradientFill(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c0,
                  const Color& c1);
// Fills the current path (kept) with a radial gradient from c0 at the centre to c1 at radius r.
void radialFill(cairo_t* cr, double cx, double cy, double r, const Color& c0, const Color& c1);
// A soft round light: full colour at the centre fading to nothing at radius r.
void radialGlow(cairo_t* cr, double cx, double cy, double r, const Color& c);

// Box-blurs an ARGB surface in place (three passes approximate a Gaussian of that radius).
void blurSurface(cairo_surface_t* surface, int radius);
// Draws through `paint` into a layer the size of the target with the current transform, blurs
// it and composites it at the given alpha.
void blurredLayer(cairo_t* cr, int radius, double alpha, const PathFn& paint);
// The shape's soft shadow, offset by (dx, dy) in user units.
void softShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, int radius, double alpha,
                const Color& color = Color::hex(0x000000));
// A soft glow of the shape's outline in a colour.
void glow(cairo_t* cr, const PathFn& shape, int radius, const Color& color);

// Paints, inside the shape, the band that the shape moved by (dx, dy) does not cover: a crescent
// of shade or light along one side.
void band(cairo_t* cr, const PathFn& shape, double dx, double dy, const Color& color);
// Fills the shape and outlines it; with a shade band on the lower right.
void part(cairo_t* cr, const PathFn& shape, const Color& fill, const Color& outline,
          double outlineWidth, double shade = 0.18);

// Runs `paint` translated to the cell's corner and clipped to the cell.
void inCell(cairo_t* cr, double x, double y, double w, double h, const PathFn& paint);

}  // namespace assetgen::draw
