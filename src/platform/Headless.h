#pragma once

#include <cstdint>
#include <string>

#include "platform/Geom.h"

namespace platform {

class Renderer;
class Sprite;
class Stage;

// Drives the program without a window, for tests and tools: the runtime starts once per process
// on SDL's dummy drivers with the clock on manual; each harness starts from an empty stage.
// Mouse positions are in canvas pixels.
class Headless {
  public:
    // Starts the runtime on first use; false from ok() when it could not start.
    Headless();
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    bool ok() const;
    Stage& stage();
    Sprite& root();
    Renderer& renderer();
    // Empties the stage's root (and anything else on the stage) and restores its defaults.
    void reset();

    // Advances the clock by ms, sends the frame event and draws the frame.
    void frame(int ms = 17);
    void frames(int n, int ms = 17);
    // As frame(), without drawing: for long runs where only the last picture matters.
    void step(int ms = 17);
    // Draws the stage as it is, without advancing anything.
    void render();

    void key(int keyCode, int charCode, bool down);
    // A key with the character it types unshifted (letters in lower case).
    void press(int keyCode);
    void release(int keyCode);
    void mouseMove(double x, double y);
    void mouseDown(double x, double y);
    void mouseUp(double x, double y);
    void click(double x, double y);
    void wheel(double x, double y, int delta);

    // ARGB of a pixel of the last drawn frame, in canvas pixels; 0 outside it.
    uint32_t pixel(int x, int y) const;
    // Writes the last drawn frame as a PNG; false with a line on standard error on failure.
    bool savePng(const std::string& path) const;

    // The character a key types without Shift, as the window's key mapping gives it.
    static int plainCharCode(int keyCode);

  private:
    Point toWindow(double x, double y);
};

}  // namespace platform
