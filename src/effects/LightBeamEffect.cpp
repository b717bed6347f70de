/*
 * Spawns 48 sparks, four per step, scattered in a band around the bomb's centre and spread along
 * one axis of the beam. Each spark drifts a little while a random acceleration pushes against its
 * drift, and it lives 45 steps. BeamParticle adds a speed cap on top of the default motion.
 */
#include "effects/LightBeamEffect.h"

#include "effects/EffectPictures.h"
#include "framework/ParticleDefault.h"

namespace {

constexpr double SQUARE = 90;
constexpr double BAND = 40;
constexpr double DRIFT = 0.4;
constexpr double BRAKE = 0.03;
constexpr double MAX_SPEED = 2;
constexpr double SLOW_DOWN = 0.95;

// A spark whose drift is braked and turned back, and whose speed never runs away.
class BeamParticle : public velm::ParticleDefault {
  public:
    using ParticleDefault::ParticleDefault;

    bool update() override {
        const bool alive = ParticleDefault::update();
        // A speed component above 2 in either direction is cut by 5% on each step it stays above
        // the cap.
        if (vx > MAX_SPEED || vx < -MAX_SPEED) vx *= SLOW_DOWN;
        if (vy > MAX_SPEED || vy < -MAX_SPEED) vy *= SLOW_DOWN;
        return alive;
    }
};

}  // namespace

LightBeamEffect::LightBeamEffect(double x, double y, int stepX, int stepY, int length)
    : ParticleSystem(x, y),
      dist((length + 0.7) * SQUARE),
      dy(stepY),
      dx(stepX),
      particleBitmaps(EffectPictures::lightMotes()) {
    emitPerFrame = 4;
    emitTotal = 48;
}

std::shared_ptr<velm::Particle> LightBeamEffect::newParticle() {
    auto spark = std::make_shared<BeamParticle>(0, particleBitmaps[random() < 0.5 ? 0 : 1]);
    double px = variance(BAND);
    double py = variance(BAND);
    // When dy is zero the beam is horizontal, so the offset along the beam goes to x. Otherwise it
    // goes to y, scaled by the step's sign.
    if (dy == 0) {
        px += dx * dist * random();
    } else {
        py += dy * dist * random();
    }
    spark->setX(px);
    spark->setY(py);
    spark->vx = variance(DRIFT);
    spark->vy = variance(DRIFT);
    // The acceleration always has the opposite sign to the drift, so it brakes the drift and can
    // then turn it back.
    spark->ax = random() * BRAKE * (spark->vx < 0 ? 1 : -1);
    spark->ay = random() * BRAKE * (spark->vy < 0 ? 1 : -1);
    spark->lifetime = 45;
    spark->setAlpha(1);
    spark->alphaDropoff = 0.01;
    return spark;
}
