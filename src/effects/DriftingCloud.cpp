/*
 * Builds a cloud from six draws that fix its look and drift. On each update it advances its angle
 * and turn, then places the sprite on a circle of radius moveRadius around (cx, cy).
 */
#include "effects/DriftingCloud.h"

#include <cmath>
#include <numbers>

#include "effects/OriginTransform.h"

DriftingCloud::DriftingCloud(platform::BitmapDataPtr picture, double anchorX, double anchorY,
                             const Spread& spread, const std::function<double()>& draw)
    : Particle(0, std::move(picture)), cy(anchorY), cx(anchorX) {
    setSmoothing(true);
    setAlpha(spread.alphaBase + spread.alpha * draw());
    scale = 1 + spread.scale * draw();
    // The speed is centred on zero. For example, a draw of 0.25 with a spread of 0.04 turns the
    // cloud by -0.01 radians a step.
    rotateSpeed = (draw() - 0.5) * spread.rotateSpeed;
    moveRadius = spread.moveRadius * draw();
    moveSpeed = (draw() - 0.5) * spread.moveSpeed;
    angle = 2 * std::numbers::pi * draw();
}

bool DriftingCloud::update() {
    angle += moveSpeed;
    myRotation += rotateSpeed;
    const platform::BitmapDataPtr& picture = bitmapData();
    // Without a picture the origin is (0, 0), so the sprite's corner rides the circle.
    const double w = picture ? picture->width() : 0;
    const double h = picture ? picture->height() : 0;
    // The sprite's own point (w * scale / 2, h * scale / 2) lands on the drift position, turned
    // and scaled about that point.
    placeAboutOrigin(*this, w * scale / 2, h * scale / 2, cx + std::cos(angle) * moveRadius,
                     cy + std::sin(angle) * moveRadius, myRotation, scale);
    // The cloud never reports itself dead.
    return true;
}
