/*
 * Defines a straight-alpha RGBA colour value. It can be built from hex, given a new alpha and
 * blended linearly. Two helpers pass it to cairo as a source colour or as a gradient stop.
 */
#pragma once

#include <cairo.h>

#include <cstdint>

namespace assetgen {

// A straight (not premultiplied) colour with components 0..1.
struct Color {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;

    // rgb is 0xRRGGBB. For example, 0x804000 gives r = 128/255 ≈ 0.502, g ≈ 0.251 and b = 0.
    static constexpr Color hex(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0,
                alpha};
    }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    // t = 0 gives this colour, t = 1 the other.
    constexpr Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    // The white or black target takes this colour's own alpha, so lighter and darker never change
    // transparency.
    constexpr Color lighter(double t) const { return mix({1, 1, 1, a}, t); }
    constexpr Color darker(double t) const { return mix({0, 0, 0, a}, t); }
};

inline void setColor(cairo_t* cr, const Color& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

inline void addStop(cairo_pattern_t* p, double offset, const Color& c) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

}  // namespace assetgen
