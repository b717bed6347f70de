#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Sprite.h"

namespace velm {

// Base of every screen. The application drives the current screen through these operations;
// a screen builds its contents once, in setup(), the first time it reaches the stage.
class Mode : public platform::Sprite {
  public:
    Mode();

    virtual void keyReleased(int keyCode);
    virtual void keyPressed(int keyCode);
    virtual void tick();
    virtual void deactivated();
    virtual void activated();
    virtual void setup();

  protected:
    // Runs setup() on the first arrival on the stage only.
    virtual void addedToStage();

  private:
    platform::ListenerId addedListener_ = 0;
};

}  // namespace velm
