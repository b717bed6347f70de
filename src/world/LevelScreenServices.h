#pragma once

#include <array>

#include "world/InstalledService.h"
#include "world/LevelRecord.h"

class GameInputReceiver;
class GameWorldOwner;

// What the board asks of the level screen: its flags, the record being played, the story overlay's
// state and the final level's scene. The default is no level screen: play outside the editor, no
// story, an empty board's record.
class LevelScreenServices : public InstalledService<LevelScreenServices> {
  public:
    virtual ~LevelScreenServices() = default;

    virtual bool isLevelScreen(const GameWorldOwner*) const { return false; }
    virtual bool isLevelScreen(const GameInputReceiver*) const { return false; }

    virtual bool editMode() const { return false; }
    // The record of the level being played; never missing.
    virtual const LevelRecord& currentLevelObj() const;

    virtual bool isStoryShowing() const { return false; }
    virtual void setStoryShowing(bool) {}
    virtual void setStoryShowDelay(int) {}
    virtual void showStoryMiddle() {}
    virtual bool storyAfterChecked() const { return false; }

    // The world step the ascent sound started in this level; 0 or less: not yet. The default keeps
    // it, so that the sound plays once even without a level screen.
    virtual int ascendSoundStartedAt() const { return ascendSoundStartedAt_; }
    virtual void setAscendSoundStartedAt(int tickNumber) { ascendSoundStartedAt_ = tickNumber; }
    virtual void fadeOutMusic() {}
    virtual void fadeAllExceptPlayers() {}

    virtual void resetIfConfirmed() {}
    virtual void actionEscape() {}
    // The character switch button shows only the available characters (Vud, Virovave, Vuzeve).
    virtual void setCharacterAvailability(const std::array<bool, 3>&) {}

  private:
    int ascendSoundStartedAt_ = 0;
};
