// Names itself a window manager as the desktop's convention has it, and does nothing more: the
// root's _NET_SUPPORTING_WM_CHECK names a window of its own, which names itself, while it frames,
// places and marks no window. It touches the ready file once named, and runs until it is ended,
// when its window goes and nothing about any other window changes.
//
// usage: wf_manager_check READY-FILE   (the display from DISPLAY)

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdio>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wf_manager_check READY-FILE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "wf_manager_check: cannot open the display\n");
        return 1;
    }
    const Window root = DefaultRootWindow(display);
    const Window own = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    const auto* named = reinterpret_cast<const unsigned char*>(&own);
    XChangeProperty(display, own, check, XA_WINDOW, 32, PropModeReplace, named, 1);
    XChangeProperty(display, root, check, XA_WINDOW, 32, PropModeReplace, named, 1);
    XSync(display, False);
    std::ofstream(argv[1]) << "ready\n";
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
    }
}
