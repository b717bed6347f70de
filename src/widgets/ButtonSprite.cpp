/*
 * Handles the pointer for both kinds of button. listen subscribes to mouse down and roll over and
 * out, which move the state between normal, highlight and pressed and fade the tooltip. setState
 * and setEnabled store the state and call the subclass's update to draw it. A press runs as two
 * chained Tween delayed calls keyed on the button, so Tween::stop(this) in cancelPress ends it
 * from the destructor, from finalize or when the button leaves the stage.
 */
#include "widgets/ButtonSprite.h"

#include "framework/Audio.h"
#include "platform/Event.h"
#include "platform/Tween.h"

using platform::Event;
using platform::MouseEvent;
using platform::Tween;

ButtonSprite::ButtonSprite(bool prioritySwoosh) : prioritySwoosh_(prioritySwoosh) {}

ButtonSprite::~ButtonSprite() {
    // Stops any pending delayed calls, whose lambdas hold a raw this.
    cancelPress();
}

void ButtonSprite::addTooltip(double textSize) {
    tooltip = std::make_shared<ButtonTooltip>("", textSize);
    tooltip->setAlpha(0);
    addChild(tooltip);
}

void ButtonSprite::listen() {
    // The listener ids are kept for finalize to detach; the removed-from-stage listener is never
    // removed.
    downListener_ = addEventListener(MouseEvent::MOUSE_DOWN, [this](Event&) { mouseDown(); });
    // Roll events: moving between the button's own pictures is no leaving and re-entering.
    overListener_ = addEventListener(MouseEvent::ROLL_OVER, [this](Event&) { mouseOver(); });
    outListener_ = addEventListener(MouseEvent::ROLL_OUT, [this](Event&) { mouseOut(); });
    addEventListener(Event::REMOVED_FROM_STAGE, [this](Event&) { leftStage(); });
}

void ButtonSprite::mouseDown() {
    if (!enabled) return;
    velm::Audio::getInstance().playSound("click.mp3", true, 1.0);
    // With nodelay, the action runs at once and the pressed look is never shown.
    if (nodelay) {
        runPressAction();
        return;
    }
    setState(STATE_PRESSED);
    // The delayed calls check this weak reference before touching the button.
    std::weak_ptr<platform::DisplayObject> weak = weak_from_this();
    // The pressed look lasts PRESS_SECONDS, then highlight or normal is shown, and onpress runs
    // ACTION_DELAY_SECONDS after that.
    Tween::delayedCall(this, PRESS_SECONDS, [this, weak] {
        if (weak.expired()) return;
        setState(isMouseOver ? STATE_HIGHLIGHT : STATE_NORMAL);
        Tween::delayedCall(this, ACTION_DELAY_SECONDS, [this, weak] {
            // The locked reference keeps the button alive for the duration of the action.
            if (auto hold = weak.lock()) runPressAction();
        });
    });
}

void ButtonSprite::runPressAction() {
    // A copy: the action may replace `onpress` or drop the last other reference to the button.
    const std::function<void()> action = onpress;
    if (action) action();
}

void ButtonSprite::mouseOver() {
    // A pressed or disabled button neither highlights nor shows its tooltip.
    if (state == STATE_PRESSED || !enabled) return;
    Tween::to(tooltip, TOOLTIP_FADE_SECONDS, {platform::alphaTo(tooltip, 1.0)});
    // The tooltip fade restarts on every roll-over, but the sound and the highlight happen only
    // once per entry.
    if (isMouseOver) return;
    velm::Audio::getInstance().playSound("swoosh.mp3", prioritySwoosh_);
    isMouseOver = true;
    setState(STATE_HIGHLIGHT);
}

void ButtonSprite::mouseOut() {
    isMouseOver = false;
    // Rolling out during a press shows the normal look at once; the pending delayed calls still
    // run, and onpress still runs.
    setState(STATE_NORMAL);
    Tween::to(tooltip, TOOLTIP_FADE_SECONDS, {platform::alphaTo(tooltip, 0.0)});
    update();
}

int ButtonSprite::setState(int newState) {
    state = newState;
    update();
    return state;
}

bool ButtonSprite::setEnabled(bool on) {
    enabled = on;
    if (!on)
        state = STATE_DISABLED;
    else if (state == STATE_DISABLED)
        state = STATE_NORMAL;
    update();
    return enabled;
}

void ButtonSprite::show() {
    setEnabled(true);
    setAlpha(1);
}

void ButtonSprite::hide() {
    setEnabled(false);
    setAlpha(0);
}

void ButtonSprite::setTooltipOffset(double x, double y) {
    tooltip->setX(x);
    tooltip->setY(y);
}

void ButtonSprite::moveTooltipOffset(double dx, double dy) {
    tooltip->setX(tooltip->x() + dx);
    tooltip->setY(tooltip->y() + dy);
}

void ButtonSprite::setTooltipText(const std::string& text) {
    tooltip->setText(text);
}

void ButtonSprite::finalize() {
    removeEventListener(MouseEvent::MOUSE_DOWN, downListener_);
    removeEventListener(MouseEvent::ROLL_OVER, overListener_);
    removeEventListener(MouseEvent::ROLL_OUT, outListener_);
    cancelPress();
}

void ButtonSprite::cancelPress() {
    Tween::stop(this);
}

void ButtonSprite::leftStage() {
    // Off the stage the pointer cannot be over the button, and a press in flight is dropped.
    cancelPress();
    isMouseOver = false;
    // The running fade is stopped first, so it cannot raise the alpha again after it is zeroed.
    Tween::stop(tooltip.get());
    if (tooltip) tooltip->setAlpha(0);
    // A disabled button keeps its disabled look.
    if (state != STATE_DISABLED) setState(STATE_NORMAL);
}
