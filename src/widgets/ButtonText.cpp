/*
 * Builds a text button. The label field is sized to its text plus a 10-pixel margin, at least
 * MIN_TEXT_WIDTH wide, and can sit on a small or big background picture chosen by label length.
 * update moves the whole button from normalPos by pressDisplace while pressed and colours the
 * label for the state. Because update repositions from normalPos, a move must go through setPos; a
 * plain setX or setY would be undone.
 */
#include "widgets/ButtonText.h"

#include <algorithm>

#include "app/WrenfoldApp.h"
#include "framework/Velm.h"

namespace {

std::shared_ptr<platform::Bitmap> background(const std::string& name) {
    return std::make_shared<platform::Bitmap>(velm::Velm::getImage(name),
                                              platform::PixelSnapping::AUTO, true);
}

}  // namespace

ButtonText::ButtonText(const std::string& text, double x, double y, bool useBackground,
                       uint32_t textColor, uint32_t highlight, double textSize)
    : ButtonSprite(true),
      tf(std::make_shared<platform::TextField>()),
      button{background("button-text-small.png"), background("button-text-big.png")},
      highlightColor(highlight),
      color(textColor) {
    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = textSize;
    format.color = color;
    tf->setDefaultTextFormat(format);
    tf->setSelectable(false);
    tf->setText(text);
    // Example: a label 60 pixels wide gets a 155-pixel box, and one 200 pixels wide gets a
    // 210-pixel box.
    tf->setBoxWidth(std::max(tf->textWidth() + 10, MIN_TEXT_WIDTH));
    tf->setBoxHeight(tf->textHeight() + 10);
    addChild(tf);

    if (useBackground) {
        // Example: "Continue" has 8 characters and keeps the small picture, while "Load game" has
        // 9 and takes the big one.
        const bool big = velm::Velm::textLength(text) > SMALL_LABEL_LENGTH;
        const auto& chosen = button[big ? 1 : 0];
        removeChild(button[big ? 0 : 1].get());
        // Below the label; stretched for long labels, never shrunk.
        addChildAt(chosen, 0);
        chosen->setX(-10);
        chosen->setY(-5);
        // Example: a 210-pixel label box on a 180-pixel picture stretches the picture to 230.
        chosen->setWidth(std::max(tf->boxWidth() + 20, chosen->width()));
        // The label stands in the middle of the picture, however wide the picture came out.
        format.align = platform::TextAlign::CENTER;
        tf->setDefaultTextFormat(format);
        // The text is set again so that it picks up the new default format with centre alignment.
        tf->setText(text);
        tf->setX(chosen->x() + (chosen->width() - tf->boxWidth()) / 2);
        tf->setY(chosen->y() + (chosen->height() - tf->boxHeight()) / 2);
    }

    // Sets normalPos, which the following setState's update reads.
    setPos(x, y);
    isMouseOver = false;
    setState(STATE_NORMAL);
    setEnabled(true);
    addTooltip(26);
    // The tooltip sits 10 pixels right of the label box, centred vertically for one line of
    // 26-point text.
    setTooltipOffset(tf->boxWidth() + 10, (tf->boxHeight() - 26) * 0.5);
    listen();
}

void ButtonText::setPos(double x, double y) {
    normalPos = {x, y};
    setX(x);
    setY(y);
}

bool ButtonText::isSmall() const {
    // Without a background neither picture is a child, so this returns false.
    return button[0]->parent() == this;
}

void ButtonText::update() {
    const bool pressed = state == STATE_PRESSED;
    setX(normalPos[0] + (pressed ? pressDisplace[0] : 0));
    setY(normalPos[1] + (pressed ? pressDisplace[1] : 0));
    uint32_t shown = color;
    if (state == STATE_DISABLED)
        shown = DISABLED_COLOR;
    else if (state == STATE_HIGHLIGHT)
        shown = highlightColor;
    tf->setTextColor(shown);
}
