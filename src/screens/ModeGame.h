#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/BitmapAnimation.h"
#include "framework/Mode.h"
#include "platform/Bitmap.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "screens/LevelTweens.h"
#include "world/GameInputReceiver.h"
#include "world/GameWorldOwner.h"
#include "world/LevelRecord.h"

class Button;
class ButtonInGame;
class ButtonText;
class GameWorld;
class StarsMeter;
class SwitchButton;

// The level screen, on which every puzzle is played (built-in, a custom level given as a level
// code, or a test play of the editor's board) and which hosts the puzzle editor. It owns the
// level flow: starting a level with its music, background and hints, the step while it is
// played, the countdown after a solve with its stars and fades, and the hand-over to the next
// puzzle, a chapter's title scene, the credits or the level select.
//
// The only way in is start(): it remembers what to do and does it when the screen is shown.
class ModeGame : public velm::Mode, public GameInputReceiver, public GameWorldOwner {
  public:
    // Activation commands for start().
    static constexpr const char* START_LEVEL = "startLevel";
    static constexpr const char* START_CUSTOM_LEVEL = "startCustomLevel";
    static constexpr const char* START_EDITOR = "startEditor";
    static constexpr const char* START_EDITOR_CUSTOM = "startEditorCustom";

    // Countdown values (steps left after a solve) at which the stars fly and the screen fades.
    static constexpr int STARS_END_COUNT = 110;
    static constexpr int FADE_COUNT = 30;
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double FINAL_FADE_SECONDS = 2.05;
    static constexpr double FADED_ALPHA = 0.01;
    // The last level of chapter one, whose after-level story waits longer.
    static constexpr int LAST_LEVEL_OF_CHAPTER_ONE = 29;
    static constexpr int BONUS_CHAPTER = 3;

    static const std::shared_ptr<ModeGame>& getInstance();
    // Shows the screen and then runs the command (with stories skipped when asked). On another
    // screen it waits behind the loading screen for the assets the registry is loading; the
    // command, and the level it is for, are kept until the screen shows.
    static void start(const std::string& command, bool skipStory = false);

    ModeGame();

    // The screen.
    void keyReleased(int keyCode) override;
    void keyPressed(int keyCode) override;
    void tick() override;
    void deactivated() override;
    void activated() override;
    void setup() override;

    // What the input mapper and the board ask of the screen.
    void goToNextLevel() override;
    void startLevel(bool skipStory) override;
    void nextLevel(bool byOne, int step) override;
    void actionEscape() override;
    bool isStoryShowing() override { return storyShowing; }
    void levelCompleted() override;
    void standingOnNumber(int) override {}
    void confirmSelectedLevel() override {}
    void updateEnvironmentForCurrentPlayer() override;
    void updateLevelStatus(int sparks) override;

    // Plays the built-in level of that index, its story shown as the settings say.
    virtual void startGameAtLevel(int level);
    // Makes this screen the input mapper's receiver, in the editor's mode or not.
    virtual void configureGameInput();
    // Opens the puzzle editor on the board kept from the last visit, or on the level code given
    // to startCustomLevel.
    virtual void startEditor(bool custom = false);
    // Plays the editor's board as it stands; the editor returns with it as it was.
    virtual void testLevel();
    // Moves on after a confirmed skip: through the after-level story when there is one.
    virtual void skipThisLevel();
    // The record of the level played; an empty board's for a custom level, a test play and
    // the editor.
    virtual const LevelRecord& currentLevelObj() const;
    // Opens a level given as a level code: played as a custom level, or in the editor.
    virtual void startCustomLevel(const std::string& code, bool edit);
    virtual void startLevelMusic();
    virtual void fadeOutMusic();
    // Moves the level index by step, wrapping around the list.
    virtual void nextLevel(int step = 1);
    virtual void setupGame(bool newBoard, bool withStory = true);
    virtual void setupLevel(bool newBoard);
    virtual void initLevel();
    virtual bool isTestingLevel() const { return areWeTesting; }
    virtual void updateRestartButtonTooltip();
    // Asks before the board is restarted (or, in the editor, cleared).
    virtual void resetIfConfirmed();
    // The skip button: refused on the final level and after three unsolved levels in a row,
    // else asked.
    virtual void askSkip();
    // How to play, or in the editor how to build puzzles, in the browser.
    virtual void openHelp();
    // Only the characters available may be switched to (0 Vud, 1 Virovave, 2 Vuzeve).
    virtual void setCharacterAvailability(const std::array<bool, 3>& available);
    // Stores the level as the one last played (-1: the current level).
    virtual void saveLevelSettings(int level = -1);
    virtual nlohmann::json getState() const;
    virtual void restoreState(const nlohmann::json& state);
    // The menu button and Escape: back to the editor from a test play, else to the title menu.
    virtual void exitGame();
    // The final level's closing fade of everything but the characters.
    virtual void fadeAllExceptPlayers();
    virtual void setStoryShowDelay(int steps);
    virtual void setStoryShowing(bool showing);
    // The story before the level, when it has one and stories are on.
    virtual void showLevelStory();
    // The final level's middle story (middle) or a level's after-level story.
    virtual void showStoryPart(const LevelRecord& level, bool middle = false);
    virtual void showStoryMiddle();
    // Ends the story on screen: the board comes back and the overlay fades out.
    virtual void exitStoryMode();

