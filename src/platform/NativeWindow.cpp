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

// The X event an SDL_SYSWMEVENT carries; nothing for any other event.
const XEvent* x11Event(const SDL_Event& event) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return nullptr;
    return &event.syswm.msg->msg.x11.event;
}

// An X error that reaches no request of ours: said, and the game goes on.
int sayError(Display* display, XErrorEvent* error) {
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION,
                "Runtime: the X server refused a request (%s, request code %d); the game goes on",
                text, error->request_code);
    return 0;
}

}  // namespace

void NativeWindow::outliveErrors(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (onX11(window, info)) XSetErrorHandler(sayError);
}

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

bool NativeWindow::holdResizes(SDL_Window* window, bool hold) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return false;
    Display* display = info.info.x11.display;
    const Window own = info.info.x11.window;
    const ErrorsFailRequests trap(display);
    // The events SDL takes of the window come on the same connection, and stay as they are.
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, own, &attributes)) return false;
    const long mask = hold ? attributes.your_event_mask | ResizeRedirectMask
                           : attributes.your_event_mask & ~ResizeRedirectMask;
    if (mask != attributes.your_event_mask) XSelectInput(display, own, mask);
    // Another program that holds them already has the request refused.
    if (!XGetWindowAttributes(display, own, &attributes)) return false;
    return (attributes.your_event_mask & ResizeRedirectMask) != 0;
}

void NativeWindow::watchManagerEnd(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return;
    Display* display = info.info.x11.display;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return;
    const ErrorsFailRequests trap(display);
    const auto named = property(display, DefaultRootWindow(display), check, XA_WINDOW, 1);
    if (!named || named->size() != 1) return;
    // The manager's own window goes when the manager ends, as every window of a program does.
    XSelectInput(display, named->front(), StructureNotifyMask);
    XSync(display, False);
}

std::optional<NativeWindow::Size> NativeWindow::resizeAsked(SDL_Window* window,
                                                            const SDL_Event& event) {
    const XEvent* x = x11Event(event);
    SDL_SysWMinfo info;
    if (!x || x->type != ResizeRequest || !onX11(window, info) ||
        x->xresizerequest.window != info.info.x11.window)
        return std::nullopt;
    return Size{x->xresizerequest.width, x->xresizerequest.height};
}

bool NativeWindow::managerMayHaveChanged(SDL_Window* window, const SDL_Event& event) {
    const XEvent* x = x11Event(event);
    SDL_SysWMinfo info;
    if (!x ||
        (x->type != ReparentNotify && x->type != PropertyNotify && x->type != DestroyNotify) ||
        !onX11(window, info))
        return false;
    const Window own = info.info.x11.window;
    if (x->type == ReparentNotify) return x->xreparent.window == own;
    // The only other window the game follows is the manager's own.
    if (x->type == DestroyNotify) return x->xdestroywindow.window != own;
    return x->xproperty.window == own &&
           x->xproperty.atom == XInternAtom(info.info.x11.display, "WM_STATE", True);
}

bool NativeWindow::resize(SDL_Window* window, Size size) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return false;
    Display* display = info.info.x11.display;
    const Window own = info.info.x11.window;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, own, &attributes)) return false;
    // A window manager that takes the window up while the game holds its resizes is held back
    // too: its own resize comes to the game as a request. Asked of it once more, it would find the
    // size it gave already and leave the window as it is, or give it again only to be held back
    // again; so for this one resize the window passes the manager by.
    const bool passBy = !attributes.override_redirect;
    XSetWindowAttributes redirect{};
    redirect.override_redirect = True;
    if (passBy) XChangeWindowAttributes(display, own, CWOverrideRedirect, &redirect);
    XResizeWindow(display, own, static_cast<unsigned>(size.width),
                  static_cast<unsigned>(size.height));
    redirect.override_redirect = False;
    if (passBy) XChangeWindowAttributes(display, own, CWOverrideRedirect, &redirect);
    XFlush(display);
    return true;
}
#else
void NativeWindow::outliveErrors(SDL_Window*) {}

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

bool NativeWindow::holdResizes(SDL_Window*, bool) {
    return false;
}

std::optional<NativeWindow::Size> NativeWindow::resizeAsked(SDL_Window*, const SDL_Event&) {
    return std::nullopt;
}

void NativeWindow::watchManagerEnd(SDL_Window*) {}

bool NativeWindow::managerMayHaveChanged(SDL_Window*, const SDL_Event&) {
    return false;
}

bool NativeWindow::resize(SDL_Window*, Size) {
    return false;
}
#endif

bool NativeWindow::managerRuns(unsigned long root, const CheckOf& checkOf) {
    const std::optional<unsigned long> named = checkOf(root);
    return named && checkOf(*named) == named;
}

}  // namespace platform
