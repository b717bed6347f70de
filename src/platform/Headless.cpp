/*
 * Test harness over the shared Runtime. The constructor creates the runtime on SDL's dummy drivers
 * if none exists yet, puts the clock on manual and resets the stage. The destructor resets it
 * again, so the next harness starts clean. Input calls take canvas coordinates and convert them
 * through the stage's canvas-to-window matrix before reaching its handlers. frame runs a full
 * runtime frame, while step only sends the enter-frame event. pixel and savePng read the runtime's
 * frame surface.
 */
#include "platform/Headless.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/Clock.h"
#include "platform/KeyCodes.h"
#include "platform/PixelOps.h"
#include "platform/Runtime.h"
#include "platform/Stage.h"

namespace platform {

Headless::Headless() {
    Runtime& rt = Runtime::instance();
    if (!rt.created()) {
        // These are set before create(), since SDL chooses its drivers when it starts; a runtime
        // created earlier keeps its own drivers.
        SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        RuntimeConfig config;
        config.headless = true;
        config.title = "headless";
        rt.create(config, {});
    }
    // Set even when the runtime already existed, so that time in the harness moves through frame()
    // and step().
    Clock::setManual(true);
    if (ok()) reset();
}

Headless::~Headless() {
    if (ok()) reset();
}

bool Headless::ok() const {
    return Runtime::instance().created();
}

Stage& Headless::stage() {
    return Runtime::instance().stage();
}

Sprite& Headless::root() {
    return *stage().root();
}

Renderer& Headless::renderer() {
    return Runtime::instance().renderer();
}

void Headless::reset() {
    Stage& s = stage();
    s.root()->removeChildren();
    // Anything added beside the root goes as well; the root stays first.
    while (s.numChildren() > 1)
        s.removeChildAt(s.numChildren() - 1);
    if (s.stageWidth() != s.canvasWidth() || s.stageHeight() != s.canvasHeight())
        s.resize(s.canvasWidth(), s.canvasHeight());
    s.setAlign(StageAlign::TOP_LEFT);
    s.setScaleMode(StageScaleMode::NO_SCALE);
    s.setFocus(nullptr);
    s.root()->graphics().clear();
    s.root()->setMatrix(Matrix{});
    s.root()->setAlpha(1);
    s.root()->setVisible(true);
    // Drawn at once, so pixel() and savePng() show the emptied stage rather than the last picture
    // from before the reset.
    render();
}

void Headless::frame(int ms) {
    Clock::advance(ms);
    Runtime::instance().frame();
}

void Headless::frames(int n, int ms) {
    for (int i = 0; i < n; ++i)
        frame(ms);
}

void Headless::step(int ms) {
    Clock::advance(ms);
    stage().dispatchEnterFrame();
}

void Headless::render() {
    Runtime::instance().render();
}

void Headless::key(int keyCode, int charCode, bool down) {
    if (down)
        stage().keyDown(keyCode, charCode);
    else
        stage().keyUp(keyCode, charCode);
}

int Headless::plainCharCode(int keyCode) {
    using namespace keys;
    if (keyCode >= KEY_A && keyCode <= KEY_Z) return keyCode - KEY_A + 'a';
    if (keyCode >= KEY_0 && keyCode <= KEY_9) return keyCode - KEY_0 + '0';
    if (keyCode >= KEY_NUMPAD_0 && keyCode <= KEY_NUMPAD_9) return keyCode - KEY_NUMPAD_0 + '0';
    switch (keyCode) {
        case KEY_BACKSPACE:
        case KEY_ENTER:
        case KEY_ESCAPE:
        case KEY_SPACE:
            // These keys' codes equal the characters mapSdlKey gives them: 8, 13, 27 and 32.
            return keyCode;
        case KEY_OPEN_BRACKET:
            return '[';
        case KEY_CLOSE_BRACKET:
            return ']';
        default:
            // Other keys, including the punctuation mapSdlKey gives characters to, report no
            // character here.
            return 0;
    }
}

void Headless::press(int keyCode) {
    key(keyCode, plainCharCode(keyCode), true);
}
void Headless::release(int keyCode) {
    key(keyCode, plainCharCode(keyCode), false);
}

Point Headless::toWindow(double x, double y) {
    return stage().canvasToWindow().apply(x, y);
}

void Headless::mouseMove(double x, double y) {
    Point p = toWindow(x, y);
    stage().mouseMove(p.x, p.y);
}

void Headless::mouseDown(double x, double y) {
    Point p = toWindow(x, y);
    stage().mouseDown(p.x, p.y);
}

void Headless::mouseUp(double x, double y) {
    Point p = toWindow(x, y);
    stage().mouseUp(p.x, p.y);
}

void Headless::click(double x, double y) {
    mouseDown(x, y);
    mouseUp(x, y);
}

void Headless::wheel(double x, double y, int delta) {
    Point p = toWindow(x, y);
    stage().mouseWheel(p.x, p.y, delta);
}

uint32_t Headless::pixel(int x, int y) const {
    SDL_Surface* s = Runtime::instance().frameSurface();
    if (!s) return 0;
    Point p = Runtime::instance().stage().canvasToWindow().apply(x, y);
    // A window point outside the frame surface reads as 0.
    int px = int(p.x), py = int(p.y);
    if (px < 0 || py < 0 || px >= s->w || py >= s->h) return 0;
    return pixels::row(s, py)[px];
}

bool Headless::savePng(const std::string& path) const {
    SDL_Surface* s = Runtime::instance().frameSurface();
    if (!s) return false;
    // IMG_SavePNG returns 0 on success; on failure the reason is logged through SDL_LogWarn.
    if (IMG_SavePNG(s, path.c_str()) != 0) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Headless: cannot save '%s': %s", path.c_str(),
                    IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
