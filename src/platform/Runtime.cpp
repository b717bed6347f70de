#include "platform/Runtime.h"

#include <algorithm>
#include <cmath>

#include "platform/Assets.h"
#include "platform/FontCache.h"
#include "platform/KeyCodes.h"
#include "platform/NativeWindow.h"
#include "platform/PixelOps.h"
#include "platform/RenderLimit.h"
#include "platform/Renderer.h"
#include "platform/ScreenFit.h"
#include "platform/Stage.h"
#include "platform/System.h"
#include "platform/WindowFit.h"
#include "platform/WindowIcon.h"

namespace platform {

namespace {
constexpr Uint32 SUBSYSTEMS = SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER;
// Room kept above the window for a title bar a window manager may add, before it tells.
constexpr WindowFrame GUESSED_FRAME{40, 0, 0, 0};
// How long the start waits for the window to be shown, looking every few moments; a window
// manager shows it well within that, unless it is still starting.
constexpr Uint32 SHOW_WAIT_MS = 1000;
constexpr Uint32 SHOW_LOOK_MS = 5;

void warn(const char* what) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Runtime: %s: %s", what, SDL_GetError());
}

// The value of a display variable as it may be shown: printable characters only, and not too
// many of them; nothing when the variable is unset or empty.
std::string displayNamed(const char* variable) {
    constexpr size_t SHOWN_LENGTH = 40;
    const char* value = SDL_getenv(variable);
    if (!value || !*value) return "";
    std::string shown(value);
    const bool cut = shown.size() > SHOWN_LENGTH;
    shown.resize(std::min(shown.size(), SHOWN_LENGTH));
    for (char& c : shown)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7f) c = '?';
    return "the display \"" + shown + (cut ? "...\"" : "\"") + " named by " + variable;
}

// Why no window could be opened on a display: the one the environment names, or that none is.
std::string noDisplay() {
    const std::string x = displayNamed("DISPLAY");
    const std::string wayland = displayNamed("WAYLAND_DISPLAY");
    if (!x.empty() && !wayland.empty())
        return "neither " + x + " nor " + wayland + " could be opened";
    if (!x.empty()) return x + " could not be opened";
    if (!wayland.empty()) return wayland + " could not be opened";
    return "no display to open the game window on (neither DISPLAY nor WAYLAND_DISPLAY names one)";
}

// The window was made, or asked to be, larger than the renderer can draw.
void sayKept(NativeWindow::Size size, NativeWindow::Size kept) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                "Runtime: a %dx%d window is more than the renderer can draw, kept to %dx%d",
                size.width, size.height, kept.width, kept.height);
}

// Some window managers leave a window taller than the screen as it is, its bottom out of sight.
SDL_Rect windowPlace(int width, int height) {
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0)
        return fitWindow(width, height, usable, GUESSED_FRAME);
    warn("no usable display area, the window keeps the canvas size");
    return fitWindow(width, height, std::nullopt, GUESSED_FRAME);
}
}  // namespace

Runtime& Runtime::instance() {
    // Never destroyed: the program calls shutdown(), and nothing may run after other statics go.
    static Runtime* runtime = new Runtime;
    return *runtime;
}

Runtime::~Runtime() {
    shutdown();
}

