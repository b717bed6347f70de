#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/Animation.h"
#include "framework/BitmapAnimation.h"
#include "platform/DisplayObject.h"
#include "platform/Tween.h"
#include "rules/SquareType.h"
#include "world/Constants.h"
#include "world/TickSubscriber.h"

class GameEntity;
class GameEntityCrystal;
class GameEntityPlayer;
class GameWorld;

// One cell of the board: its kind and colour, crack and crumble state, orb, cloud and beam
// pictures and, on the level-select board, the level number it carries. It answers the rule
// questions the characters and blocks ask around every step and reacts to them arriving and
// leaving.
class Square : public TickSubscriber, public std::enable_shared_from_this<Square> {
  public:
    // Below this many square steps left a crumbling tile shows its breaking look.
    static constexpr int BREAKING_LOOK_AT = 13;
    static constexpr double BEAM_LIT = 30;

    Square(GameWorld& world, int x, int y, SquareType type, int color);
    ~Square() override;
    Square(const Square&) = delete;
    Square& operator=(const Square&) = delete;

    // Orbs and clouds.
    void addPellet();
    void removePellet();
    // The editor's orb tool and eraser record their own undo.
    void removePelletEditor();
    void addPelletSpriteToCanvas();
    void lightBombExplode();
    // A beam sent in `direction` reaches this square; true when it stops here.
    bool lightPulseAbsorbed(int direction);
    void createLightBeamEffect(int dx, int dy, int length);
    void updateCloudSprite();
    double setCloudPopAnim(double value);
    double setCloudPlaceAnim(double value);
    void showCloudPopAnim();
    void showCloudSpriteAnim(double delay = 0);

    // Rules.
    bool isBreakableTile() const;
    bool mustBeBroken() const { return isBreakableTile(); }
    // Whether the board's count of breakable tiles includes this square: a breakable tile (or a
    // popping black cloud, as the tile it becomes) that is not crumbling.
    bool countsAsTile() const;
    bool isLevelSelection() const { return number >= 0; }
    bool canHoldMultipleCharacters() const { return type != SquareType::EXCLUSIVE; }
    // A character standing here or walking onto it (of that colour, or any for -1).
    bool containsPlayer(int color = -1) const;
    std::vector<GameEntity*> getPlayers() const;
    std::vector<GameEntity*> getEntities() const;
    GameEntity* containsEntity() const;
    GameEntityCrystal* containsPushable() const;
    // The one human without an orb standing here, else nullptr.
    GameEntityPlayer* pelletReceiver() const;
    bool playerCanEnter(int color) const;
    bool neighbourEmpty(int dx, int dy) const;

    // Entities coming, arriving and leaving.
    void entityComing(GameEntity& entity);
    void entityArrived(GameEntity& entity);
    void entityLeft(GameEntity& entity);

    // Cracking and crumbling.
    void startCrumbling(double delay = 0);
    void zap() { startCrumbling(); }
    void crumble();
    void createBreakTileEffect();
    void tick() override;
    void checkTickSubscribe();

    // Pictures and the level code.
    void updateTile();
    void finalize();
    // Reads the square's letter at pos (and an orb letter after it); the letters used, 1 or 2.
    int deserialize(const std::string& code, int pos = 0, bool swapHumans = false);
    std::string serialize() const;
    std::array<double, 2> pos() const;
    // Takes a kind and colour from the level code, as a fresh square of that kind.
    void setFromCode(SquareType newType, int newColor, bool orb);

    double cloudStretchAnimPhase = 0;
    std::array<double, 2> cloudSpriteOrigin{640, 0};
    double cloudPopAnim = 0;
    double cloudPlaceAnim = 0;
    GameWorld* world;
    bool silent = false;
    double beamAlpha = 0;
    std::shared_ptr<velm::BitmapAnimation> beam;
    int pelletJumpCoolDown = 0;
    double pelletJumpSpeed = 0;
    double pelletJump = 0;
    std::shared_ptr<velm::BitmapAnimation> pelletSprite;
    std::shared_ptr<velm::BitmapAnimation> cloudSprite;
    // The tile picture: a BitmapAnimation, or a TileSpriteWithNumber on the level-select board.
    platform::DisplayObjectPtr sprite;
    velm::Animation* spriteAnimation = nullptr;
    bool pellet = false;
    std::weak_ptr<GameEntity> movingHere;
    bool isCracked = false;
    int crumbleTimer = 0;
    bool isCrumbling = false;
    int status = 0;
    bool mirrorNumber = false;
    int number = -1;
    int y;
    int x;
    SquareType type;
    int color;

  private:
    void runCrumbleStart();
    void tickCloud();
    void tickBeam();
    void tickCrumble();
    void tickPellet();
    void colorize(int newColor);
    // Builds or reuses the tile picture for a cell; true when it is new.
    bool placeTilePicture(TileCell cell);
    int tileFrame() const;
    void showPelletFrame(int hop);
    void showBeam(int direction);
    void finishCloudPop();
    void undoCloudPop();
    void landCloud();
    // Changes the board's tile count by what a change of this square did to countsAsTile().
    void recount(bool countedBefore);

    platform::TweenId popTween_ = 0;

    TileCell spriteCell_{-1, -1};
};
