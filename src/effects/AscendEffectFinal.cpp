/*
 * Emits the final ascent as a radial burst of light motes, eight a step for 400 in all; each mote
 * leaves the centre at speed 10 in a random direction and fades as it goes.
 */
#include "effects/AscendEffectFinal.h"

#include <cmath>
#include <numbers>

#include "effects/EffectPictures.h"

namespace {

constexpr double SPEED = 10;
// Steps until a mote comes to rest.
constexpr double BRAKE_STEPS = 40;

}  // namespace

AscendEffectFinal::AscendEffectFinal(double x, double y) : ParticleSystem(x, y) {
    emitPerFrame = 8;
    emitTotal = 400;
}

std::shared_ptr<velm::Particle> AscendEffectFinal::newParticle() {
    auto mote = EffectPictures::newLightMote(random());
    const double angle = random() * std::numbers::pi * 2;
    mote->vx = std::cos(angle) * SPEED;
    mote->vy = std::sin(angle) * SPEED;
    // A pull of minus one fortieth of the start velocity stops the mote after 40 steps, about 10 ×
    // 40 / 2 = 200 pixels out, and then carries it back through the centre.
    mote->ax = mote->vx / -BRAKE_STEPS;
    mote->ay = mote->vy / -BRAKE_STEPS;
    mote->setAlpha(1);
    mote->alphaDropoff = 0.008;
    return mote;
}
