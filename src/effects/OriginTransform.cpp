/*
 * Builds the rotation-and-scale matrix directly and then solves the translation so the origin
 * point maps onto (x, y).
 */
#include "effects/OriginTransform.h"

#include <cmath>

void placeAboutOrigin(platform::DisplayObject& object, double originX, double originY, double x,
                      double y, double rotation, double scale) {
    const double c = std::cos(rotation) * scale;
    const double s = std::sin(rotation) * scale;
    platform::Matrix m;
    m.a = c;
    m.b = s;
    m.c = -s;
    m.d = c;
    // For example, with scale 2, no turn, origin (10, 0) and target (100, 0), tx = 80, so the
    // local point 10 maps to 80 + 20 = 100.
    m.tx = x - (c * originX - s * originY);
    m.ty = y - (s * originX + c * originY);
    object.setMatrix(m);
}
