/*
 * Builds a tooltip that holds one white text field in the given size, cached as a bitmap. The
 * pointer is turned off for the sprite and its children. setText resizes the field every time the
 * text changes.
 */
#include "widgets/ButtonTooltip.h"

#include "app/WrenfoldApp.h"

ButtonTooltip::ButtonTooltip(const std::string& text, double textSize)
    : tf(std::make_shared<platform::TextField>()) {
    platform::TextFormat format;
    format.font = WrenfoldApp::komikaFont;
    format.size = textSize;
    format.color = 0xFFFFFF;
    tf->setDefaultTextFormat(format);
    tf->setSelectable(false);
    tf->setCacheAsBitmap(true);
    addChild(tf);
    setMouseEnabled(false);
    setMouseChildren(false);
    setText(text);
}

void ButtonTooltip::setText(const std::string& text) {
    tf->setText(text);
    tf->setBoxWidth(tf->textWidth() + 10);
    tf->setBoxHeight(tf->textHeight() + 10);
}
