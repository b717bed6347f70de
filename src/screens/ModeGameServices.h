/*
 * Declares the adapter that answers the board's LevelScreenServices requests by forwarding each
 * one to the level screen. The requests cover identity checks, edit and story state, the
 * ascend-sound tick, music and fade requests, reset, escape and character availability.
 */
#pragma once

#include "world/LevelScreenServices.h"

// What the board asks of the level screen, answered by the one level screen.
class ModeGameServices : public LevelScreenServices {
  public:
    // One overload for each base type under which the screen can be passed.
    bool isLevelScreen(const GameWorldOwner* owner) const override;
    bool isLevelScreen(const GameInputReceiver* receiver) const override;
    bool editMode() const override;
    const LevelRecord& currentLevelObj() const override;
    bool isStoryShowing() const override;
    void setStoryShowing(bool showing) override;
    void setStoryShowDelay(int steps) override;
    void showStoryMiddle() override;
    bool storyAfterChecked() const override;
    int ascendSoundStartedAt() const override;
    void setAscendSoundStartedAt(int tickNumber) override;
    void fadeOutMusic() override;
    void fadeAllExceptPlayers() override;
    void resetIfConfirmed() override;
    void actionEscape() override;
    void setCharacterAvailability(const std::array<bool, 3>& available) override;
};
