/*
 * Throws a crumbling tile's debris all at once, since emitPerFrame and emitTotal are both 40. Each
 * piece is a debris picture for the square's colour, placed at a random spot around the tile
 * centre and given a random sideways drift, a downward pull and a fade.
 */
#include "effects/BreakTileEffect.h"

#include <cmath>
#include <string>

#include "effects/EffectPictures.h"
#include "framework/ParticleDefault.h"
#include "framework/Velm.h"

namespace {

constexpr int PIECES = 40;
constexpr int BOTH_COLOURS = 2;
constexpr double SPREAD = 50;
constexpr double SIDEWAYS = 0.4;
constexpr double FALL = 0.12;
constexpr double FADE = 0.025;
constexpr int MAX_WAIT = 20;

}  // namespace

BreakTileEffect::BreakTileEffect(double x, double y, int squareColor,
                                 const platform::BitmapDataPtr& sheet)
    : ParticleSystem(x, y), color(squareColor), particleBitmaps(EffectPictures::debris(sheet)) {
    emitPerFrame = PIECES;
    emitTotal = PIECES;
    const bool known =
        color == BOTH_COLOURS || (color >= 0 && color < static_cast<int>(particleBitmaps.size()) &&
                                  particleBitmaps[static_cast<std::size_t>(color)]);
    if (!known) velm::Velm::log("BreakTileEffect: no debris for colour " + std::to_string(color));
}

std::shared_ptr<velm::Particle> BreakTileEffect::newParticle() {
    const double px = variance(SPREAD);
    const double py = variance(SPREAD);
    platform::BitmapDataPtr picture;
    if (color == BOTH_COLOURS) {
        // The sign of px + py splits the tile along its diagonal: px -10 and py 5 give -5, so
        // picture 0 is used.
        picture = particleBitmaps[px + py < 0 ? 0 : 1];
    } else if (color >= 0 && color < static_cast<int>(particleBitmaps.size())) {
        picture = particleBitmaps[static_cast<std::size_t>(color)];
    }
    // A colour without pieces (logged when the effect was made) throws nothing.
    if (!picture) return nullptr;

    auto piece = std::make_shared<velm::ParticleDefault>(0, std::move(picture));
    piece->setSmoothing(true);
    piece->setX(px);
    piece->setY(py);
    piece->vx = variance(SIDEWAYS);
    piece->ay = FALL;
    piece->alphaDropoff = FADE;
    // Floored, so a random() of 0.47 gives a wait of 9 steps.
    piece->waitBeforeMove = static_cast<int>(std::floor(random() * MAX_WAIT));
    return piece;
}
