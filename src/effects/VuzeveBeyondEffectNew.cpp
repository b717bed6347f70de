/*
 * Emits its 28 or 12 clouds in one step, each anchored at a random point on a wide, flat ellipse
 * around the centre. Every draw, both for the anchor and for the cloud's own look, comes from the
 * effect's own generator rnd rather than from random(). Without a cloud picture it logs once and
 * makes nothing.
 */
#include "effects/VuzeveBeyondEffectNew.h"

#include <cmath>
#include <numbers>

#include "effects/DriftingCloud.h"
#include "effects/EffectPictures.h"
#include "framework/Velm.h"

namespace {

constexpr int BIG_RING = 28;
constexpr int SMALL_RING = 12;
constexpr double REACH = 70;
// The anchors' ellipse is wider than it is high.
constexpr double WIDEN = 1.5;
constexpr double FLATTEN = 0.7;
constexpr DriftingCloud::Spread SPREAD{0.5, 0.5, 0.3, 0.02, 10, 0.02};

}  // namespace

VuzeveBeyondEffectNew::VuzeveBeyondEffectNew(double x, double y, bool big)
    : ParticleSystem(x, y), rnd(SEED), particleBitmaps{EffectPictures::smallCloud()} {
    emitPerFrame = big ? BIG_RING : SMALL_RING;
    // The whole ring is emitted in the first step.
    emitTotal = emitPerFrame;
    // The clouds are composed into one picture before the effect's own alpha applies.
    setBlendMode(platform::BlendMode::LAYER);
}

std::shared_ptr<velm::Particle> VuzeveBeyondEffectNew::newParticle() {
    if (particleBitmaps.empty() || !particleBitmaps[0]) {
        if (!reportedNoPicture_) velm::Velm::log("VuzeveBeyondEffectNew: no cloud picture");
        reportedNoPicture_ = true;
        return nullptr;
    }
    const double a = rnd.getFloat() * std::numbers::pi * 2;
    // The reach is uniform up to 70. After the ellipse factors the anchor lies within 105 pixels
    // sideways and 49 up or down.
    const double d = rnd.getFloat() * REACH;
    return std::make_shared<DriftingCloud>(particleBitmaps[0], std::cos(a) * d * WIDEN,
                                           std::sin(a) * d * FLATTEN, SPREAD,
                                           [this] { return rnd.getFloat(); });
}
