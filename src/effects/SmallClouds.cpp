/*
 * Places the 24 clouds, all emitted in the first step, at evenly spaced positions b along a
 * 34-square ring with a small jitter. Each position is converted to a border point of the 900 ×
 * 679 area. That point is made relative to the centre and pushed out by 2%, and it becomes the
 * cloud's anchor.
 */
#include "effects/SmallClouds.h"

#include "effects/DriftingCloud.h"
#include "effects/EffectPictures.h"
#include "framework/Velm.h"

namespace {

constexpr int CLOUDS = 24;
// Ring positions count squares clockwise from the top-left corner: 10 along the top, 7 down the
// right, 10 back along the bottom, 7 up the left.
constexpr double RING = 34;
constexpr double TOP_START = -3.5;
constexpr double BOTTOM_START = 13.5;
constexpr double PUSH_OUT = 1.02;

constexpr DriftingCloud::Spread SPREAD{0.7, 0.3, 0.3, 0.04, 15, 0.03};

}  // namespace

SmallClouds::SmallClouds(double x, double y, bool top) : ParticleSystem(x, y), topOnly(top) {
    emitPerFrame = CLOUDS;
    emitTotal = CLOUDS;
    sprite = EffectPictures::smallCloud();
}

std::shared_ptr<velm::Particle> SmallClouds::newParticle() {
    if (!sprite) {
        if (!reportedNoPicture_) velm::Velm::log("SmallClouds: no cloud picture");
        reportedNoPicture_ = true;
        return nullptr;
    }
    // b covers 17 squares starting at -3.5 (top) or 13.5 (bottom), with a jitter of ±0.1. For
    // example, emitted = 6 on the top ring gives 6 × 17 / 24 - 3.5 = 0.75.
    double b = emitted * circumference / emitTotal + (random() - 0.5) * 0.2 +
               (topOnly ? TOP_START : BOTTOM_START);
    // A negative b wraps onto the upper part of the left side. For example, -2 becomes 32.
    if (b < 0) b += RING;
    double px = 0;
    double py = 0;
    if (b <= 10) {
        // For example, b = 0.75 gives px = 67.5 on the top edge.
        px = b / 10 * areaw;
    } else if (b <= 17) {
        px = areaw;
        py = (b - 10) / 7 * areah;
    } else if (b <= 27) {
        px = (1 - (b - 17) / 10) * areaw;
        py = areah - 20;
    } else {
        px = -20;
        py = (1 - (b - 27) / 7) * areah;
    }
    // For example, px 67.5 becomes (67.5 - 450) × 1.02 ≈ -390 relative to the centre.
    return std::make_shared<DriftingCloud>(sprite, (px - areaw / 2.0) * PUSH_OUT,
                                           (py - areah / 2.0) * PUSH_OUT, SPREAD, &random);
}

// Only stores the value; no sprite is changed here.
double SmallClouds::setDissipate(double d) {
    dissipate = d;
    return d;
}
