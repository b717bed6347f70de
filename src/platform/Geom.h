#pragma once

#include <cstdint>

namespace platform {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool contains(double px, double py) const {
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle united(const Rectangle& other) const;
};

// Affine 2D transform: (x', y') = (a x + c y + tx, b x + d y + ty).
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // this applied after `inner`: result(p) = this(inner(p)).
    Matrix concat(const Matrix& inner) const;
    Matrix inverted() const;
    Point apply(double x, double y) const { return {a * x + c * y + tx, b * x + d * y + ty}; }
    Rectangle transformBounds(const Rectangle& r) const;
    // True when the transform keeps edges axis-aligned without mirroring (scale and translate
    // only).
    bool isAxisAligned() const { return b == 0 && c == 0 && a > 0 && d > 0; }
};

// Multiplies then offsets each channel, as display objects tint their pictures.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    ColorTransform concat(const ColorTransform& inner) const;
    bool isIdentity() const;
    // Sets the multipliers to 0 and the offsets to the colour, as assigning a colour does.
    void setColor(uint32_t rgb);
};

}  // namespace platform