bool Runtime::create(const RuntimeConfig& config, std::function<void()> onStart) {
    if (created()) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Runtime: already created");
        return false;
    }
    config_ = config;
    if (config_.width <= 0 || config_.height <= 0 || config_.width > RenderLimit::LARGEST_SIDE ||
        config_.height > RenderLimit::LARGEST_SIDE) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Runtime: bad canvas %dx%d, using 1280x800",
                    config_.width, config_.height);
        config_.width = 1280;
        config_.height = 800;
    }
    if (!(config_.fps > 0 && config_.fps <= 1000)) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Runtime: bad frame rate %g, using 60",
                    config_.fps);
        config_.fps = 60;
    }
    const char* driver = SDL_getenv("SDL_VIDEODRIVER");
    headless_ = config_.headless || (driver && SDL_strcasecmp(driver, "dummy") == 0);
    if (headless_ && !driver) SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);

    failure_.clear();
    if (SDL_InitSubSystem(SUBSYSTEMS) != 0) {
        if (!headless_) warn("SDL did not start");
        failure_ = headless_ ? std::string("SDL did not start: ") + SDL_GetError() : noDisplay();
        return false;
    }
    sdlStarted_ = true;
    // Without a display SDL falls back on a driver that shows nothing, and the game would run
    // on unseen; only a run that asks for such a driver gets one.
    const char* chosen = SDL_GetCurrentVideoDriver();
    if (!headless_ && !driver && chosen &&
        (SDL_strcasecmp(chosen, "offscreen") == 0 || SDL_strcasecmp(chosen, "dummy") == 0)) {
        failure_ = noDisplay();
        shutdown();
        return false;
    }

    if (headless_) {
        frameSurface_ = pixels::newSurface(config_.width, config_.height);
        if (frameSurface_) sdlRenderer_ = SDL_CreateSoftwareRenderer(frameSurface_);
    } else {
        // Hidden until showWindow: SDL's own show waits for the window manager without limit.
        Uint32 flags = SDL_WINDOW_HIDDEN | (config_.resizable ? SDL_WINDOW_RESIZABLE : 0);
        const SDL_Rect place = windowPlace(config_.width, config_.height);
        window_ =
            SDL_CreateWindow(config_.title.c_str(), place.x, place.y, place.w, place.h, flags);
        if (window_) {
            screenFit_.gave({place.w, place.h});
            sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
            if (!sdlRenderer_)
                sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
            // After the renderer, which may put a window of its own kind in the first one's place.
            applyIcon();
        }
    }
    if (!sdlRenderer_) {
        failure_ =
            std::string(headless_ ? "no off-screen frame: " : "no window: ") + SDL_GetError();
        shutdown();
        return false;
    }
    limit_ = RenderLimit::of(sdlRenderer_);
    // A window manager keeps the window within it; without one, the game holds the resizes other
    // programs ask for and carries them out within it.
    if (window_) {
        SDL_SetWindowMaximumSize(window_, limit_.width, limit_.height);
        NativeWindow::outliveErrors(window_);
        SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        resizeRequests_ = {};
        holdDue_ = false;
        holdResizes();
    }
    if (window_) showWindow();
    renderer_ = std::make_unique<Renderer>(sdlRenderer_, headless_ ? frameSurface_ : nullptr);
    // Only the headless frame is drawn by our own raster, which takes premultiplied pictures.
    Assets::packaged().premultiplyAhead(headless_);
    if (!stage_) stage_ = std::make_shared<Stage>(config_.width, config_.height);
    created_ = true;
    stage_->onDisplayStateRequest = [this](StageDisplayState s) {
        setFullScreen(s == StageDisplayState::FULL_SCREEN);
    };
    syncStageSize();
    if (onStart) onStart();
    return true;
}

void Runtime::applyIcon() {
    if (config_.icon.empty()) return;
    const BitmapDataPtr picture = Assets::packaged().getBitmapData(config_.icon);
    SDL_Surface* icon = picture ? WindowIcon::square(*picture) : nullptr;
    if (!icon) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Runtime: no window icon from %s",
                    config_.icon.c_str());
        return;
    }
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

bool Runtime::quitPending() {
    SDL_PumpEvents();
    return SDL_HasEvent(SDL_QUIT);
}

void Runtime::showWindow() {
    // A game told to quit (TERM, INT) asks for nothing; the frame loop reads the quit at once.
    if (quitPending()) return;
    if (!NativeWindow::askToShow(window_)) {
        // Where the display server cannot be asked, SDL shows the window as it always has.
        SDL_ShowWindow(window_);
        showingJudged();
        return;
    }
    const Uint32 start = SDL_GetTicks();
    showing_.asked(start);
    while (true) {
        lookAtShowing();
        if (!showing_.asking() || SDL_GetTicks() - start >= SHOW_WAIT_MS || quitPending()) return;
        SDL_Delay(SHOW_LOOK_MS);
    }
}

