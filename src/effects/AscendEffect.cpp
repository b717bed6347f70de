#include "effects/AscendEffect.h"

#include "effects/EffectPictures.h"

namespace {

constexpr double AREA = 80;

// Motes start in a cross: a band around the vertical axis or one around the character's middle.
bool insideCross(double x, double y) {
    return (x >= -30 && x <= 30) || (y >= -40 && y <= 20);
}

}  // namespace

AscendEffect::AscendEffect(double x, double y) : ParticleSystem(x, y) {
    emitPerFrame = 2;
    emitTotal = 96;
}

std::shared_ptr<velm::Particle> AscendEffect::newParticle() {
    auto mote = EffectPictures::newLightMote(random());
    double px = 0;
    double py = 0;
    do {
        px = variance(AREA);
        py = variance(AREA);
    } while (!insideCross(px, py));
    mote->setX(px);
    mote->setY(py);
    mote->vx = variance(1);
    mote->vy = 1;
    mote->ay = -0.25;
    mote->setAlpha(0.4);
    mote->alphaDropoff = -0.01;
    return mote;
}
