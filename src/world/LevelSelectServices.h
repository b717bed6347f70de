#pragma once

#include "world/InstalledService.h"

class GameInputReceiver;
class GameWorldOwner;

// What the board asks of the level select: whether it is the screen showing the board, and the
// choice of a level. The default is no level select.
class LevelSelectServices : public InstalledService<LevelSelectServices> {
  public:
    virtual ~LevelSelectServices() = default;

    virtual bool isLevelSelect(const GameWorldOwner*) const { return false; }
    virtual bool isLevelSelect(const GameInputReceiver*) const { return false; }
    virtual void confirmSelectedLevel() {}
    // The level the character walks onto starts when it arrives.
    virtual void setStartLevelOnArrive() {}
};
