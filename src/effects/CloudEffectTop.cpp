/*
 * Builds the cover as one non-clickable picture drawn at minus the given centre; setDissipate maps
 * d onto both the scale and the alpha.
 */
#include "effects/CloudEffectTop.h"

#include "framework/Velm.h"
#include "platform/Bitmap.h"

namespace {

constexpr double GROWTH = 0.7;

}  // namespace

CloudEffectTop::CloudEffectTop(double centreX, double centreY) {
    auto cover = std::make_shared<platform::Bitmap>(
        velm::Velm::getImage("black-cloud-top-cover.png"), platform::PixelSnapping::AUTO, true);
    cover->setX(-centreX);
    cover->setY(-centreY);
    addChild(cover);
    setMouseEnabled(false);
    setMouseChildren(false);
}

double CloudEffectTop::setDissipate(double d) {
    dissipate = d;
    // For example, d = 0.5 gives scale 1.35 and alpha 0.5.
    setScaleX(1 + GROWTH * d);
    setScaleY(1 + GROWTH * d);
    setAlpha(1 - d);
    return d;
}
