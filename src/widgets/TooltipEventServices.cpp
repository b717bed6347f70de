/*
 * Forwards each TooltipEvents callback unchanged to the TooltipManager singleton, with tooltipTick
 * calling tick. The manager is fetched on every call, so the first event to arrive creates it.
 */
#include "widgets/TooltipEventServices.h"

#include "widgets/TooltipManager.h"

namespace {

// Dereferences the shared pointer that getInstance keeps for the whole run.
TooltipManager& manager() {
    return *TooltipManager::getInstance();
}

}  // namespace

void TooltipEventServices::eventTouch(int x, int y) {
    manager().eventTouch(x, y);
}

void TooltipEventServices::eventBreak(int x, int y) {
    manager().eventBreak(x, y);
}

void TooltipEventServices::eventBoth(int x, int y) {
    manager().eventBoth(x, y);
}

void TooltipEventServices::eventSwitch(int index) {
    manager().eventSwitch(index);
}

void TooltipEventServices::eventOrbTransfer() {
    manager().eventOrbTransfer();
}

void TooltipEventServices::eventVudBroke(int count) {
    manager().eventVudBroke(count);
}

void TooltipEventServices::tooltipTick() {
    manager().tick();
}