void Runtime::lookAtShowing() {
    const Uint32 now = SDL_GetTicks();
    if (!showing_.due(now)) return;
    const bool shown = showing_.asking() && (NativeWindow::viewable(window_).value_or(false) ||
                                             (SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0);
    // Asked of the display server only once there is a shown window to have been taken up.
    const bool takenUp = !showing_.asking() && NativeWindow::takenUp(window_);
    switch (showing_.look(shown, takenUp, now)) {
        case WindowShowing::Step::ASK_AGAIN:
            // Read just before the request: a game held still past the pace and told to quit
            // meanwhile asks for nothing more.
            if (!quitPending()) NativeWindow::askToShow(window_);
            break;
        case WindowShowing::Step::SHOWN:
            // Mapped already, so SDL does not wait for it.
            SDL_ShowWindow(window_);
            break;
        case WindowShowing::Step::UNHELD:
            showingJudged();
            // What no manager carries out is judged now.
            if (stage_) syncStageSize();
            break;
        case WindowShowing::Step::SETTLED:
            heldByManager();
            break;
        case WindowShowing::Step::WAIT:
            break;
    }
}

void Runtime::heldByManager() {
    // SDL asked for its state as the window was shown, maybe of nobody or of a manager that had
    // not taken the window up yet, and a full screen that nobody carried out was given up
    // meanwhile: the manager that holds the window now is asked for the state the game wants.
    const bool full = stage_ ? stage_->askedDisplayState() == StageDisplayState::FULL_SCREEN
                             : (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        warn("cannot switch full screen");
    NativeWindow::askFullScreen(window_, full);
    // Told once the requests are on their way, so that whoever reads it asks the manager after.
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "Runtime: a window manager has taken the window up");
    showingJudged();
    if (stage_) syncStageSize();
}

void Runtime::showingJudged() {
    if (!showing_.settled())
        SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION,
                    "Runtime: no window manager has taken the window up; it is shown as it stands");
    if (NativeWindow::managed(window_)) screenFit_.opened(SDL_GetTicks());
}

Stage& Runtime::stage() {
    if (!stage_) {
        // Code that runs before the window exists still gets a stage of the canvas size.
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Runtime: stage asked for before create()");
        stage_ = std::make_shared<Stage>(config_.width, config_.height);
    }
    return *stage_;
}

Renderer& Runtime::renderer() {
    return *renderer_;
}

bool Runtime::keepToRealSize() {
    // While the showing is pending, a manager may still take the window up and carry out its state.
    if (!window_ || showing_.pending() || NativeWindow::managed(window_)) return false;
    const std::optional<NativeWindow::Size> real = NativeWindow::size(window_);
    NativeWindow::Size believed;
    SDL_GetWindowSize(window_, &believed.width, &believed.height);
    if (!real || *real == believed || real->width <= 0 || real->height <= 0) return false;
    // Full screen was not carried out: the window is left as it really is, and SDL told so.
    const bool gaveUp = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    if (gaveUp) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, real->width, real->height);
    return gaveUp;
}

NativeWindow::Size Runtime::windowSize() const {
    if (const std::optional<NativeWindow::Size> real = NativeWindow::size(window_)) return *real;
    NativeWindow::Size believed;
    SDL_GetWindowSize(window_, &believed.width, &believed.height);
    return believed;
}

void Runtime::keepWithinLimit() {
    if (!window_) return;
    const NativeWindow::Size size = windowSize();
    const NativeWindow::Size fit = limit_.fit(size);
    if (fit == size) return;
    sayKept(size, fit);
    // A full screen larger than that gives way to a window the renderer can draw.
    if (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) SDL_SetWindowFullscreen(window_, 0);
    SDL_SetWindowSize(window_, fit.width, fit.height);
}

void Runtime::checkWindowSize() {
    if (window_ && !limit_.holds(windowSize())) syncStageSize();
}

void Runtime::holdResizes() {
    // A manager that ends leaves the window to the game again. Watched before it is asked for, so
    // that one ending in between is still seen.
    NativeWindow::watchManagerEnd(window_);
    // Only while no window manager runs: one keeps the window within its maximum size itself, and
    // its own resizes are not to wait on the game's frames.
    const bool hold = !NativeWindow::managed(window_);
    if (NativeWindow::holdResizes(window_, hold) != hold && hold)
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                    "Runtime: another program holds the window's resizes");
}

