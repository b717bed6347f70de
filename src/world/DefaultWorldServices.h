/*
 * Answers every WorldServices hook with a fixed value, a no-op, or a call into Velm (for trophy
 * events and the font), so board code can call any hook before a screen installs its own. The only
 * state it keeps is the level record and the tick at which the ascend sound started.
 */
#pragma once

#include "world/WorldServices.h"

// What the board gets while no screen has installed its services: no editor, no story, an empty
// level record, trophy events only logged, tooltip events, dialogs and story steps ignored.
class DefaultWorldServices : public WorldServices {
  public:
    bool editMode() const override { return false; }
    bool isTestingLevel() const override { return false; }
    bool isStoryShowing() const override { return false; }
    const LevelRecord& currentLevelObj() const override { return levelRecord; }
    bool charactersDressedUp() const override { return false; }
    bool storyAfterChecked() const override { return false; }
    // The one hook pair with memory: the tick given to setAscendSoundStartedAt is stored and read
    // back unchanged.
    int ascendSoundStartedAt() const override { return ascendSoundStartedAt_; }
    void setAscendSoundStartedAt(int tickNumber) override { ascendSoundStartedAt_ = tickNumber; }
    void fadeOutMusic() override {}
    void fadeAllExceptPlayers() override {}
    void showStoryMiddle() override {}
    void resetIfConfirmed() override {}
    void setStoryShowing(bool) override {}
    void setStoryShowDelay(int) override {}
    void actionEscape() override {}
    void setCharacterAvailability(const std::array<bool, 3>&) override {}

    // No square is under the editor's cursor, so the edit hooks below have nothing to act on.
    Square* editCursorSquare() override { return nullptr; }
    void editClearSquare() override {}
    // Tool 0 is always reported as selected, whatever changeEditTool is given.
    int editSelectedTool() const override { return 0; }
    void placeEditTool(int, Square&) override {}
    void editMouseDown(double, double, bool) override {}
    void editMouseMove(double, double) override {}
    void changeEditTool(int) override {}

    // Both overloads of each check answer false, so no owner or input receiver is taken for the
    // level screen or level select.
    bool isLevelScreen(const GameWorldOwner*) const override { return false; }
    bool isLevelSelect(const GameWorldOwner*) const override { return false; }
    bool isLevelScreen(const GameInputReceiver*) const override { return false; }
    bool isLevelSelect(const GameInputReceiver*) const override { return false; }

    void confirmSelectedLevel() override {}
    void setStartLevelOnArrive() override {}

    void fireTrophyEvent(const std::string& id) override;
    void gainKarmaPoints(int) override {}

    void eventTouch(int, int) override {}
    void eventBreak(int, int) override {}
    void eventBoth(int, int) override {}
    void eventSwitch(int) override {}
    void eventOrbTransfer() override {}
    void eventVudBroke(int) override {}
    void tooltipTick() override {}

    bool dialogActive() const override { return false; }
    void dialogOK() override {}
    void storyAdvance() override {}

    std::string komikaFont() const override;
    // Fixed at 1.2 whatever font the lookup finds.
    double komikaMultiplier() const override { return 1.2; }

    // The record currentLevelObj answers: an empty board.
    LevelRecord levelRecord = emptyLevelRecord();

  private:
    // Starts at tick 0 until setAscendSoundStartedAt is called.
    int ascendSoundStartedAt_ = 0;
};
