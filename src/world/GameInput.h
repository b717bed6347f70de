#pragma once

#include <optional>

#include "framework/Velm.h"
#include "platform/Event.h"

class GameInputReceiver;

// Turns keys and mouse gestures on the level and level-select screens into game actions. The
// current character polls the held direction and the special-power key in its own step; commands
// (undo, switching, restarting, the dialog, the story, the editor's keys) run at once.
class GameInput {
  public:
    using Direction = velm::StepVector;

    // A release further than this from its press, on either axis, is a drag.
    static constexpr double DRAG_DISTANCE = 10;
    // Steps between two character switches by the wheel.
    static constexpr int WHEEL_SWITCH_STEPS = 15;

    static GameInput& getInstance();

    void keyReleased(int code);
    void keyPressed(int code);
    void mouseMove(const platform::MouseEvent& event);
    void dragged(int dx, int dy);
    void mouseUp(const platform::MouseEvent& event);
    void mouseDown(const platform::MouseEvent& event);
    void mouseWheel(const platform::MouseEvent& event);
    void generateDirectionTap(int dx, int dy);
    int whichMouseDown() const;
    void setMoveDirectionHandled();
    bool getSpecialPowerPressed();
    std::optional<Direction> getMoveDirection() const;
    std::optional<Direction> directionCurrentlyPressed() const;
    void reset();

    bool isMouseDown = false;
    bool ignoreMouseBeingDown = false;
    bool ignoreMouseRelease = false;
    GameInputReceiver* owner = nullptr;
    bool editMode = false;
    std::optional<std::array<double, 2>> mouseDownPos;
    bool rightMouseDown = false;
    bool leftMouseDown = false;
    bool draggedSpecialPower = false;
    bool useSpecialPowerPressed = false;
    bool directionPressHandled = true;
    bool directionReleased = true;
    std::optional<Direction> directionPressed;
    int lastUsedWheel = 0;

  private:
    GameInput() = default;
    static std::optional<Direction> directionOfKey(int code);
    void pressDirection(Direction direction);
    void playKey(int code);
    void editorKey(int code);
    void confirmKey();
    void powerKeyPressed();
    bool receiverIsLevelScreen() const;
};