void Runtime::resizeAsAsked() {
    if (const std::optional<ResizeRequests::Resize> resize = resizeRequests_.take(limit_)) {
        if (!(resize->given == resize->asked)) sayKept(resize->asked, resize->given);
        NativeWindow::resize(window_, resize->given);
    }
    // Only after the resize: one asked for before the game let go may be a manager's own.
    if (holdDue_) {
        holdDue_ = false;
        holdResizes();
    }
}

void Runtime::syncStageSize() {
    // The limit first: a size SDL has not heard of yet would otherwise be taken up through SDL,
    // which cuts it to the window's maximum without a word.
    keepWithinLimit();
    // Full screen that nobody carried out is no switch of anyone's: the state asked for stands,
    // for a manager that takes the window up later.
    const bool gaveUp = keepToRealSize();
    int w = config_.width, h = config_.height;
    if (sdlRenderer_ && SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0) warn("output size");
    bool stateChanged = false;
    if (window_) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        const StageDisplayState state =
            full ? StageDisplayState::FULL_SCREEN : StageDisplayState::NORMAL;
        stateChanged = state != stage_->displayState();
        if (stateChanged && gaveUp) stage_->displayStateShown(state);
        if (stateChanged && !gaveUp) stage_->displayStateChanged(state);
        if (stateChanged && !full) windowedAgain();
    }
    if (stateChanged || w != stage_->stageWidth() || h != stage_->stageHeight())
        stage_->resize(w, h);
}

void Runtime::setFullScreen(bool on) {
    if (!stage_) return;
    if (window_ && showing_.settle(NativeWindow::takenUp(window_), SDL_GetTicks())) showingJudged();
    if (window_) {
        const bool wasFull = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
            warn("cannot switch full screen");
        keepToRealSize();
        // The stage reports the state the window is in, so a refused switch is not taken as made.
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
        if (wasFull && !full) windowedAgain();
        stage_->displayStateShown(full ? StageDisplayState::FULL_SCREEN
                                       : StageDisplayState::NORMAL);
    }
    int w = stage_->stageWidth(), h = stage_->stageHeight();
    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &w, &h);
    // The request is answered with a resize even when the size stays.
    stage_->resize(w, h);
}

void Runtime::followWindowManager() {
    const bool believed = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
    const std::optional<bool> follow =
        fullScreenFollower_.look(believed, NativeWindow::fullScreen(window_), SDL_GetTicks());
    // Without a window manager nobody carries out a switch; keepToRealSize sees to that.
    if (!follow || !NativeWindow::managed(window_)) return;
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "Runtime: the window manager switched full screen %s",
                *follow ? "on" : "off");
    // The manager has made the switch already; SDL's request only brings its own flag in line.
    if (SDL_SetWindowFullscreen(window_, *follow ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        warn("cannot follow the window manager's full screen");
    syncStageSize();
}

void Runtime::windowedAgain() {
    if (NativeWindow::managed(window_)) screenFit_.windowedAgain(SDL_GetTicks());
}

void Runtime::toPixels(int wx, int wy, double& px, double& py) const {
    px = wx;
    py = wy;
    if (!window_) return;
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(sdlRenderer_, &ow, &oh);
    if (ww > 0 && wh > 0) {
        px = wx * double(ow) / ww;
        py = wy * double(oh) / wh;
    }
}

void Runtime::handleEvent(const SDL_Event& e, bool& quit) {
    double x = 0, y = 0;
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) syncStageSize();
            break;
        case SDL_SYSWMEVENT:
            if (const std::optional<NativeWindow::Size> asked =
                    NativeWindow::resizeAsked(window_, e))
                resizeRequests_.asked(*asked);
            else if (NativeWindow::managerMayHaveChanged(window_, e))
                holdDue_ = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode k = mapSdlKey(e.key.keysym.sym, e.key.keysym.scancode, e.key.keysym.mod);
            if (k.keyCode == 0) break;
            if (e.type == SDL_KEYDOWN)
                stage_->keyDown(k.keyCode, k.charCode);
            else
                stage_->keyUp(k.keyCode, k.charCode);
            break;
        }
        case SDL_MOUSEMOTION:
            toPixels(e.motion.x, e.motion.y, x, y);
            stage_->mouseMove(x, y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) break;
            toPixels(e.button.x, e.button.y, x, y);
            if (e.type == SDL_MOUSEBUTTONDOWN)
                stage_->mouseDown(x, y);
            else
                stage_->mouseUp(x, y);
            break;
        case SDL_MOUSEWHEEL: {
            int mx = 0, my = 0;
            SDL_GetMouseState(&mx, &my);
            toPixels(mx, my, x, y);
            int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (delta != 0) stage_->mouseWheel(x, y, delta);
            break;
        }
        default:
            break;
    }
}

