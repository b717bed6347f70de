#pragma once

#include <memory>

#include "framework/ParticleSystem.h"

// A small flat burst of light where an orb passes between Vuzeve and a human. Ends by itself.
class OrbTransferEffect : public velm::ParticleSystem {
  public:
    OrbTransferEffect(double x, double y);

    std::shared_ptr<velm::Particle> newParticle() override;
};
