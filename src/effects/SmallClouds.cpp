#include "effects/SmallClouds.h"

#include <cmath>
#include <numbers>

#include "effects/OriginTransform.h"
#include "framework/SpriteSheet.h"

namespace {

constexpr int CLOUDS = 24;
// Ring positions count squares clockwise from the top-left corner: 10 along the top, 7 down the
// right, 10 back along the bottom, 7 up the left.
constexpr double RING = 34;
constexpr double TOP_START = -3.5;
constexpr double BOTTOM_START = 13.5;
constexpr double PUSH_OUT = 1.02;

// A small cloud turning slowly and drifting on a little circle round its anchor.
class ParticleSmallCloud : public velm::Particle {
  public:
    ParticleSmallCloud(platform::BitmapDataPtr picture, double anchorX, double anchorY,
                       double (*draw)())
        : Particle(0, std::move(picture)), cy_(anchorY), cx_(anchorX) {
        setSmoothing(true);
        setAlpha(0.7 + 0.3 * draw());
        scale_ = 1 + 0.3 * draw();
        rotateSpeed_ = (draw() - 0.5) * 0.04;
        moveRadius_ = 15 * draw();
        moveSpeed_ = (draw() - 0.5) * 0.03;
        angle_ = 2 * std::numbers::pi * draw();
    }

    bool update() override {
        angle_ += moveSpeed_;
        myRotation_ += rotateSpeed_;
        const platform::BitmapDataPtr& picture = bitmapData();
        const double w = picture ? picture->width() : 0;
        const double h = picture ? picture->height() : 0;
        placeAboutOrigin(*this, w * scale_ / 2, h * scale_ / 2,
                         cx_ + std::cos(angle_) * moveRadius_, cy_ + std::sin(angle_) * moveRadius_,
                         myRotation_, scale_);
        return true;
    }

  private:
    double myRotation_ = 0;
    double scale_;
    double angle_;
    double moveSpeed_;
    double moveRadius_;
    double rotateSpeed_;
    double cy_;
    double cx_;
};

}  // namespace

SmallClouds::SmallClouds(double x, double y, bool top) : ParticleSystem(x, y), topOnly(top) {
    emitPerFrame = CLOUDS;
    emitTotal = CLOUDS;
    sprite = velm::SpriteSheet("tiles.png", 90, 97, 1).tile(3, 2);
}

std::shared_ptr<velm::Particle> SmallClouds::newParticle() {
    double b = emitted * circumference / emitTotal + (random() - 0.5) * 0.2 +
               (topOnly ? TOP_START : BOTTOM_START);
    if (b < 0) b += RING;
    double px = 0;
    double py = 0;
    if (b <= 10) {
        px = b / 10 * areaw;
    } else if (b <= 17) {
        px = areaw;
        py = (b - 10) / 7 * areah;
    } else if (b <= 27) {
        px = (1 - (b - 17) / 10) * areaw;
        py = areah - 20;
    } else {
        px = -20;
        py = (1 - (b - 27) / 7) * areah;
    }
    return std::make_shared<ParticleSmallCloud>(sprite, (px - areaw / 2.0) * PUSH_OUT,
                                                (py - areah / 2.0) * PUSH_OUT, &random);
}

double SmallClouds::setDissipate(double d) {
    dissipate = d;
    return d;
}
