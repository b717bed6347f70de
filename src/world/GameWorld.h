#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/BitmapAnimation.h"
#include "framework/SpriteSheet.h"
#include "platform/BitmapData.h"
#include "platform/Event.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"
#include "platform/Tween.h"
#include "rules/SquareType.h"
#include "world/Constants.h"
#include "world/LevelCode.h"
#include "world/LevelRecord.h"

class CloudEffectBottom;
class CloudEffectTop;
class ExitParticleEffect;
class GameEntity;
class GameEntityPlayer;
class GameWorldOwner;
class Square;

// The one board: the 10 x 7 squares of a puzzle (board[row][column]), the characters and blocks
// on them (players: Vud, Virovave, Vuzeve by colour index, then the blocks), the display layers
// they are drawn in, the special rule mode, the counters and the referee. The level screen shows
// it for every puzzle and the level-select screen as a walkable board of numbered squares.
class GameWorld : public platform::Sprite {
  public:
    using Entities = std::vector<std::shared_ptr<GameEntity>>;
    using Board = std::vector<std::vector<std::shared_ptr<Square>>>;
    using Point2 = std::array<double, 2>;

    static constexpr char LEV_URL_SEPARATOR = LevelCode::SEPARATOR;
    // Steps the screen waits after a solve before it moves on.
    static constexpr int COMPLETE_DELAY = 200;
    static constexpr int COMPLETE_DELAY_FINAL = 620;
    // Story-free steps before the black clouds fly in.
    static constexpr int BLACK_CLOUD_OPENING_STEP = 10;
    static constexpr int QUICK_SOLVE_STEPS = 600;
    static constexpr int TILE_BREAK_STREAK = 20;
    static constexpr int OFTEN_SAME_TILE = 4;
    static constexpr int SWITCH_PLAYERS_OFTEN = 4;

    GameWorld();
    ~GameWorld() override;

    // The board, built on the first call.
    static std::shared_ptr<GameWorld> getInstance();

    static char getCharCodeFromColAndType(int color, SquareType type);
    // Whether a board row may hold the letter ("." is a hole).
    static bool isBoardRowLetter(char letter);
    static ColAndType getColAndType(const std::string& letter, bool swapHumans = false);

    // Current character, special modes and the mouse.
    void shift(int dx, int dy);
    void switchPlayer(bool silent = false);
    void updateForCurrentPlayer();
    // The current character, or nullptr when there is none.
    GameEntityPlayer* getCurrentPlayer() const;
    int getSpecial() const { return specialMode; }
    void changeSpecialMode(int delta);
    void setSpecialMode(int mode);
    void setTested(bool flag);
    void squareClicked(int column, int row);
    void removeBlock(const GameEntity* entity);
    void mouseDown(const platform::MouseEvent& event);
    void mouseUp(const platform::MouseEvent& event);
    void mouseMove(const platform::MouseEvent& event);
    void mouseWheel(const platform::MouseEvent& event);
    void tilt(bool on);
    bool isTilted() const;
    static bool valid(int column, int row);

    // The world step and the referee.
    void tick();
    void undo();
    void actionsGoingOn(int delta);
    // Judges the board once it has come to rest: asked for during the entities' step, or while
    // anything still moves (a block sliding on after the character arrived), the judgement waits
    // for the end of the first step after which nothing moves, so the sparks match the tiles the
    // settled board keeps.
    void checkLevelComplete();
    void resetSwitchCounter();
    void resetTileBreakStreak();
    void tileWasBroken();
    void changeNumberOfTiles(int delta);
    void standingOnSameTile(int x, int y);
    // True between a judgement asked for and the step that gives it.
    bool judgementPending() const { return judgementPending_; }
    // The final level's timer between Vuzeve's arrival in the centre and the mass pop.
    bool finalLightPending() const { return finalLightCall_ != 0; }

    // Story events and screen effects.
    void endChapterOnePlaceClouds();
    void blockPlaced(int delta, int x, int y);
    void vuzeveArrived(int x, int y);
    void setupBlackCloudEffect(bool show);
    void blackCloudTileDestroyed();
    void finalLevelTileCrumble();
    void triggerFinalEffect();
    void fadeAllExceptPlayers();
    void shakeScreen(double duration = 2.5, double end = 1.0, double amplitude = 1.0);
    double setShake(double phase);
    void flashScreen(bool longFlash = false);
    void stopAnimations();

    // Warnings.
    void setWarning(const std::string& text, bool delay = true, bool shakeField = true);
    void checkWarning();
    double setWarningFieldShake(double phase);
    static std::string charName(int color);

    // Display layers.
    void removeBoardSprite(const platform::DisplayObjectPtr& object);
    void addBoardSprite(const platform::DisplayObjectPtr& object);
    void removeTopEffect(const platform::DisplayObjectPtr& object);
    void addTopEffect(const platform::DisplayObjectPtr& object);
    void removeExitEffect(const platform::DisplayObjectPtr& object);
    void addExitEffect(const platform::DisplayObjectPtr& object);
    void removeEntitySprite(const platform::DisplayObjectPtr& object);
    void addOrDepthSortEntitySprite(const platform::DisplayObjectPtr& object);
    void addToParticleLayer(const platform::DisplayObjectPtr& object);

