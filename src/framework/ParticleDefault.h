#pragma once

#include "framework/Particle.h"

namespace velm {

// A particle with velocity, acceleration, fading, a lifetime and a start delay, all in steps.
class ParticleDefault : public Particle {
  public:
    using Particle::Particle;

    bool update() override;

    int waitBeforeMove = 0;
    int lifetime = 100;
    double alphaDropoff = 0.01;
    double ay = 0;
    double ax = 0;
    double vy = 0;
    double vx = 0;
};

}  // namespace velm
