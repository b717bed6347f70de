#pragma once

#include <functional>
#include <memory>

#include "platform/DisplayObjectContainer.h"
#include "platform/Sprite.h"

namespace platform {

enum class StageAlign { TOP_LEFT, TOP, CENTER };
enum class StageScaleMode { NO_SCALE, SHOW_ALL };
enum class StageDisplayState { NORMAL, FULL_SCREEN };

// The top of the display list. Its root container (`root()`) is where the program adds its
// content; the canvas is 1280 x 800. The stage fans out the frame event, keys and the mouse.
class Stage : public DisplayObjectContainer {
  public:
    Stage(int canvasWidth, int canvasHeight);
    ~Stage() override;

    // The stage the runtime created (nullptr before).
    static Stage* current();

    const std::shared_ptr<Sprite>& root() const { return root_; }

    // Size of the window's drawable area in pixels.
    int stageWidth() const { return stageWidth_; }
    int stageHeight() const { return stageHeight_; }
    int canvasWidth() const { return canvasWidth_; }
    int canvasHeight() const { return canvasHeight_; }

    StageAlign align() const { return align_; }
    void setAlign(StageAlign a);
    StageScaleMode scaleMode() const { return scaleMode_; }
    void setScaleMode(StageScaleMode m);
    StageDisplayState displayState() const { return displayState_; }
    // The state the game asked for last, or the one the window system switched to since: what a
    // window manager that takes the window up later is asked for.
    StageDisplayState askedDisplayState() const { return askedDisplayState_; }
    // Asks the runtime to switch; it answers with a resize.
    void setDisplayState(StageDisplayState s);
    // Runtime side: the window system changed the display state on its own (a key of the window
    // manager); records it, as the state now asked for, without asking the runtime back.
    void displayStateChanged(StageDisplayState s) { displayState_ = askedDisplayState_ = s; }
    // Runtime side: the state the window is in after a request, which nobody may have carried
    // out; the state asked for stands.
    void displayStateShown(StageDisplayState s) { displayState_ = s; }
    // How canvas coordinates map into the window: SHOW_ALL scales the canvas to fit keeping its
    // aspect, NO_SCALE keeps it 1:1; the align places it (TOP_LEFT at the corner, TOP centred
    // across at the top, CENTER in the middle).
    Matrix canvasToWindow() const;
    Point windowToCanvas(double windowX, double windowY) const;

    // Keys go to the focus and bubble up to the stage. Only the stage or a node on it can hold
    // the focus; a node leaving the stage drops it.
    DisplayObject* focus() const { return focus_; }
    void setFocus(DisplayObject* f);

    // Runtime side: window resized (sends "resize"), one frame (sends "enterFrame" to every
    // listener everywhere, in the order they were added), keys and mouse in window pixels.
    void resize(int width, int height);
    void dispatchEnterFrame();
    void keyDown(int keyCode, int charCode);
    void keyUp(int keyCode, int charCode);
    void mouseMove(double windowX, double windowY);
    void mouseDown(double windowX, double windowY);
    void mouseUp(double windowX, double windowY);
    void mouseWheel(double windowX, double windowY, int delta);
    bool isMouseDown() const { return mouseDown_; }
    // The pointer rests on a sprite in button mode that asks for the hand cursor.
    bool handCursorWanted() const;
    Point mousePosition() const { return mouseCanvas_; }

    // Topmost node under a canvas point that takes the mouse, or nullptr (then the stage).
    DisplayObject* hitTestTop(double canvasX, double canvasY) const;

    // Called by the runtime after a display-state request.
    std::function<void(StageDisplayState)> onDisplayStateRequest;

  private:
    void updateMouseOver(DisplayObject* target, double cx, double cy);
    // Sends e to target (the stage when nullptr) and, when it bubbles, to each ancestor.
    void dispatchAlongChain(Event& e, DisplayObject* target, bool bubbles);
    void dispatchMouse(const char* type, DisplayObject* target, Point canvas, int delta = 0);
    void trackModifier(int keyCode, bool down);

    static Stage* current_;

    std::shared_ptr<Sprite> root_;
    int canvasWidth_;
    int canvasHeight_;
    int stageWidth_;
    int stageHeight_;
    StageAlign align_ = StageAlign::TOP_LEFT;
    StageScaleMode scaleMode_ = StageScaleMode::NO_SCALE;
    StageDisplayState displayState_ = StageDisplayState::NORMAL;
    StageDisplayState askedDisplayState_ = StageDisplayState::NORMAL;
    DisplayObject* focus_ = nullptr;
    bool mouseDown_ = false;
    bool shiftDown_ = false;
    bool ctrlDown_ = false;
    Point mouseCanvas_;
    // The node under the mouse and its ancestors below the stage, innermost first.
    std::vector<std::weak_ptr<DisplayObject>> overChain_;
    std::weak_ptr<DisplayObject> downTarget_;
    bool downOnStage_ = false;
};

}  // namespace platform