bool Runtime::pumpEvents() {
    if (!created_) return false;
    bool quit = false;
    SDL_Event e;
    while (SDL_PollEvent(&e))
        handleEvent(e, quit);
    // A game that is ending asks nothing more of the window manager.
    if (quit) return false;
    if (window_) {
        resizeAsAsked();
        lookAtShowing();
        // A manager is followed once it has taken the window up, which counts as a switch of
        // ours: until then it has switched nothing.
        if (showing_.settled()) followWindowManager();
        screenFit_.check(window_, config_.width, config_.height, SDL_GetTicks());
    }
    updateCursor();
    return true;
}

void Runtime::render() {
    if (!renderer_ || !stage_) return;
    // A GL takes the window's size from the display server when it first draws in a frame, and a
    // resize can get there before its event reaches us. None can while the game holds the
    // window's resizes; where it does not (a window manager runs), the server is asked before the
    // frame, whose clear the renderer draws at once, and again before it is shown, as a software
    // renderer's frame reaches the window through a GL of SDL's own.
    checkWindowSize();
    renderer_->renderStage(*stage_, config_.background);
    if (window_) {
        checkWindowSize();
        SDL_RenderPresent(sdlRenderer_);
    } else {
        SDL_RenderFlush(sdlRenderer_);
    }
}

void Runtime::frame() {
    if (!stage_) return;
    stage_->dispatchEnterFrame();
    render();
}

int Runtime::run() {
    if (!created()) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Runtime: run() before create()");
        return 1;
    }
    const double ticksPerFrame = double(SDL_GetPerformanceFrequency()) / config_.fps;
    double next = double(SDL_GetPerformanceCounter());
    while (true) {
        if (!pumpEvents()) return exitRequested() ? exitStatus() : 0;
        if (exitRequested()) return exitStatus();
        frame();
        if (exitRequested()) return exitStatus();
        next += ticksPerFrame;
        const double now = double(SDL_GetPerformanceCounter());
        if (now < next) {
            SDL_Delay(Uint32((next - now) * 1000 / double(SDL_GetPerformanceFrequency())));
        } else if (now - next > 5 * ticksPerFrame) {
            // Far behind (a stall, a debugger): start afresh instead of racing to catch up.
            next = now;
        }
    }
}

void Runtime::updateCursor() {
    if (!window_ || !stage_) return;
    const bool hand = stage_->handCursorWanted();
    if (hand == handShown_) return;
    if (hand && !handCursor_) handCursor_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
    SDL_SetCursor(hand && handCursor_ ? handCursor_ : SDL_GetDefaultCursor());
    handShown_ = hand;
}

void Runtime::shutdown() {
    created_ = false;
    screenFit_ = {};
    showing_ = {};
    if (handCursor_) SDL_FreeCursor(handCursor_);
    handCursor_ = nullptr;
    handShown_ = false;
    stage_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    sdlRenderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (frameSurface_) SDL_FreeSurface(frameSurface_);
    frameSurface_ = nullptr;
    FontCache::instance().clear();
    if (sdlStarted_) SDL_QuitSubSystem(SUBSYSTEMS);
    sdlStarted_ = false;
    headless_ = false;
}

}  // namespace platform
