#pragma once

#include "world/TooltipEvents.h"

// Hands the board's happenings to the one tooltip manager.
class TooltipEventServices : public TooltipEvents {
  public:
    void eventTouch(int x, int y) override;
    void eventBreak(int x, int y) override;
    void eventBoth(int x, int y) override;
    void eventSwitch(int index) override;
    void eventOrbTransfer() override;
    void eventVudBroke(int count) override;
    void tooltipTick() override;
};
