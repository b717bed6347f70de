/*
 * Shows and passes the orb. A human's orb effect is made the first time it is needed and then only
 * shown or hidden. On arrival passOrbs first takes an orb lying on the square. Then Vuzeve hands
 * hers to a receiver, or a human without an orb takes Vuzeve's on a shared square. Each handover
 * shows sparkles, raises a tooltip and trophy event and barks.
 */
#include "effects/OrbEffect.h"
#include "effects/OrbTransferEffect.h"
#include "framework/Audio.h"
#include "world/GameEntityPlayer.h"
#include "world/GameWorld.h"
#include "world/Square.h"
#include "world/TooltipEvents.h"
#include "world/TrophyServices.h"

namespace {
// Where the sparkles of an orb changing hands rise, above the character's feet.
constexpr double ORB_TRANSFER_Y = -54;
}  // namespace

void GameEntityPlayer::showOrbEffect(bool visible) {
    // Vuzeve never gets an orb effect, and none is made while effects are off.
    if (!pelletEffect && visible && color != VUZEVE && gameWorld->showEffects) {
        pelletEffect = std::make_shared<OrbEffect>();
        spriteGroup->addChild(pelletEffect);
    }
    if (pelletEffect) pelletEffect->setAlpha(visible ? 1 : 0);
}

void GameEntityPlayer::tickOrbEffect() {
    if (pelletEffect) pelletEffect->tick();
}

void GameEntityPlayer::passOrbs(Square& here) {
    // Vuzeve may take the square's orb here and hand it on below in the same arrival.
    if (here.pellet && !pellet) {
        here.removePellet();
        acquirePellet();
    }
    if (color == VUZEVE && pellet) {
        if (GameEntityPlayer* receiver = here.pelletReceiver()) {
            losePellet();
            setDirectionSprite();
            receiver->acquirePellet();
            showOrbTransfer();
            orbTransferOccurred();
        }
        return;
    }
    if (color == VUZEVE || pellet || !here.containsPlayer(VUZEVE)) return;
    if (gameWorld->players.size() <= VUZEVE) return;
    auto& vuzeve = static_cast<GameEntityPlayer&>(*gameWorld->players[VUZEVE]);
    if (!vuzeve.pellet) return;
    vuzeve.losePellet();
    vuzeve.setDirectionSprite();
    acquirePellet();
    showOrbTransfer();
    orbTransferOccurred();
}

void GameEntityPlayer::showOrbTransfer() {
    if (!gameWorld->showEffects) return;
    spriteGroup->addChild(velm::ParticleSystem::create<OrbTransferEffect>(0, ORB_TRANSFER_Y));
}

void GameEntityPlayer::orbTransferOccurred() {
    TooltipEvents::get().eventOrbTransfer();
    TrophyServices::get().fireTrophyEvent("GOOD_BOY");
    velm::Audio::getInstance().playSound("WF-bark-single.mp3");
}
