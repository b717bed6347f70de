#pragma once

#include <memory>

#include "framework/ParticleSystem.h"

// The final level's ascent: a radial burst of motes that fly out, stop about 200 pixels away and
// fall back through the centre while they fade. Ends by itself.
class AscendEffectFinal : public velm::ParticleSystem {
  public:
    AscendEffectFinal(double x, double y);

    std::shared_ptr<velm::Particle> newParticle() override;
};
