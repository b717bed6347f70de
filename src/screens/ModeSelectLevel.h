#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/Mode.h"
#include "platform/TextField.h"
#include "world/GameInputReceiver.h"
#include "world/GameWorldOwner.h"
#include "world/LevelRecord.h"

class Button;
class Levels;

// The level select: one chapter at a time as a walkable board of numbered tiles, each showing
// how well its level was solved. A character of the story walks from number to number; the info
// line under the board names the level it stands on, or why that level is still locked, and
// Enter, Space or a click starts it. The screen also owns the rule that unlocks levels.
class ModeSelectLevel : public velm::Mode, public GameWorldOwner, public GameInputReceiver {
  public:
    static constexpr int LEVELS_PER_ROW = 10;
    static constexpr int BONUS_CHAPTER = 3;
    // Levels up to this index are open from the start: the first chapter and the first level
    // of the second.
    static constexpr int FREE_LEVELS = 30;
    // Karma points that open each further bonus level.
    static constexpr int KARMA_PER_BONUS_LEVEL = 10;
    static const std::vector<std::string> requiredAssets;

    static const std::shared_ptr<ModeSelectLevel>& getInstance();
    // Switches to the screen once its assets are loaded, opening on the chapter given, or on the
    // chapter of the last level played when none is given.
    static void start(int chapter = -1);

    void keyReleased(int keyCode) override;
    void keyPressed(int keyCode) override;
    void tick() override;
    void activated() override;
    void setup() override;

    // The board's owner.
    void levelCompleted() override {}
    bool isStoryShowing() override { return false; }
    void standingOnNumber(int number) override;
    void confirmSelectedLevel() override;
    void updateEnvironmentForCurrentPlayer() override;
    void updateLevelStatus(int) override {}

    // The input mapper's receiver: the level screen's game actions mean nothing here.
    void goToNextLevel() override {}
    void startLevel(bool) override {}
    void nextLevel(bool, int) override {}
    void actionEscape() override {}

    int selectedLevel() const;
    int selectedLevelInChapter() const { return levelSelectedInChapter; }
    // Rebuilds the board for showChapter.
    void initCurrentChapter();
    // Whether the level may be started; the level screen asks it too.
    bool isAvailable(int level) const;
    // Opens on the chapter (the chapter of the last level played when negative).
    void init(int chapter = -1);
    // Steps through all chapters, the bonus chapter included, wrapping round.
    void changeChapter(int dir);
    void setCurrentChapter(int chapter);
    // Selects a level by its index in the whole list, changing chapter when needed.
    void setCurrentLevel(int level);
    const LevelRecord* levelFromCurrentChapter(int n) const;
    int currentChapterLength() const;

    bool startLevelNow = false;
    // A click on a number: the level starts when the character arrives on an open number.
    bool startLevelOnArrive = false;
    // A level has been confirmed and is starting.
    bool lock = false;
    int rows = 0;
    int highestReached = 0;
    int levelSelectedInChapter = 0;
    int showChapter = 0;
    std::shared_ptr<platform::TextField> tfInfo;
    std::shared_ptr<platform::TextField> tfTitle;
    std::shared_ptr<Button> buttNext;
    std::shared_ptr<Button> buttPrev;
    std::shared_ptr<Button> menuButton;

  private:
    static const Levels* levels();
    static std::shared_ptr<Button> chapterArrow(bool mirrored, double x, int dir);
    int chapterStartLevel(int chapter) const;
    int bonusStart() const;
    // The stored level under the key when it is a level of the list; the fallback otherwise.
    static int storedLevel(const std::string& key, int fallback);
    // The info line for the selected level: its title, or why it is locked. False when locked.
    bool describeSelectedLevel();
    void setInfo(const std::string& text);

    // The chapter the next activation opens on; -1 for the last level played.
    int pendingChapter_ = -1;
};
