#include "effects/CloudEffectBottom.h"
#include "effects/ExitParticleEffect.h"
#include "world/GameWorld.h"
#include "world/Square.h"

namespace {
// The centre of a square's picture, from its top-left corner.
constexpr double CENTRE_X = Constants::TILEW / 2.0;
constexpr double CENTRE_Y = Constants::TILEH / 2.0;
}  // namespace

void GameWorld::finalizeExitEffects() {
    for (auto& effects : playerExitParticleSystems) {
        for (const auto& effect : effects)
            effect->finalize();
        effects.clear();
    }
}

void GameWorld::makeExitEffect(const Square& exit, bool editor) {
    if (!showEffects) return;
    const auto [px, py] = exit.pos();
    auto effect = velm::ParticleSystem::create<ExitParticleEffect>(px + CENTRE_X, py + CENTRE_Y);
    addExitEffect(effect);
    // Every exit's stars run; a character's own exits are then shown only while it is current.
    effect->setEnabled(!editor);
    if (exit.color >= 0 && exit.color < static_cast<int>(playerExitParticleSystems.size()))
        playerExitParticleSystems[static_cast<std::size_t>(exit.color)].push_back(effect);
}

void GameWorld::showExitEffect(ExitParticleEffect& effect, bool visible) {
    effect.setAlpha(visible ? 1 : 0);
}

void GameWorld::tickCloudCover() {
    cloudEffectBottom->tick();
}
