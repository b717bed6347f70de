#pragma once

#include <array>
#include <memory>
#include <string>

#include "world/LevelRecord.h"

class GameInputReceiver;
class GameWorldOwner;
class Square;

// Everything the board, its squares, entities and the input mapper ask of the layers above them
// (the level screen and its editor, the level select, trophies and karma, tooltips, the dialog,
// the story player, the switch button, the application's fonts). The screens install their own
// implementation; until then DefaultWorldServices answers.
class WorldServices {
  public:
    virtual ~WorldServices() = default;

    // The services in use; DefaultWorldServices until another is installed.
    static WorldServices& get();
    // Installs services; null goes back to the defaults.
    static void install(std::shared_ptr<WorldServices> services);

    // The level screen.
    virtual bool editMode() const = 0;
    virtual bool isTestingLevel() const = 0;
    virtual bool isStoryShowing() const = 0;
    // The record of the level being played; never missing.
    virtual const LevelRecord& currentLevelObj() const = 0;
    virtual bool charactersDressedUp() const = 0;
    virtual bool storyAfterChecked() const = 0;
    virtual int ascendSoundStartedAt() const = 0;
    virtual void setAscendSoundStartedAt(int tickNumber) = 0;
    virtual void fadeOutMusic() = 0;
    virtual void fadeAllExceptPlayers() = 0;
    virtual void showStoryMiddle() = 0;
    virtual void resetIfConfirmed() = 0;
    virtual void setStoryShowing(bool showing) = 0;
    virtual void setStoryShowDelay(int steps) = 0;
    virtual void actionEscape() = 0;
    // The character switch button shows only the available characters (Vud, Virovave, Vuzeve).
    virtual void setCharacterAvailability(const std::array<bool, 3>& available) = 0;

    // The puzzle editor of the level screen.
    virtual Square* editCursorSquare() = 0;
    virtual void editClearSquare() = 0;
    virtual int editSelectedTool() const = 0;
    virtual void placeEditTool(int toolIndex, Square& target) = 0;
    virtual void editMouseDown(double x, double y, bool clearTool) = 0;
    virtual void editMouseMove(double x, double y) = 0;
    virtual void changeEditTool(int delta) = 0;

    // Which screen an owner or receiver is.
    virtual bool isLevelScreen(const GameWorldOwner* owner) const = 0;
    virtual bool isLevelSelect(const GameWorldOwner* owner) const = 0;
    virtual bool isLevelScreen(const GameInputReceiver* receiver) const = 0;
    virtual bool isLevelSelect(const GameInputReceiver* receiver) const = 0;

    // The level select.
    virtual void confirmSelectedLevel() = 0;
    virtual void setStartLevelOnArrive() = 0;

    // Trophies and karma.
    virtual void fireTrophyEvent(const std::string& id) = 0;
    virtual void gainKarmaPoints(int points) = 0;

    // Scripted tooltips.
    virtual void eventTouch(int x, int y) = 0;
    virtual void eventBreak(int x, int y) = 0;
    virtual void eventBoth(int x, int y) = 0;
    virtual void eventSwitch(int index) = 0;
    virtual void eventOrbTransfer() = 0;
    virtual void eventVudBroke(int count) = 0;
    virtual void tooltipTick() = 0;

    // The modal dialog and the story player.
    virtual bool dialogActive() const = 0;
    virtual void dialogOK() = 0;
    virtual void storyAdvance() = 0;

    // The application's text face: the font's file path and its size factor.
    virtual std::string komikaFont() const = 0;
    virtual double komikaMultiplier() const = 0;
};
