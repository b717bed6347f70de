/*
 * Shared cairo drawing helpers. Path builders only add sub-paths, while the fill helpers either
 * keep or consume the current path. softShadow and glow pass a drawing callback to blurredLayer.
 * It replays the callback into an offscreen ARGB surface under the caller's transform, blurs that
 * surface in place through blurSurface, and paints it back at identity. blurSurface repeats
 * horizontal and vertical box passes of blurLine over every row and column. part fills a shape,
 * adds an optional shade band through band, and then strokes it, so every shape callback must
 * rebuild its path each time it is called.
 */
#include "Draw.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace assetgen::draw {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Clamps the radius so opposite corner arcs never overlap: a 10 by 4 box asked for r 5 uses r
    // 2, which gives fully rounded short ends.
    r = std::fmin(r, std::fmin(w, h) / 2);
    // A new sub-path stops the first arc from joining any existing current point with a line; the
    // corners then go clockwise from the top right in cairo's y-down space.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // Zero or negative radii add nothing, which also keeps cairo_scale from receiving a singular
    // matrix.
    if (rx <= 0 || ry <= 0) return;
    // The unit circle is drawn under a scaled transform, and the path keeps the scaled shape.
    // Restoring afterwards means later strokes use the caller's transform and are not stretched.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_sub_path(cr);
    // Alternates the outer and inner radius over 2·points vertices spaced π/points apart, starting
    // at -π/2, which points up in y-down space; with 4 points the vertices are 45° apart.
    for (int i = 0; i < 2 * points; ++i) {
        const double a = turn - M_PI / 2 + i * M_PI / points;
        const double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, const Color& fill, const Color& outline, double width) {
    setColor(cr, fill);
    // fill_preserve keeps the path so the outline can be stroked along it; the stroke then clears
    // the path.
    cairo_fill_preserve(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void gradientFill(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c0,
                  const Color& c1) {
    cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStop(p, 0, c0);
    addStop(p, 1, c1);
    cairo_set_source(cr, p);
    // The path is kept so the caller can still stroke it. Destroying the pattern here drops only
    // this function's reference, because cairo holds its own reference while the pattern is the
    // source.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void radialFill(cairo_t* cr, double cx, double cy, double r, const Color& c0, const Color& c1) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, c0);
    addStop(p, 1, c1);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void radialGlow(cairo_t* cr, double cx, double cy, double r, const Color& c) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    addStop(p, 0, c);
    // The stops at 35% and 70% of the radius keep 55% and 15% of the colour's alpha, so the light
    // falls off quickly near the centre before it reaches zero at the rim.
    addStop(p, 0.35, c.withAlpha(c.a * 0.55));
    addStop(p, 0.7, c.withAlpha(c.a * 0.15));
    addStop(p, 1, c.withAlpha(0));
    cairo_set_source(cr, p);
    // Adds its own full circle and fills it, so the path is consumed.
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

namespace {

// One box-blur pass along a line of `count` pixels `step` words apart, for all four channels.
void blurLine(uint32_t* data, int count, int step, int radius, std::vector<uint32_t>& line) {
    // Copies the strided line into a contiguous buffer first. Results are written back into `data`
    // while the window still needs the unblurred neighbours.
    line.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        line[static_cast<size_t>(i)] = data[i * step];
    const int window = 2 * radius + 1;
    uint32_t sum[4] = {0, 0, 0, 0};
    // Each 32-bit pixel holds four 8-bit channels, and channel c is byte c counting from the low
    // end. Cairo's ARGB32 is premultiplied, so averaging all four channels alike keeps colour and
    // alpha consistent.
    auto channel = [](uint32_t p, int c) { return (p >> (8 * c)) & 0xffu; };
    auto at = [&](int i) {
        // Pixels outside the line count as zero, so the edges fade towards transparent.
        if (i < 0 || i >= count) return 0u;
        return line[static_cast<size_t>(i)];
    };
    // Primes the window sum for pixel 0 with indices -radius..radius.
    for (int i = -radius; i <= radius; ++i) {
        for (int c = 0; c < 4; ++c)
            sum[c] += channel(at(i), c);
    }
    for (int i = 0; i < count; ++i) {
        uint32_t out = 0;
        for (int c = 0; c < 4; ++c) {
            // Adding window/2 before dividing rounds to the nearest value: with radius 1 the
            // window is 3, and a sum of 5 gives 2 rather than 1. Each average is at most 255, so
            // it cannot spill into the next channel's byte.
            out |= ((sum[c] + static_cast<uint32_t>(window / 2)) / static_cast<uint32_t>(window))
                   << (8 * c);
        }
        data[i * step] = out;
        // Slides the window by adding the pixel that enters on the right and removing the one that
        // leaves on the left, so each pixel costs the same work whatever the radius.
        for (int c = 0; c < 4; ++c) {
            sum[c] += channel(at(i + radius + 1), c);
            sum[c] -= channel(at(i - radius), c);
        }
    }
}

}  // namespace

void blurSurface(cairo_surface_t* surface, int radius) {
    // A radius of 0 or less leaves the surface untouched.
    if (radius < 1) return;
    // Flushing before the pixels are touched directly, and marking the surface dirty afterwards,
    // keeps cairo's view of the surface in step with the edit.
    cairo_surface_flush(surface);
    auto* data = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(surface));
    const int w = cairo_image_surface_get_width(surface);
    const int h = cairo_image_surface_get_height(surface);
    // The stride is given in bytes and can exceed width·4; dividing by 4 turns it into pixels for
    // stepping down a column.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    std::vector<uint32_t> line;
    // Three box passes of a third of the radius each look like a Gaussian blur.
    const int passRadius = std::max(1, radius / 2);
    // Each of the three passes blurs every row and then every column with radius/2, at least 1.
    // With radius 6 each pass uses a 7-pixel window, and repeating the box passes rounds its flat
    // profile towards a bell.
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y)
            blurLine(data + y * stride, w, 1, passRadius, line);
        for (int x = 0; x < w; ++x)
            blurLine(data + x, h, stride, passRadius, line);
    }
    cairo_surface_mark_dirty(surface);
}

