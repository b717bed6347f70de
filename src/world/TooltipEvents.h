#pragma once

#include "world/InstalledService.h"

// The board's happenings that scripted tooltips wait for (squares by column and row). The default
// ignores them.
class TooltipEvents : public InstalledService<TooltipEvents> {
  public:
    virtual ~TooltipEvents() = default;

    virtual void eventTouch(int /*x*/, int /*y*/) {}
    virtual void eventBreak(int /*x*/, int /*y*/) {}
    virtual void eventBoth(int /*x*/, int /*y*/) {}
    virtual void eventSwitch(int /*index*/) {}
    virtual void eventOrbTransfer() {}
    virtual void eventVudBroke(int /*count*/) {}
    // One more step of the tooltips, right after a tile fell.
    virtual void tooltipTick() {}
};
