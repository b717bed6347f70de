#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/Clock.h"
#include "platform/Tween.h"
#include "world/DialogStoryServices.h"
#include "world/EditorServices.h"
#include "world/GameEntityCrystal.h"
#include "world/GameEntityPlayer.h"
#include "world/GameInput.h"
#include "world/GameInputReceiver.h"
#include "world/GameWorld.h"
#include "world/GameWorldOwner.h"
#include "world/LevelRecord.h"
#include "world/LevelScreenServices.h"
#include "world/LevelSelectServices.h"
#include "world/LookServices.h"
#include "world/Square.h"
#include "world/TooltipEvents.h"
#include "world/TrophyServices.h"

namespace platform {
class Headless;
}

namespace world_test {

// The headless stage every world test runs on, with the board's pictures and sounds registered.
platform::Headless& headless();
// The board, built only once the packaged pictures are registered.
GameWorld& readyWorld();

// Records every upward call of the board and answers with the flags a test sets; one object in
// every role, installed in each by install().
class RecordingServices : public LevelScreenServices,
                          public LevelSelectServices,
                          public EditorServices,
                          public TrophyServices,
                          public TooltipEvents,
                          public DialogStoryServices,
                          public LookServices {
  public:
    // Installs the object in every role; uninstall() puts the defaults back.
    static void install(const std::shared_ptr<RecordingServices>& services);
    static void uninstall();

    bool editMode() const override { return editor; }
    bool isStoryShowing() const override { return story; }
    const LevelRecord& currentLevelObj() const override { return level; }
    bool dialogActive() const override { return dialog; }
    bool storyAfterChecked() const override { return afterStoryChecked; }
    void fadeAllExceptPlayers() override { ++sceneFades; }
    bool isLevelScreen(const GameWorldOwner* owner) const override {
        return owner && owner == levelScreenOwner;
    }
    bool isLevelSelect(const GameWorldOwner* owner) const override {
        return owner && owner == selectOwner;
    }
    bool isLevelScreen(const GameInputReceiver* receiver) const override {
        return receiver && receiver == levelScreenReceiver;
    }
    bool isLevelSelect(const GameInputReceiver* receiver) const override {
        return receiver && receiver == selectReceiver;
    }
    void fireTrophyEvent(const std::string& id) override { trophies.push_back(id); }
    void gainKarmaPoints(int points) override { karma += points; }
    void eventTouch(int x, int y) override { touches.push_back({x, y}); }
    void eventBreak(int x, int y) override { breaks.push_back({x, y}); }
    void eventBoth(int x, int y) override { boths.push_back({x, y}); }
    void eventSwitch(int index) override { switches.push_back(index); }
    void eventVudBroke(int count) override { vudBroke.push_back(count); }
    void dialogOK() override { ++dialogOKs; }
    void storyAdvance() override { ++storyAdvances; }
    void confirmSelectedLevel() override { ++confirmations; }
    void setStartLevelOnArrive() override { ++startOnArrive; }
    void resetIfConfirmed() override { ++resets; }
    void actionEscape() override { ++escapes; }
    void setStoryShowing(bool showing) override { story = showing; }
    Square* editCursorSquare() override { return cursor; }
    void editClearSquare() override { ++clears; }
    int editSelectedTool() const override { return selectedTool; }
    void placeEditTool(int tool, Square& target) override { placed.push_back({tool, &target}); }
    void editMouseDown(double x, double y, bool) override { editPresses.push_back({x, y}); }
    void editMouseMove(double x, double y) override { editMoves.push_back({x, y}); }
    void changeEditTool(int delta) override { toolSteps.push_back(delta); }

    int count(const std::string& trophy) const;

    bool editor = false;
    bool story = false;
    bool dialog = false;
    bool afterStoryChecked = false;
    LevelRecord level = emptyLevelRecord();
    const GameWorldOwner* levelScreenOwner = nullptr;
    const GameWorldOwner* selectOwner = nullptr;
    const GameInputReceiver* levelScreenReceiver = nullptr;
    const GameInputReceiver* selectReceiver = nullptr;
    Square* cursor = nullptr;
    int selectedTool = 0;

    std::vector<std::string> trophies;
    std::vector<std::array<int, 2>> touches;
    std::vector<std::array<int, 2>> breaks;
    std::vector<std::array<int, 2>> boths;
    std::vector<int> switches;
    std::vector<int> vudBroke;
    std::vector<std::pair<int, Square*>> placed;
    std::vector<std::array<double, 2>> editPresses;
    std::vector<std::array<double, 2>> editMoves;
    std::vector<int> toolSteps;
    int karma = 0;
    int dialogOKs = 0;
    int storyAdvances = 0;
    int confirmations = 0;
    int startOnArrive = 0;
    int resets = 0;
    int escapes = 0;
    int clears = 0;
    int sceneFades = 0;
};

// The screen showing the board.
class RecordingOwner : public GameWorldOwner {
  public:
    void levelCompleted() override { ++completions; }
    bool isStoryShowing() override { return story; }
    void standingOnNumber(int number) override { numbers.push_back(number); }
    void confirmSelectedLevel() override { ++confirmations; }
    void updateEnvironmentForCurrentPlayer() override;
    void updateLevelStatus(int value) override { sparks.push_back(value); }

