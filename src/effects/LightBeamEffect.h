#pragma once

#include <memory>
#include <vector>

#include "framework/ParticleSystem.h"
#include "platform/BitmapData.h"

// Sparks along the beam of an exploding light bomb: a band 80 pixels wide from the bomb's centre
// over (length + 0.7) squares in the direction (dx, dy). It ends and leaves its parent by itself.
class LightBeamEffect : public velm::ParticleSystem {
  public:
    // (dx, dy) is one board step (y down); length counts the squares the beam crossed, 0 included.
    LightBeamEffect(double x, double y, int dx, int dy, int length);

    std::shared_ptr<velm::Particle> newParticle() override;

    // Beam length in pixels.
    double dist;
    int dy;
    int dx;
    std::vector<platform::BitmapDataPtr> particleBitmaps;
};
