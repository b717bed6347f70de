#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "framework/BitmapAnimation.h"
#include "platform/Bitmap.h"
#include "platform/Sprite.h"

class GameWorld;
class Square;

// What stands on a square: a character or a crystal block. It keeps its square and facing,
// walks from one square to the next in percent of a step, owns its display group (shadow,
// animated sprite and what subclasses add) and does the generic per-step work: asking for a
// move when idle, the idle animations, the walking frames and the end of a step.
class GameEntity : public std::enable_shared_from_this<GameEntity> {
  public:
    static constexpr int MOVE_SPEED = 6;
    static constexpr int FAST_MOVE_SPEED = 8;
    static constexpr int PULSE_PERIOD = 160;
    static constexpr int BLINK_STEPS = 10;
    static constexpr int BLINK_RECOVERY = 120;

    GameEntity(GameWorld& world, const std::string& spriteName);
    virtual ~GameEntity();
    GameEntity(const GameEntity&) = delete;
    GameEntity& operator=(const GameEntity&) = delete;

    virtual double setAngle(double a);
    virtual void addSpriteToCanvas();
    virtual void setFocus(bool focus);
    virtual void updateZValue() {}
    virtual void swapWith(GameEntity& other);
    virtual void arrived();
    virtual void updateSpritePosition();
    virtual double height() const { return 0; }
    virtual void resetTurnToPlayerTime();
    virtual void tick();
    virtual int standingOnExitStatus() const;
    virtual double baseY() const { return entityCoord[1]; }
    virtual double baseX() const { return entityCoord[0]; }
    virtual void decideMove() {}
    virtual void setBlinkSprite();
    virtual void setDirectionSprite();
    virtual int setFrame(int f);
    virtual int getFrame() const;
    virtual void cleanup();
    virtual void activate(bool value);
    virtual void countBreak() {}

    // The square the entity stands on (during a step: the one it is leaving).
    Square* square() const;
    // The direction index of (dx, dy): 0 up, 1 right, 2 down, 3 left.
    int directionIndex() const;

    std::array<double, 2> entityCoord{0, 0};
    int turnToPlayerTimer = 0;
    int blinkRecoveryTimer = 0;
    int blinkTimer = -1;
    bool pushing = false;
    bool isPushable = false;
    bool jumping = false;
    bool pellet = false;
    std::shared_ptr<platform::Bitmap> exitGlow;
    std::shared_ptr<platform::Bitmap> shadow;
    std::shared_ptr<velm::BitmapAnimation> sprite;
    std::shared_ptr<platform::Sprite> spriteGroup;
    int color = 0;
    double ascendProgress = -1.0;
    int frame = 0;
    bool makeStepSound = true;
    int moveSpeed = MOVE_SPEED;
    int moveProgress = 0;
    int dy = 0;
    int dx = 1;
    bool isMoving = false;
    bool hasFocus = false;
    bool isPlayer = false;
    int whichFootForward = 0;
    bool newTileLayout = false;
    int framesPerDirection = FRAMES_PER_DIRECTION;
    bool hasShadow = true;
    bool hasWalkAnim = true;
    double angle = 0.0;
    bool selectable = true;
    bool active = true;
    int y = 0;
    int x = 0;
    GameWorld* gameWorld;

  protected:
    // Steps the entity along; the end of a step when the progress passes 99.
    void advanceStep();
    void endStep();
    void showWalkingFrame(int dir);
    void idleAnimations();

  public:
    // Cuts an entity's frames ahead of its first construction, as the construction would.
    static void prepareFrames(const std::string& spriteName);

  private:
    static constexpr int FRAMES_PER_DIRECTION = 2;
    static std::vector<platform::BitmapDataPtr> cutFrames(const std::string& spriteName,
                                                          int framesPerDirection,
                                                          bool& characterLayout);
};
