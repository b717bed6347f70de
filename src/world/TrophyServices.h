#pragma once

#include <string>

#include "world/InstalledService.h"

// Trophies and karma points earned on the board. The default only logs trophy events.
class TrophyServices : public InstalledService<TrophyServices> {
  public:
    virtual ~TrophyServices() = default;

    virtual void fireTrophyEvent(const std::string& id);
    virtual void gainKarmaPoints(int) {}
};