void blurredLayer(cairo_t* cr, int radius, double alpha, const PathFn& paint) {
    // The layer is sized from the target as an image surface, so it covers the whole target pixel
    // for pixel.
    cairo_surface_t* target = cairo_get_target(cr);
    const int w = cairo_image_surface_get_width(target);
    const int h = cairo_image_surface_get_height(target);
    cairo_surface_t* layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* lc = cairo_create(layer);
    // Copies the caller's transform so `paint` draws in the same user coordinates. The layer is
    // later painted back at identity and at (0, 0), so its pixels land where they were drawn.
    cairo_matrix_t m;
    cairo_get_matrix(cr, &m);
    cairo_set_matrix(lc, &m);
    paint(lc);
    // The layer's context is destroyed before the blur so that all of its drawing is finished
    // first.
    cairo_destroy(lc);
    blurSurface(layer, radius);
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_set_source_surface(cr, layer, 0, 0);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
    cairo_surface_destroy(layer);
}

void softShadow(cairo_t* cr, const PathFn& shape, double dx, double dy, int radius, double alpha,
                const Color& color) {
    // The offset is applied inside the layer's copied transform, so dx and dy are in the caller's
    // user units and scale with them.
    blurredLayer(cr, radius, alpha, [&](cairo_t* lc) {
        cairo_translate(lc, dx, dy);
        shape(lc);
        setColor(lc, color);
        cairo_fill(lc);
    });
}

void glow(cairo_t* cr, const PathFn& shape, int radius, const Color& color) {
    blurredLayer(cr, radius, color.a, [&](cairo_t* lc) {
        shape(lc);
        // The shape is drawn opaque and the colour's alpha is applied once when compositing.
        // Overlapping stroke and fill therefore do not add up to a darker area.
        setColor(lc, color.withAlpha(1));
        // The stroke is 0.8 of the radius wide, which spreads the light past the outline before
        // the blur.
        cairo_set_line_width(lc, radius * 0.8);
        cairo_stroke_preserve(lc);
        cairo_fill(lc);
    });
}

void band(cairo_t* cr, const PathFn& shape, double dx, double dy, const Color& color) {
    // Drawing in a group makes DEST_OUT cut only the shape just filled, not the picture
    // underneath. pop_group also undoes the operator and translation set inside the group.
    cairo_push_group(cr);
    shape(cr);
    setColor(cr, color.withAlpha(1));
    cairo_fill(cr);
    // Drawing the shape again at the offset erases everything it covers and leaves the sliver on
    // the opposite side. part uses (-3, -2.5), which leaves the band along the lower right.
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_translate(cr, dx, dy);
    shape(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    // The band's alpha is applied to the whole group at once.
    cairo_paint_with_alpha(cr, color.a);
}

void part(cairo_t* cr, const PathFn& shape, const Color& fill, const Color& outline,
          double outlineWidth, double shade) {
    // The shape is traced twice because both the fill and the stroke consume the path. The band is
    // painted between them, over the fill and under the outline.
    shape(cr);
    setColor(cr, fill);
    cairo_fill(cr);
    // The band uses the fill half darkened, with shade·1.6 as its alpha: the default 0.18 gives
    // about 0.29.
    if (shade > 0) band(cr, shape, -3, -2.5, fill.darker(0.5).withAlpha(shade * 1.6));
    shape(cr);
    setColor(cr, outline);
    cairo_set_line_width(cr, outlineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

void inCell(cairo_t* cr, double x, double y, double w, double h, const PathFn& paint) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rectangle(cr, 0, 0, w, h);
    // The clip keeps `paint` inside the cell, and new_path clears the clip rectangle so `paint`
    // starts with an empty path.
    cairo_clip(cr);
    cairo_new_path(cr);
    paint(cr);
    cairo_restore(cr);
}

}  // namespace assetgen::draw
