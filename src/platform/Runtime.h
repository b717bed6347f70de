#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/FullScreenFollower.h"
#include "platform/NativeWindow.h"
#include "platform/RenderLimit.h"
#include "platform/ResizeRequests.h"
#include "platform/ScreenFit.h"
#include "platform/WindowShowing.h"

namespace platform {

class Renderer;
class Stage;

struct RuntimeConfig {
    int width = 1280;
    int height = 800;
    double fps = 60;
    uint32_t background = 0;
    std::string title;
    bool resizable = true;
    // Asset id of the window's icon; empty for none.
    std::string icon;
    // No window: frames are drawn by the software renderer into an off-screen picture of the
    // canvas size. Also chosen when SDL's video driver is "dummy".
    bool headless = false;
};

// The window, its renderer, the stage and the main loop.
class Runtime {
  public:
    static Runtime& instance();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Starts SDL, opens the window (or the off-screen frame), creates the stage and calls onStart
    // once. False when it already ran (with a line on standard error) or anything fails,
    // without a display among it (the reason in failure()).
    bool create(const RuntimeConfig& config, std::function<void()> onStart);
    // Why the last create() failed, in one line; empty when it did not.
    const std::string& failure() const { return failure_; }
    bool created() const { return created_; }
    bool headless() const { return headless_; }
    // Runs frames until requestExit (its status) or the window is closed (0).
    int run();
    Stage& stage();
    Renderer& renderer();
    void setFullScreen(bool on);
    // Closes the window and stops SDL's video; the stage goes too.
    void shutdown();

    // One frame without pacing: the frame event, then drawing and presenting.
    void frame();
    // Draws the stage and presents it.
    void render();
    // Handles the queued window, key and mouse events; false when the window was closed.
    bool pumpEvents();
    // The headless frame (nullptr with a window).
    SDL_Surface* frameSurface() const { return frameSurface_; }

  private:
    Runtime() = default;
    void handleEvent(const SDL_Event& e, bool& quit);
    void syncStageSize();
    // Without a window manager SDL's idea of the window's size can differ from the real one; the
    // real one wins.
    // True when that gave up a full screen nobody carried out.
    bool keepToRealSize();
    // A window larger than the renderer can draw is brought back within its limit.
    void keepWithinLimit();
    // The window's size as the display server has it, else as SDL has it.
    NativeWindow::Size windowSize() const;
    // Asks the display server for the window's size, and keeps it within the limit at once.
    void checkWindowSize();
    // Holds the resizes other programs ask of the window while no window manager runs, and gives
    // them back to one that does.
    void holdResizes();
    // Carries out the latest resize another program asked for, within the limit.
    void resizeAsAsked();
    // A window manager's window that left full screen is brought back onto the screen.
    void windowedAgain();
    // A window manager that switches full screen on or off by its own means (a shortcut, a
    // request from another program) is followed: SDL and the stage are told of the new state.
    void followWindowManager();
    void applyIcon();
    // Shows the window, made hidden, without waiting on the window manager for long: it waits
    // moments for the window to be shown, then leaves the rest to the frame loop.
    void showWindow();
    // Asks again for a window not yet shown, tells SDL of one that now is, judges one that no
    // manager took up in time, and settles its showing once a manager has taken it up.
    void lookAtShowing();
    // A manager has taken the window up, at once or later: it is asked for the full screen the
    // game wants, and the window is fitted.
    void heldByManager();
    // The showing's wait has ended, by a manager's taking the window up or a switch of the game's
    // own, or no manager took it up in time: a window a manager frames is fitted.
    void showingJudged();
    // Whether a quit (TERM, INT, the window closed) waits to be read.
    static bool quitPending();
    // Shows the hand cursor while the stage asks for it (windowed runs only).
    void updateCursor();
    // Window points to drawable pixels (they differ on high-density screens).
    void toPixels(int wx, int wy, double& px, double& py) const;

    RuntimeConfig config_;
    std::string failure_;
    bool created_ = false;
    bool headless_ = false;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    RenderLimit limit_;
    ResizeRequests resizeRequests_;
    // A window manager may have come or gone, and the resizes are to be held or given back.
    bool holdDue_ = false;
    ScreenFit screenFit_;
    FullScreenFollower fullScreenFollower_;
    WindowShowing showing_;
    SDL_Surface* frameSurface_ = nullptr;
    SDL_Cursor* handCursor_ = nullptr;
    bool handShown_ = false;
    std::unique_ptr<Renderer> renderer_;
    std::shared_ptr<Stage> stage_;
};

}  // namespace platform
