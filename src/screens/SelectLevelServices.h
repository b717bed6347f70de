#pragma once

#include "world/LevelSelectServices.h"

// The board's view of the level select: the screen answers for the board's owner and input
// receiver, confirms levels and starts them on arrival.
class SelectLevelServices : public LevelSelectServices {
  public:
    bool isLevelSelect(const GameWorldOwner* owner) const override;
    bool isLevelSelect(const GameInputReceiver* receiver) const override;
    void confirmSelectedLevel() override;
    void setStartLevelOnArrive() override;
};
