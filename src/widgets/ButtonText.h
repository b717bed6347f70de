#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Bitmap.h"
#include "platform/TextField.h"
#include "widgets/ButtonSprite.h"

// A labelled button: the label on an optional background picture that stretches with it, its
// colour telling the state. Pressing moves the whole button by `pressDisplace`.
class ButtonText : public ButtonSprite {
  public:
    static constexpr uint32_t DISABLED_COLOR = 0x888888;
    // Labels longer than this many characters get the big background picture.
    static constexpr int SMALL_LABEL_LENGTH = 8;
    static constexpr double MIN_TEXT_WIDTH = 155;

    ButtonText(const std::string& text, double x, double y, bool useBackground = true,
               uint32_t textColor = 0xDDDDDD, uint32_t highlight = 0xFFFFFF, double textSize = 26);

    // Places the button and colours the label for the state.
    void update() override;
    virtual void setPos(double x, double y);
    // The small background picture is shown.
    virtual bool isSmall() const;

    // The label; recoloured for each state.
    std::shared_ptr<platform::TextField> tf;
    // The small and the big background picture; at most one is a child.
    std::array<std::shared_ptr<platform::Bitmap>, 2> button;
    uint32_t highlightColor;
    uint32_t color;
    std::array<double, 2> normalPos{0, 0};
};
