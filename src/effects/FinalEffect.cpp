/*
 * Emits all 24 beams in its first step. Each beam has a random alpha, starting scale, angle and
 * turning speed. Its corner is pinned at the centre while its scale grows by 1% a step past 3,
 * then shrinks by 1% a step. A beam dies once its scale drops under 0.1.
 */
#include "effects/FinalEffect.h"

#include <numbers>

#include "effects/OriginTransform.h"
#include "framework/Velm.h"

namespace {

constexpr int BEAMS = 24;
constexpr double GROW = 1.01;
constexpr double SHRINK = 0.99;
constexpr double LARGEST = 3;
constexpr double SMALLEST = 0.1;

// One beam turning about the effect's centre, its corner pinned there.
class LightBeam : public velm::Particle {
  public:
    LightBeam(platform::BitmapDataPtr picture, double (*draw)()) : Particle(0, std::move(picture)) {
        setSmoothing(true);
        setAlpha(0.7 + 0.3 * draw());
        // Starting at 0.5, a beam needs about 180 growth steps to pass 3 and about 340 more to
        // fall under 0.1.
        scale_ = 0.5 + 0.25 * draw();
        myRotation_ = 2 * std::numbers::pi * draw();
        rotateSpeed_ = (draw() - 0.5) * 0.04;
    }

    bool update() override {
        scale_ *= scaleChange_;
        if (scale_ > LARGEST) {
            scaleChange_ = SHRINK;
        } else if (scale_ < SMALLEST) {
            // Growth stops once the scale drops below SMALLEST. The update below returns false on
            // this same step, so the beam ends here.
            scaleChange_ = 1;
        }
        myRotation_ += rotateSpeed_;
        // Pins the picture's top-left corner on the effect's origin.
        placeAboutOrigin(*this, 0, 0, 0, 0, myRotation_, scale_);
        return scale_ >= SMALLEST;
    }

  private:
    double myRotation_;
    double scaleChange_ = GROW;
    double scale_;
    double rotateSpeed_;
};

}  // namespace

FinalEffect::FinalEffect(double x, double y)
    : ParticleSystem(x, y), sprite(velm::Velm::getImage("endbeam.png")) {
    emitPerFrame = BEAMS;
    emitTotal = BEAMS;
}

std::shared_ptr<velm::Particle> FinalEffect::newParticle() {
    // Passes the system's random as a plain function pointer. The beam draws from it only in its
    // constructor.
    return std::make_shared<LightBeam>(sprite, &random);
}
