/*
 * Draws an image button's state. update picks a frame of the picture from the current mode's list
 * and shifts the picture by pressDisplace while pressed. setMode and the inherited setState both
 * store their value and then redraw through update.
 */
#include "widgets/Button.h"

#include "app/WrenfoldApp.h"

namespace {
constexpr double TOOLTIP_TEXT_SIZE = 26;
constexpr double TOOLTIP_GAP = 10;
}  // namespace

Button::Button(std::shared_ptr<velm::BitmapAnimation> picture)
    : ButtonSprite(false), sprite(std::move(picture)) {
    if (sprite) {
        addChild(sprite);
        // The picture's own starting position becomes its rest position, which update offsets
        // from.
        normalPos = {sprite->x(), sprite->y()};
    }
    isMouseOver = false;
    setMode(0);
    setState(STATE_NORMAL);
    setEnabled(true);
    addTooltip(TOOLTIP_TEXT_SIZE * WrenfoldApp::komikaMultiplier);
    if (sprite) {
        // Right of the picture, centred on it for one line of text.
        setTooltipOffset(sprite->width() + TOOLTIP_GAP,
                         (sprite->height() - TOOLTIP_TEXT_SIZE) * 0.5);
    }
    // Listening starts last, after the picture and the tooltip are in place.
    listen();
}

int Button::setMode(int newMode) {
    mode = newMode;
    update();
    return mode;
}

void Button::update() {
    if (!sprite) return;
    if (mode < 0 || mode >= static_cast<int>(modes.size())) return;
    const std::vector<int>& frames = modes[static_cast<std::size_t>(mode)];
    // A frame list shorter than the state leaves the current frame, but the position below is
    // still updated.
    if (state >= 0 && state < static_cast<int>(frames.size()))
        sprite->setFrame(frames[static_cast<std::size_t>(state)]);
    const bool pressed = state == STATE_PRESSED;
    sprite->setX(normalPos[0] + (pressed ? pressDisplace[0] : 0));
    sprite->setY(normalPos[1] + (pressed ? pressDisplace[1] : 0));
}
