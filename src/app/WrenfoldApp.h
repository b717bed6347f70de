#pragma once

#include <memory>

#include "framework/App.h"

// The game's application object: names the game for the framework and starts it in the window.
class WrenfoldApp : public velm::App {
  public:
    WrenfoldApp();

    static std::shared_ptr<WrenfoldApp> getInstance();
    // The game's start, once the window and its stage exist: the application object goes on the
    // root container and, above it, the black frame around the canvas.
    static void main();
};