    // Geometry, tile pictures and the level-select board.
    void standingOnNumber(int number);
    static void drawBar(platform::Sprite& target, uint32_t color, double x, double y, double width,
                        double height);
    std::array<int, 2> tilePos(int column, int row) const;
    Point2 entityCoordinates(int column, int row, int dx, int dy, int progress) const;
    std::optional<std::array<int, 2>> whichTile(double x, double y) const;
    std::shared_ptr<velm::BitmapAnimation> tileSprite(int column, int row, TileCell cell);
    platform::BitmapDataPtr tileSpriteData(int column, int row, TileCell cell) const;
    bool isLevelSelect() const;
    std::shared_ptr<Square> placeNumberTile(int column, int row, int number, int color, int status,
                                            bool mirror);
    void updateLevelIndicator();

    // Building a board.
    void setupLevelResources();
    // A null record counts as absent.
    void afterSetupLevelBoard(const LevelRecord& level);
    void setupLevelBoard(const LevelRecord& level);
    void init();
    void placeSquare(int column, int row, std::shared_ptr<Square> square);
    void clear();
    GameWorldOwner* setOwner(GameWorldOwner* newOwner);

    // Level codes.
    void deserialize(const std::string& code, bool swapHumans = false);
    static std::string runLengthDecode(const std::string& text);
    static std::string runLengthEncode(const std::string& text);
    std::string serialize() const;

    // The square at (column, row), or nullptr off the board or before the first build.
    Square* squareAt(int column, int row) const;

    // Counters and play state.
    Point2 lastTileBreakPoint{640.0, 400.0};
    int timesStoodOnSameTile = 0;
    int undos = 0;
    int startTime = 0;
    double warningFieldShake = 0;
    std::shared_ptr<platform::TextField> warningField;
    std::shared_ptr<platform::TextField> tfTested;
    GameWorldOwner* owner = nullptr;
    bool doAnimations = true;
    // Particle effects (broken tiles, beams, orbs changing hands, ascents, exits); a headless
    // board that only plays the rules runs without them.
    bool showEffects = true;
    double shakeAmplitude = 0;
    double shake = 0;
    std::shared_ptr<platform::Sprite> whiteFlash;
    velm::SpriteSheet tiled;
    std::shared_ptr<platform::Sprite> blackBorders;
    std::shared_ptr<CloudEffectBottom> cloudEffectBottom;
    std::shared_ptr<CloudEffectTop> cloudEffect;
    std::optional<Point2> rotatePivotPoint;
    double rotatePhase = 0.0;
    int rotateDir = 0;
    std::shared_ptr<platform::Sprite> topEffectGroup;
    std::shared_ptr<platform::Sprite> exitEffectGroup;
    std::shared_ptr<platform::Sprite> particlesGroup;
    std::shared_ptr<platform::Sprite> entityDrawablesGroup;
    std::shared_ptr<platform::Sprite> boardDrawablesGroup;
    std::array<std::vector<std::shared_ptr<ExitParticleEffect>>, 3> playerExitParticleSystems;
    double WARNING_FIELD_X = 520.0;
    int GAMEGUIWIDTH = 270;
    int BOARDOFFSETY = 120;
    int BOARDOFFSETX = 57;
    bool tested = false;
    bool shownBlackCloudAnim = false;
    bool blackCloudAnim = true;
    bool blackCloudFinalLevel = false;
    bool showBlackCloud = false;
    int playTime = 0;
    int numActionsGoingOn = 0;
    int bcTiles = 0;
    int specialMode = 0;
    int currentPlayer = 0;
    Entities players;
    Board board;
    int blocksPlaced = 0;
    int numSwitched = 0;
    int tilesBrokenInARow = 0;
    int numberOfTiles = 0;
    int levelCompleteDelay = 0;
    bool levelIsComplete = false;

  private:
    // An entity walking or sliding, or an action not yet ended.
    bool somethingMoving() const;
    void listenToMouse();
    void makeLayer(std::shared_ptr<platform::Sprite>& layer);
    void makeTexts();
    void drawEditorGrid();
    void tiltStep();
    void runBlackCloudOpening();
    // The frames of a cell's tile picture, cut once and shared by every picture of that cell.
    const std::vector<platform::BitmapDataPtr>& tileFrames(TileCell cell);
    void addSquareRow(int row, const std::string& text, bool swapHumans,
                      std::array<std::array<int, 2>, 3>& starts, std::array<bool, 3>& started);
    void faceEachOther();
    // The stars circling an exit; those of the exits of one character show only while it is
    // current.
    void makeExitEffect(const Square& exit, bool editor);
    void finalizeExitEffects();
    static void showExitEffect(ExitParticleEffect& effect, bool visible);
    void tickCloudCover();
    void placeCloudCovers();
    void tweenCloudCovers(double dissipate, double seconds, platform::TweenOptions options);
    void finalLevelLight();
    void setSelectable(const std::array<bool, 3>& selectable);
    void fadeLayer(const std::shared_ptr<platform::Sprite>& layer);
    void showWarningText(const std::string& text, bool delay, bool shakeField);

    std::vector<std::vector<platform::BitmapDataPtr>> tileFrameCache_;
    platform::TweenId shakeTween_ = 0;
    // The final level's mass pop, pending after Vuzeve reached the centre.
    platform::TweenId finalLightCall_ = 0;
    platform::TweenId flashTween_ = 0;
    platform::TweenId warningTween_ = 0;
    bool listeningToMouse_ = false;
    bool inEntityStep_ = false;
    bool judgementPending_ = false;
};
