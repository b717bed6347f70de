#pragma once

#include <functional>

#include "framework/Particle.h"

// A small cloud that never dies: it turns slowly and drifts on a little circle round its anchor.
// The black cloud's rings and Vuzeve's clouds differ only in how far the draws spread.
class DriftingCloud : public velm::Particle {
  public:
    // Each spread is multiplied by a draw in [0, 1); the speeds are centred on 0.
    struct Spread {
        double alphaBase;
        double alpha;
        double scale;
        double rotateSpeed;
        double moveRadius;
        double moveSpeed;
    };

    // Six draws, in this order: alpha, scale, turning speed, drift radius, drift speed, angle.
    DriftingCloud(platform::BitmapDataPtr picture, double anchorX, double anchorY,
                  const Spread& spread, const std::function<double()>& draw);

    bool update() override;

    double myRotation = 0;
    double scale;
    double angle;
    double moveSpeed;
    double moveRadius;
    double rotateSpeed;
    double cy;
    double cx;
};
