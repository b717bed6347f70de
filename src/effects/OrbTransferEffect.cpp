/*
 * Emits 96 motes over four steps. Each mote gets a random direction on an ellipse twice as wide as
 * it is high, with an acceleration that opposes its velocity.
 */
#include "effects/OrbTransferEffect.h"

#include <cmath>
#include <numbers>

#include "effects/EffectPictures.h"

namespace {

constexpr double SPEED_X = 3;
// Half the sideways speed: the burst is a flat ellipse.
constexpr double SPEED_Y = 1.5;
constexpr double BRAKE_STEPS = 100;

}  // namespace

OrbTransferEffect::OrbTransferEffect(double x, double y) : ParticleSystem(x, y) {
    emitPerFrame = 24;
    emitTotal = 96;
}

std::shared_ptr<velm::Particle> OrbTransferEffect::newParticle() {
    auto mote = EffectPictures::newLightMote(random());
    const double angle = random() * std::numbers::pi * 2;
    mote->vx = std::cos(angle) * SPEED_X;
    mote->vy = std::sin(angle) * SPEED_Y;
    // The acceleration is minus one hundredth of the velocity, pointing against the motion.
    mote->ax = mote->vx / -BRAKE_STEPS;
    mote->ay = mote->vy / -BRAKE_STEPS;
    mote->setAlpha(0.6);
    mote->alphaDropoff = 0.01;
    return mote;
}
