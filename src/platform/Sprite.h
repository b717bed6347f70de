#pragma once

#include "platform/DisplayObjectContainer.h"
#include "platform/Graphics.h"

namespace platform {

// A container with its own vector drawing, drawn below its children.
class Sprite : public DisplayObjectContainer {
  public:
    Sprite() : graphics_(this) {}
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }

    // With button mode on, the pointer over the sprite (or anything in it) shows the hand
    // cursor, unless useHandCursor is off.
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

  private:
    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
};

// Vector drawing without children.
class Shape : public DisplayObject {
  public:
    Shape() : graphics_(this) {}
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }
    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(double lx, double ly) const override { return graphics_.hitTest(lx, ly); }

  private:
    Graphics graphics_;
};

}  // namespace platform
