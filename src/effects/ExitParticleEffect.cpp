#include "effects/ExitParticleEffect.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr int STAR_SIZE = 4;
// A star's alpha is its radius over this: the outer ring is the brightest.
constexpr double ALPHA_RADIUS = 70;

// A star running round the centre on its own circle.
class ParticleStar : public velm::Particle {
  public:
    ParticleStar(double radius, double angle, double rotSpeed, int starColor, bool alphaByRadius)
        : Particle(starColor, STAR_SIZE), rotSpeed_(rotSpeed), angle_(angle), radius_(radius) {
        if (alphaByRadius) setAlpha(radius / ALPHA_RADIUS);
    }

    bool update() override {
        angle_ += rotSpeed_;
        setX(std::sin(angle_) * radius_);
        setY(std::cos(angle_) * radius_);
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
    const double radius = minRadius + random() * (maxRadius - minRadius);
    const double angle = random() * TWO_PI;
    const double rotSpeed = radiusRotateSpeedIncrease * radius + baseRotateSpeed;
    return std::make_shared<ParticleStar>(radius, angle, rotSpeed, -1, varyAlphaWithRadius);
}

void ExitParticleEffect::tick() {
    if (enabled_) ParticleSystem::tick();
}

void ExitParticleEffect::setEnabled(bool on) {
    enabled_ = on;
    setAlpha(on ? 1.0 : 0.0);
}
