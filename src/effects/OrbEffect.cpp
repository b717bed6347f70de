/*
 * Holds two pictures from the pellet sheet, an orb and its reflection, and moves both together on
 * an ellipse 40 wide and 8 deep. tick advances the phase by 0.07. When the phase passes π/2 (right
 * edge) the orb moves behind the character. When it passes 3π/2 (left edge) the orb moves back on
 * top. Reaching 2π wraps the phase.
 */
#include "effects/OrbEffect.h"

#include <cmath>
#include <numbers>

#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "platform/DisplayObjectContainer.h"

namespace {

constexpr double PI = std::numbers::pi;
constexpr double STEP = 0.07;
constexpr double HALF_WIDTH = 60;
constexpr double ORB_Y = -120;
constexpr double REFLECTION_Y = -112;
// Half the height of the ellipse.
constexpr double DEPTH = 8;
constexpr double ALPHA = 0.9;
// Index behind the character: above its shadow, below its picture.
constexpr int BEHIND_INDEX = 1;

}  // namespace

OrbEffect::OrbEffect() {
    const velm::SpriteSheet sheet("pellet-animation.png", 120, 120, 1);
    orb = sheet.tileBitmap(0, 0);
    orb->setX(-HALF_WIDTH);
    orb->setY(ORB_Y);
    orbReflection = sheet.tileBitmap(1, 0);
    orbReflection->setX(-HALF_WIDTH);
    orbReflection->setY(REFLECTION_Y);
    // The reflection is added first, so the orb is drawn over it.
    addChild(orbReflection);
    addChild(orb);
    orbReflection->setAlpha(ALPHA);
    orb->setAlpha(ALPHA);
}

void OrbEffect::tick() {
    phase += STEP;
    platform::DisplayObjectContainer* owner = parent();
    if (phase > PI / 2 && inFront) {
        // The parent needs more than two children (shadow, picture and the orb) before index 1 can
        // put the orb between them.
        if (owner && owner->numChildren() > BEHIND_INDEX + 1) {
            owner->setChildIndex(this, BEHIND_INDEX);
        } else if (!reportedNoSibling_) {
            velm::Velm::log("OrbEffect: no character picture to pass behind");
            reportedNoSibling_ = true;
        }
        // inFront is cleared even when the move failed, so the failure is not retried until the
        // next lap.
        inFront = false;
    }
    if (phase > 3 * PI / 2 && !inFront) {
        // Adding the orb again puts it on top of its parent.
        if (owner) owner->addChild(shared_from_this());
        inFront = true;
    }
    // After wrapping, the phase is just above 0 and inFront is true again, which matches the start
    // of a lap.
    if (phase > 2 * PI) phase -= 2 * PI;
    // Positions are the picture's left edge. For example, phase π/2 gives x = 40 - 60 = -20, so
    // the 120-wide orb is centred 40 pixels to the right.
    const double x = std::sin(phase) * AMPLITUDE - HALF_WIDTH;
    const double y = std::cos(phase) * DEPTH + ORB_Y;
    orbReflection->setX(x);
    orbReflection->setY(y);
    orb->setX(x);
    orb->setY(y);
}
