#pragma once

#include <memory>

#include "framework/ParticleSystem.h"

// Small white stars circling an exit. The stars never die, so the effect never ends by itself:
// its owner drops it (and finalizes it) when the level goes.
class ExitParticleEffect : public velm::ParticleSystem {
  public:
    ExitParticleEffect(double x, double y);

    std::shared_ptr<velm::Particle> newParticle() override;
    // Steps only while enabled: a switched-off effect neither emits nor turns its stars.
    void tick() override;
    // Also shows (alpha 1) or hides (alpha 0) the effect.
    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    bool varyAlphaWithRadius = true;
    // Radians per step added for each pixel of radius: outer stars turn faster.
    double radiusRotateSpeedIncrease;
    double baseRotateSpeed;
    double maxRadius = 58;
    double minRadius = 16;

  private:
    bool enabled_ = false;
};
