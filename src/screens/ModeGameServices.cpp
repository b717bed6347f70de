/*
 * Forwards each LevelScreenServices call to the single ModeGame instance, so world code reaches
 * the level screen only through this interface. Reads return ModeGame's fields or results
 * directly, and writes go straight into it. The isLevelScreen overloads compare a pointer with the
 * instance converted to the same base type, so the address comparison matches however the instance
 * is reached.
 */
#include "screens/ModeGameServices.h"

#include "screens/ModeGame.h"

namespace {

// Dereferences the instance unchecked; the level screen must exist before any service call.
ModeGame& game() {
    return *ModeGame::getInstance();
}

}  // namespace

bool ModeGameServices::isLevelScreen(const GameWorldOwner* owner) const {
    return owner == static_cast<const GameWorldOwner*>(&game());
}

bool ModeGameServices::isLevelScreen(const GameInputReceiver* receiver) const {
    return receiver == static_cast<const GameInputReceiver*>(&game());
}

bool ModeGameServices::editMode() const {
    return game().editMode;
}

const LevelRecord& ModeGameServices::currentLevelObj() const {
    return game().currentLevelObj();
}

bool ModeGameServices::isStoryShowing() const {
    return game().storyShowing;
}

void ModeGameServices::setStoryShowing(bool showing) {
    game().setStoryShowing(showing);
}

void ModeGameServices::setStoryShowDelay(int steps) {
    game().setStoryShowDelay(steps);
}

void ModeGameServices::showStoryMiddle() {
    game().showStoryMiddle();
}

bool ModeGameServices::storyAfterChecked() const {
    return game().storyAfterChecked;
}

int ModeGameServices::ascendSoundStartedAt() const {
    return game().ascendSoundStartedAt;
}

// Stores the tick directly in the screen's field, with no further action.
void ModeGameServices::setAscendSoundStartedAt(int tickNumber) {
    game().ascendSoundStartedAt = tickNumber;
}

void ModeGameServices::fadeOutMusic() {
    game().fadeOutMusic();
}

void ModeGameServices::fadeAllExceptPlayers() {
    game().fadeAllExceptPlayers();
}

void ModeGameServices::resetIfConfirmed() {
    game().resetIfConfirmed();
}

void ModeGameServices::actionEscape() {
    game().actionEscape();
}

void ModeGameServices::setCharacterAvailability(const std::array<bool, 3>& available) {
    game().setCharacterAvailability(available);
}
