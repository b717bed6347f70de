#pragma once

#include <memory>
#include <string>

#include "platform/Sprite.h"
#include "platform/TextField.h"

// The one-line text that fades in beside a button while the pointer is over it. It takes no
// mouse itself, so a hidden tooltip never makes the space beside its button hot.
class ButtonTooltip : public platform::Sprite {
  public:
    ButtonTooltip(const std::string& text, double textSize);

    // Sizes the field to the text plus a 10-pixel margin.
    virtual void setText(const std::string& text);

    std::shared_ptr<platform::TextField> tf;
};
