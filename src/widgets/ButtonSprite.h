#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/EventDispatcher.h"
#include "platform/Sprite.h"
#include "widgets/ButtonTooltip.h"

// What the image and text buttons share: four states, highlighting under the pointer with a
// sound, a press that plays a click, shows the pressed look for a moment and then calls
// `onpress`, and a tooltip that fades in while the pointer is over the button. A subclass draws
// the states in `update`.
//
// A press's timers belong to the button: they end, without calling `onpress`, when the button
// is finalized, leaves the stage (its screen has gone) or is freed.
class ButtonSprite : public platform::Sprite {
  public:
    static constexpr int STATE_NORMAL = 0;
    static constexpr int STATE_HIGHLIGHT = 1;
    static constexpr int STATE_PRESSED = 2;
    static constexpr int STATE_DISABLED = 3;

    // Seconds the pressed look stays, then until `onpress` runs, and of a tooltip's fade.
    static constexpr double PRESS_SECONDS = 0.26;
    static constexpr double ACTION_DELAY_SECONDS = 0.1;
    static constexpr double TOOLTIP_FADE_SECONDS = 0.3;

    ~ButtonSprite() override;

    virtual void mouseDown();
    virtual void mouseOver();
    virtual void mouseOut();
    virtual int setState(int newState);
    // False shows the disabled look; true turns only the disabled look back to normal.
    virtual bool setEnabled(bool on);
    virtual void show();
    virtual void hide();
    // Draws the current state.
    virtual void update() = 0;
    virtual void moveTooltipOffset(double dx, double dy);
    virtual void setTooltipOffset(double x, double y);
    virtual void setTooltipText(const std::string& text);
    // Detaches the pointer and cancels a running press; the button does nothing after that.
    virtual void finalize();

    std::shared_ptr<ButtonTooltip> tooltip;
    bool enabled = true;
    bool isMouseOver = false;
    int state = STATE_NORMAL;
    bool nodelay = false;
    std::function<void()> onpress = [] {};
    std::array<int, 2> pressDisplace{0, 6};

  protected:
    // The text button's hover sound is a priority sound, the image button's is not.
    explicit ButtonSprite(bool prioritySwoosh);
    // Adds the tooltip above what the subclass has added so far.
    void addTooltip(double textSize);
    // Starts listening to the pointer; the subclass calls it last in its constructor.
    void listen();

  private:
    void cancelPress();
    void leftStage();
    void runPressAction();

    bool prioritySwoosh_;
    platform::ListenerId downListener_ = 0;
    platform::ListenerId overListener_ = 0;
    platform::ListenerId outListener_ = 0;
};
