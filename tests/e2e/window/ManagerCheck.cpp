// A stand-in window manager that names itself one as the desktop's convention has it, and marks
// the window given as one it manages (WM_STATE), and does nothing more: the root's
// _NET_SUPPORTING_WM_CHECK names a window of its own, which names itself, while it frames, places
// and redirects nothing. It touches the ready file once named, and runs until it is ended, when
// its own window goes and nothing about the window given changes.
//
// usage: wf_manager_check READY-FILE WINDOW-ID   (the display from DISPLAY)

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "OpenDisplay.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const unsigned long managed = argc == 3 ? std::strtoul(argv[2], &end, 0) : 0;
    if (managed == 0 || !end || *end != '\0') {
        std::fprintf(stderr, "usage: wf_manager_check READY-FILE WINDOW-ID\n");
        return 2;
    }
    Display* display = openDisplay("wf_manager_check");
    if (!display) return 1;
    const Window root = DefaultRootWindow(display);
    const Window own = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto* named = reinterpret_cast<const unsigned char*>(&own);
    XChangeProperty(display, own, check, XA_WINDOW, 32, PropModeReplace, named, 1);
    XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace, named, 1);
    // The state and the icon window, as a manager gives it.
    const long state[] = {NormalState, None};
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    XChangeProperty(display, managed, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(state), 2);
    XSync(display, False);
    std::ofstream(argv[1]) << "ready\n";
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
