#pragma once

#include <memory>

#include "framework/ParticleSystem.h"

// Glowing motes rising around a character that ascends at its exit: two a step for 48 steps,
// each dropping a little, then rising ever faster while it brightens. Ends by itself.
class AscendEffect : public velm::ParticleSystem {
  public:
    AscendEffect(double x, double y);

    std::shared_ptr<velm::Particle> newParticle() override;
};
