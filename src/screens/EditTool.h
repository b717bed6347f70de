#pragma once

#include <memory>

#include "framework/BitmapAnimation.h"
#include "platform/BitmapData.h"
#include "widgets/Button.h"

class Square;

// One icon of the puzzle editor's palette. Pressing it selects it; the editor then applies the
// selected tool to the square under its cursor. Each kind of tool places its own thing.
class EditTool : public Button {
  public:
    // Height of every palette icon.
    static constexpr double SIZE = 54;

    // Without an icon the tool is an empty place in the palette.
    explicit EditTool(std::shared_ptr<velm::BitmapAnimation> icon);

    virtual void place(Square& square);
    // A white frame around the icon, or none.
    virtual void setSelected(bool selected);
    // Fits the icon to SIZE pixels high.
    virtual void setScale();
    // The icon's width once scaled; 0 without an icon.
    double iconWidth() const;

    // Index in the palette; -1 until the palette numbers it.
    int toolNumber = -1;

  protected:
    // A one-frame icon over a picture.
    static std::shared_ptr<velm::BitmapAnimation> icon(platform::BitmapDataPtr picture);
};
