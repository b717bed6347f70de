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

    // The one window a window's _NET_SUPPORTING_WM_CHECK names; nothing when the window is gone
    // or its property names no single window.
    using CheckOf = std::function<std::optional<unsigned long>(unsigned long window)>;
    // Whether a window manager runs on the display whose root window is given: the root names
    // the manager's window, which names itself. A manager that has ended leaves the root's
    // property behind, naming a window that is gone or, later, one of another program.
    static bool managerRuns(unsigned long root, const CheckOf& checkOf);
};

}  // namespace platform
