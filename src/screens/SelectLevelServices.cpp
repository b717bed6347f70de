/*
 * Lets the board code check whether its owner or input receiver is the level select, and forward
 * confirm and start-on-arrive to it.
 */
#include "screens/SelectLevelServices.h"

#include "screens/ModeSelectLevel.h"

// The cast turns the screen pointer into the address of its base part. Comparing that against the
// owner matters because the screen has more than one base. A null owner gives false.
bool SelectLevelServices::isLevelSelect(const GameWorldOwner* owner) const {
    return owner &&
           owner == static_cast<const GameWorldOwner*>(ModeSelectLevel::getInstance().get());
}

bool SelectLevelServices::isLevelSelect(const GameInputReceiver* receiver) const {
    return receiver &&
           receiver == static_cast<const GameInputReceiver*>(ModeSelectLevel::getInstance().get());
}

void SelectLevelServices::confirmSelectedLevel() {
    ModeSelectLevel::getInstance()->confirmSelectedLevel();
}

// The next arrival on an open number then starts that level.
void SelectLevelServices::setStartLevelOnArrive() {
    ModeSelectLevel::getInstance()->startLevelOnArrive = true;
}
