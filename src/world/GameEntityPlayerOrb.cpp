#include "effects/OrbEffect.h"
#include "world/GameEntityPlayer.h"

void GameEntityPlayer::showOrbEffect(bool visible) {
    if (!pelletEffect && visible && color != VUZEVE) {
        pelletEffect = std::make_shared<OrbEffect>();
        spriteGroup->addChild(pelletEffect);
    }
    if (pelletEffect) pelletEffect->setAlpha(visible ? 1 : 0);
}

void GameEntityPlayer::tickOrbEffect() {
    if (pelletEffect) pelletEffect->tick();
}
