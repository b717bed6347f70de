/*
 * Each update first counts down the start delay. After that, it moves by the velocity, applies the
 * acceleration and fades, until the lifetime runs out.
 */
#include "framework/ParticleDefault.h"

#include <algorithm>

namespace velm {

bool ParticleDefault::update() {
    if (waitBeforeMove > 0) {
        --waitBeforeMove;
        return true;
    }
    if (lifetime > 0) {
        setX(x() + vx);
        setY(y() + vy);
        vx += ax;
        vy += ay;
        setAlpha(std::clamp(alpha() - alphaDropoff, 0.0, 1.0));
        if (--lifetime == 0) setAlpha(0);
    }
    return lifetime > 0;
}

}  // namespace velm
