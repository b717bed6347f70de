/*
 * Value types for 2D geometry: rectangles, affine matrices and per-channel colour transforms. Both
 * concat methods put the receiver outside the argument. transformBounds maps a rectangle through a
 * matrix into an axis-aligned box.
 */
#include "platform/Geom.h"

#include <algorithm>

namespace platform {

Rectangle Rectangle::united(const Rectangle& other) const {
    // Both empty checks come before the min/max, so a default (0,0,0,0) rectangle does not pull
    // the union's corner to the origin.
    if (isEmpty()) return other;
    if (other.isEmpty()) return *this;
    double left = std::min(x, other.x);
    double top = std::min(y, other.y);
    double right = std::max(x + width, other.x + other.width);
    double bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

Matrix Matrix::concat(const Matrix& inner) const {
    return {a * inner.a + c * inner.b,        b * inner.a + d * inner.b,
            a * inner.c + c * inner.d,        b * inner.c + d * inner.d,
            a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
}

Matrix Matrix::inverted() const {
    double det = a * d - b * c;
    // A collapsed transform has no inverse; every point maps to the origin.
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    Matrix m;
    m.a = d / det;
    m.b = -b / det;
    m.c = -c / det;
    m.d = a / det;
    // The inverse's translation is minus its linear part applied to the old translation. For a=2,
    // d=1 and tx=10, m.a is 0.5 and m.tx is -5, so 2x+10 maps back to x.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    return m;
}

Rectangle Matrix::transformBounds(const Rectangle& r) const {
    // All four corners are mapped, because under rotation or skew any corner can become an
    // extreme. A 90° turn (b=1, c=-1) takes (0,0,2,1) to (-1,0,1,2).
    Point p[4] = {apply(r.x, r.y), apply(r.x + r.width, r.y), apply(r.x, r.y + r.height),
                  apply(r.x + r.width, r.y + r.height)};
    double left = p[0].x, right = p[0].x, top = p[0].y, bottom = p[0].y;
    for (const Point& q : p) {
        left = std::min(left, q.x);
        right = std::max(right, q.x);
        top = std::min(top, q.y);
        bottom = std::max(bottom, q.y);
    }
    return {left, top, right - left, bottom - top};
}

ColorTransform ColorTransform::concat(const ColorTransform& inner) const {
    ColorTransform r;
    r.redMultiplier = redMultiplier * inner.redMultiplier;
    r.greenMultiplier = greenMultiplier * inner.greenMultiplier;
    r.blueMultiplier = blueMultiplier * inner.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * inner.alphaMultiplier;
    // Inner's offsets pass through this transform's multipliers, since (v·im + io)·m + o expands
    // to v·(im·m) + (io·m + o).
    r.redOffset = inner.redOffset * redMultiplier + redOffset;
    r.greenOffset = inner.greenOffset * greenMultiplier + greenOffset;
    r.blueOffset = inner.blueOffset * blueMultiplier + blueOffset;
    r.alphaOffset = inner.alphaOffset * alphaMultiplier + alphaOffset;
    return r;
}

bool ColorTransform::isIdentity() const {
    return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 &&
           alphaMultiplier == 1 && redOffset == 0 && greenOffset == 0 && blueOffset == 0 &&
           alphaOffset == 0;
}

void ColorTransform::setColor(uint32_t rgb) {
    // Alpha multiplier and offset are left as they were. For example, 0xff8000 gives offsets 255,
    // 128 and 0.
    redMultiplier = greenMultiplier = blueMultiplier = 0;
    redOffset = double((rgb >> 16) & 0xff);
    greenOffset = double((rgb >> 8) & 0xff);
    blueOffset = double(rgb & 0xff);
}

}  // namespace platform
