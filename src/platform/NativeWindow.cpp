#include "platform/NativeWindow.h"

#include <SDL_syswm.h>

#include <algorithm>

#ifdef WF_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace platform {

#ifdef WF_HAVE_X11
namespace {

bool onX11(SDL_Window* window, SDL_SysWMinfo& info) {
    SDL_VERSION(&info.version);
    return window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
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
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const int got = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                       XA_WINDOW, &type, &format, &count, &after, &data);
    if (data) XFree(data);
    return got == Success && type == XA_WINDOW && count == 1;
}

std::optional<bool> NativeWindow::fullScreen(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!onX11(window, info)) return std::nullopt;
    Display* display = info.info.x11.display;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", True);
    const Atom full = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", True);
    if (state == None || full == None) return std::nullopt;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A window never put in any state has no such property: it is not in full screen.
    const int got = XGetWindowProperty(display, info.info.x11.window, state, 0, 64, False, XA_ATOM,
                                       &type, &format, &count, &after, &data);
    bool found = false;
    if (got == Success && data && type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        found = std::find(atoms, atoms + count, full) != atoms + count;
    }
    if (data) XFree(data);
    if (got != Success) return std::nullopt;
    return found;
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
#endif

}  // namespace platform