    // Clock value (ms) when the last story of this screen ended; 0 until then.
    int startedLevelAt = 0;
    bool storyAfterChecked = false;
    int storyShowDelay = 0;
    bool storyShowing = false;
    int whichBackground = 0;
    std::shared_ptr<velm::BitmapAnimation> background;
    // The level is a bonus level and the characters wear their bonus look.
    bool charactersDressedUp = false;
    // The game's title, shown on custom levels.
    std::shared_ptr<platform::Bitmap> gameTitle;
    std::shared_ptr<StarsMeter> starsMeter;
    std::shared_ptr<ButtonInGame> skipButton;
    std::shared_ptr<ButtonInGame> restartButton;
    std::shared_ptr<ButtonInGame> undoButton;
    std::shared_ptr<SwitchButton> switchButton;
    std::shared_ptr<platform::TextField> bgLevelNumber;
    std::shared_ptr<velm::BitmapAnimation> bgLevel;
    std::shared_ptr<ButtonInGame> menuButton;
    // Every control of the level; the background and the title stand outside it.
    std::shared_ptr<platform::Sprite> guiGroup;
    // The world step at which the ascent's sound started in this level; 0: not yet.
    int ascendSoundStartedAt = 0;
    std::string levelFromUrl;
    std::shared_ptr<ButtonText> buttHelp;
    std::shared_ptr<ButtonText> buttExport;
    std::shared_ptr<Button> testButton;
    // The editor's board, kept while it is test-played or while the player is away.
    std::optional<std::string> serializedLevel;
    bool areWeTesting = false;
    bool editMode = false;
    bool onActivateSkipStory = false;
    std::string onActivate;
    std::shared_ptr<GameWorld> gameWorld;
    bool gameInProgress = false;
    // Index into the level list; -1 for a custom level, a test play and the editor.
    int currentLevel = -1;

  protected:
    // The usage line of a finished level, with its time and undo counts.
    virtual void writeCompletionEntry();

  private:
    struct StartRequest {
        std::string command;
        bool skipStory = false;
        int level = -1;
    };
    void runStartRequest(const StartRequest& request);
    void setupBackground();
    void setupGameGui();
    void setupLevelPlate();
    void setupTestButton();
    // Puts each level control in its place and shows it as the situation asks.
    void prepareControls();
    void prepareSwitchButton();
    void prepareStarsMeter();
    void prepareTitle();
    // The star meter follows the breakable tiles left; once the level is solved it only rises.
    void updateStars(bool countdown);
    // A question on this screen; `onOK` runs when it is answered with OK.
    void ask(const std::string& question, std::function<void()> onOK);
    // Fades of the screen during the completion countdown, by the count reached.
    void countdownFades(int count, bool finalLevel);
    // At the countdown's first step, the after-level story is asked for once.
    void checkStoryAfter();
    void addStoryOverlay();
    void removeStoryOverlay();
    bool storyOverlayShown() const;
    // Ends the overlay's fade-out at once, so that it is gone before the screen moves on.
    void finishStoryOverlayFade();
    // A level code is played: neither a built-in level, nor the editor, nor its test play.
    bool playingCustomLevel() const;
    // Levels numbered from 1, "C" for a custom level, a test play and the editor.
    std::string levelLabel() const;
    // The level's number and status as the usage lines start them: "4 (2 st".
    std::string usageLevel() const;

    // Fades that belong to the level being played: they end with it.
    LevelTweens levelTweens_;
    platform::TweenId storyOverlayFade_ = 0;
    LevelRecord emptyRecord_;
};
