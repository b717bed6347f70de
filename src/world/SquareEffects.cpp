/*
 * Spawns the particle burst of a breaking tile, in the square's colour, centred on its picture,
 * but only while the world shows effects.
 */
#include "effects/BreakTileEffect.h"
#include "world/GameWorld.h"
#include "world/Square.h"

namespace {
constexpr double CENTRE_X = Constants::TILEW / 2.0;
constexpr double CENTRE_Y = Constants::TILEH / 2.0;
}  // namespace

void Square::createBreakTileEffect() {
    if (!world->showEffects) return;
    const auto [px, py] = pos();
    world->addToParticleLayer(
        velm::ParticleSystem::create<BreakTileEffect>(px + CENTRE_X, py + CENTRE_Y, color));
}
