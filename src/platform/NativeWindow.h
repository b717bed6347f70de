#pragma once

#include <SDL.h>

#include <functional>
#include <optional>

namespace platform {

// What the display server itself says of a window, where SDL's own idea can be wrong: with no
// window manager nobody carries out a switch to full screen, yet SDL takes it as made and keeps
// the screen's size as the window's, even after leaving full screen.
class NativeWindow {
  public:
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };

    // SDL follows the window with requests about windows of other programs, such as the frame a
    // window manager put it in, which may be gone by the time the request arrives; on an X
    // display such an error is said in the log instead of ending the game.
    static void outliveErrors(SDL_Window* window);
    // The window's size on an X display; nothing where that cannot be asked.
    static std::optional<Size> size(SDL_Window* window);
    // False only when the window is on an X display that runs no window manager.
    static bool managed(SDL_Window* window);
    // Whether the window manager holds the window in full screen (_NET_WM_STATE); nothing where
    // that cannot be asked, or while the window is not shown (minimized, hidden, on another
    // desktop), when its state says nothing of full screen. SDL does not follow a switch the
    // window manager makes on its own.
    static std::optional<bool> fullScreen(SDL_Window* window);
    // Asks the display server to show the window, raised, without waiting for it; false where
    // that cannot be asked.
    static bool askToShow(SDL_Window* window);
    // Whether the display server shows the window: mapped, within mapped parents; nothing where
    // that cannot be asked.
    static std::optional<bool> viewable(SDL_Window* window);
    // Whether a window manager has taken the window up (it marks the windows it manages with
    // WM_STATE); true where that cannot be asked.
    static bool takenUp(SDL_Window* window);
    // Asks the window manager to put the window in full screen or take it out, without waiting;
    // false where that cannot be asked.
    static bool askFullScreen(SDL_Window* window, bool on);

    // Takes the resizes other programs ask of the window, or gives them back: while taken, each
    // comes to the game as an event (resizeAsked) instead of being made. True when the game holds
    // them now; only one program may, and where nobody can, false.
    static bool holdResizes(SDL_Window* window, bool hold);
    // The size another program asked the window to take, when the event (SDL_SYSWMEVENT) tells
    // of such a request.
    static std::optional<Size> resizeAsked(SDL_Window* window, const SDL_Event& event);
    // Has the end of the window manager that runs now reach the game as an event (see below).
    static void watchManagerEnd(SDL_Window* window);
    // Whether the event (SDL_SYSWMEVENT) tells that a window manager may have taken the window up
    // or let it go: the window was put into another window or given a manager's state, or the
    // manager watched ended.
    static bool managerMayHaveChanged(SDL_Window* window, const SDL_Event& event);
    // Makes the window the size given at once, past any window manager; false where that cannot
    // be asked.
    static bool resize(SDL_Window* window, Size size);

    // The one window a window's _NET_SUPPORTING_WM_CHECK names; nothing when the window is gone
    // or its property names no single window.
    using CheckOf = std::function<std::optional<unsigned long>(unsigned long window)>;
    // Whether a window manager runs on the display whose root window is given: the root names
    // the manager's window, which names itself. A manager that has ended leaves the root's
    // property behind, naming a window that is gone or, later, one of another program.
    static bool managerRuns(unsigned long root, const CheckOf& checkOf);
};

}  // namespace platform