    bool story = false;
    int completions = 0;
    int confirmations = 0;
    int environmentUpdates = 0;
    std::vector<int> numbers;
    std::vector<int> sparks;
};

// The screen receiving game actions.
class RecordingReceiver : public GameInputReceiver {
  public:
    void goToNextLevel() override { ++nextLevels; }
    void startLevel(bool showStory) override { starts.push_back(showStory); }
    void nextLevel(bool flag, int step) override { levelSteps.push_back(flag ? 1 : step); }
    void actionEscape() override { ++escapes; }
    bool isStoryShowing() override { return story; }

    bool story = false;
    int nextLevels = 0;
    int escapes = 0;
    std::vector<bool> starts;
    std::vector<int> levelSteps;
};

// A board built the way the level screen builds it, with recording neighbours.
class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the board from seven rows (shorter lists leave empty rows) and the record's other
    // fields, and gives the first character the focus, as the level screen does.
    void buildRows(const std::vector<std::string>& rows, LevelRecord fields = {});
    void buildRecord(LevelRecord record);
    void buildCode(const std::string& code, bool swapHumans = false);

    // World steps as the headless driver runs them (the clock keeps pace).
    void steps(int n);
    // One tap of a direction, then world steps until the move is over (a tile it left may still
    // be crumbling).
    void walk(int dx, int dy);
    // World steps until the board is settled, as the headless driver defines it.
    void settle();
    void switchTo(int color);

    Square& at(int column, int row) const;
    GameEntityPlayer& player(int color) const;
    // Puts a character on a square and makes it active there.
    void place(int color, int column, int row) const {
        GameEntityPlayer& character = player(color);
        character.x = column;
        character.y = row;
        character.activate(true);
    }
    GameEntityCrystal& block(int index) const;
    // The squares the count of breakable tiles should hold: breakable (a popping black cloud as
    // the tile it becomes) and not crumbling.
    int breakableNotCrumbling() const;
    // The log lines written since the mark.
    std::vector<std::string> logSince(int mark) const;
    int logMark() const;

    std::shared_ptr<RecordingServices> services;
    RecordingOwner owner;
    RecordingReceiver receiver;
    GameWorld& world = readyWorld();
    GameInput& input = GameInput::getInstance();
};

// A world test that moves the clock on its own, for what runs on tweens and delayed calls.
class ClockedWorldTest : public WorldTest {
  protected:
    void seconds(double s) {
        platform::Clock::advance(static_cast<int>(s * 1000));
        platform::Tween::update();
    }
};

// Seven rows of ten holes.
std::vector<std::string> emptyRows();

}  // namespace world_test
