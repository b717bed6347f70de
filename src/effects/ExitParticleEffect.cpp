/*
 * Builds an exit effect of up to 80 stars, emitted ten per step. Each star gets a random radius
 * and start angle and then turns forever on its circle. The effect starts enabled. While it is
 * disabled, tick skips the base step, so nothing is emitted or moved, and the alpha of 0 hides it.
 */
#include "effects/ExitParticleEffect.h"

#include <cmath>
#include <numbers>

#include "effects/EffectPictures.h"

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
// A star's alpha is its radius over this: the outer ring is the brightest.
constexpr double ALPHA_RADIUS = 70;

// A soft white mote running round the centre on its own circle, centred on it.
class ParticleStar : public velm::Particle {
  public:
    ParticleStar(double radius, double angle, double rotSpeed, bool alphaByRadius)
        : Particle(-1, EffectPictures::lightMotes()[1]),
          rotSpeed_(rotSpeed),
          angle_(angle),
          radius_(radius) {
        // Alpha equals radius / 70. For example, the outermost radius of 58 gives about 0.83 and
        // the innermost of 16 about 0.23.
        if (alphaByRadius) setAlpha(radius / ALPHA_RADIUS);
    }

    bool update() override {
        angle_ += rotSpeed_;
        // sin drives x and cos drives y, so angle 0 puts the star at (0, radius). Subtracting half
        // the size centres the mote on that point.
        setX(std::sin(angle_) * radius_ - width() / 2);
        setY(std::cos(angle_) * radius_ - height() / 2);
        return true;
    }

  private:
    double rotSpeed_;
    double angle_;
    double radius_;
};

}  // namespace

ExitParticleEffect::ExitParticleEffect(double x, double y)
    : ParticleSystem(x, y),
      radiusRotateSpeedIncrease(TWO_PI / 9000),
      baseRotateSpeed(TWO_PI / 900) {
    emitPerFrame = 10;
    emitTotal = 80;
    setEnabled(true);
}

std::shared_ptr<velm::Particle> ExitParticleEffect::newParticle() {
    // The radius is uniform between minRadius and maxRadius.
    const double radius = minRadius + random() * (maxRadius - minRadius);
    const double angle = random() * TWO_PI;
    // For example, radius 16 turns 2π·26/9000 ≈ 0.018 radians a step, and radius 58 turns
    // 2π·68/9000 ≈ 0.047.
    const double rotSpeed = radiusRotateSpeedIncrease * radius + baseRotateSpeed;
    return std::make_shared<ParticleStar>(radius, angle, rotSpeed, varyAlphaWithRadius);
}

void ExitParticleEffect::tick() {
    if (enabled_) ParticleSystem::tick();
}

void ExitParticleEffect::setEnabled(bool on) {
    enabled_ = on;
    setAlpha(on ? 1.0 : 0.0);
}
