#include "platform/NativeWindow.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <vector>

#ifdef WF_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#endif

namespace platform {

#ifdef WF_HAVE_X11
namespace {

bool onX11(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

// The 32-bit items of a window's property of the type given; nothing when it cannot be read, and
// none when the window has no such property.
std::optional<std::vector<unsigned long>> property(Display* display, Window window, Atom name,
                                                   Atom wanted, long most) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display, window, name, 0, most, False, wanted, &type,
                                       &format, &count, &after, &data);
    std::vector<unsigned long> items;
    if (got == Success && data && type == wanted && format == 32) {
        const auto* first = reinterpret_cast<const unsigned long*>(data);
        items.assign(first, first + count);
    }
    if (data) XFree(data);
    if (got != Success) return std::nullopt;
    return items;
}

// While it lives, an X error fails the request that met it instead of reaching the handler in
// place, whose default ends the program: a window another program named may be gone by now.
class ErrorsFailRequests {
  public:
    explicit ErrorsFailRequests(Display* display) {
        // Errors of earlier requests still reach the handler they were meant for.
        XSync(display, False);
        previous_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~ErrorsFailRequests() { XSetErrorHandler(previous_); }
    ErrorsFailRequests(const ErrorsFailRequests&) = delete;
    ErrorsFailRequests& operator=(const ErrorsFailRequests&) = delete;

  private:
    XErrorHandler previous_;
};

// The state a window manager has given the window (WM_STATE, which it sets on every window it
// manages); nothing where it gave none.
std::optional<unsigned long> managerState(Display* display, Window window) {
    const Atom wmState = XInternAtom(display, "WM_STATE", True);
    if (wmState == None) return std::nullopt;
    const auto held = property(display, window, wmState, wmState, 1);
    if (!held || held->empty()) return std::nullopt;
    return held->front();
}

// Whether the window is on the screen: mapped, and neither minimized nor hidden by the window
// manager. A window out of sight may lose its full-screen state meanwhile (SDL drops it when
// the window is hidden) and has it back once shown.
bool shown(Display* display, Window window, const std::vector<unsigned long>& states) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    if (managerState(display, window) == static_cast<unsigned long>(IconicState)) return false;
    const Atom hidden = XInternAtom(display, "_NET_WM_STATE_HIDDEN", True);
    return hidden == None || std::find(states.begin(), states.end(), hidden) == states.end();
}

}  // namespace

std::optional<NativeWindow::Size> NativeWindow::size(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return std::nullopt;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return std::nullopt;
    return Size{attributes.width, attributes.height};
}

bool NativeWindow::managed(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return true;
    Display* display = info.info.x11.display;
    // A window manager that follows the desktop's conventions names its own window here.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    const ErrorsFailRequests trap(display);
    return managerRuns(DefaultRootWindow(display),
                       [&](unsigned long named) -> std::optional<unsigned long> {
                           const auto items = property(display, named, check, XA_WINDOW, 1);
                           if (!items || items->size() != 1) return std::nullopt;
                           return items->front();
                       });
}

std::optional<bool> NativeWindow::fullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return std::nullopt;
    Display* display = info.info.x11.display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", True);
    const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (state == None || full == None) return std::nullopt;
    // A window never put in any state has no such property: it is not in full screen.
    const auto states = property(display, info.info.x11.window, state, XA_ATOM, 64);
    if (!states || !shown(display, info.info.x11.window, *states)) return std::nullopt;
    return std::find(states->begin(), states->end(), full) != states->end();
}

bool NativeWindow::askToShow(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return false;
    XMapRaised(info.info.x11.display, info.info.x11.window);
    XFlush(info.info.x11.display);
    return true;
}

std::optional<bool> NativeWindow::viewable(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return std::nullopt;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes))
        return std::nullopt;
    return attributes.map_state == IsViewable;
}

bool NativeWindow::takenUp(SDL_Window* window) {
    SDL_SysWMinfo info;
    return !onX11(window, info) ||
           managerState(info.info.x11.display, info.info.x11.window).has_value();
}

bool NativeWindow::askFullScreen(SDL_Window* window, bool on) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return false;
    Display* display = info.info.x11.display;
    // The desktop's convention for a state change: a message to the root, which the manager
    // takes (1 adds the state, 0 removes it).
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = info.info.x11.window;
    message.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = on ? 1 : 0;
    message.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
    XSendEvent(display, DefaultRootWindow(display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &message);
    XFlush(display);
    return true;
}
#else
std::optional<NativeWindow::Size> NativeWindow::size(SDL_Window*) {
    return std::nullopt;
}

bool NativeWindow::managed(SDL_Window*) {
    return true;
}

std::optional<bool> NativeWindow::fullScreen(SDL_Window*) {
    return std::nullopt;
}

bool NativeWindow::askToShow(SDL_Window*) {
    return false;
}

std::optional<bool> NativeWindow::viewable(SDL_Window*) {
    return std::nullopt;
}

bool NativeWindow::takenUp(SDL_Window*) {
    return true;
}

bool NativeWindow::askFullScreen(SDL_Window*, bool) {
    return false;
}
#endif

bool NativeWindow::managerRuns(unsigned long root, const CheckOf& checkOf) {
    const std::optional<unsigned long> named = checkOf(root);
    return named && checkOf(*named) == named;
}

}  // namespace platform
