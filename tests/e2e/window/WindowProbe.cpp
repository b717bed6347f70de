// Tells what the X server shows of a window: its size, the size of the icon it gives the desktop
// (_NET_WM_ICON), and the colour of its pixels at chosen points; or where the window lies on the
// screen. The window "root" is the whole screen, so its points are what the screen shows.
//
// usage: wf_window_probe WINDOW-ID|root [X,Y ...]   (the display from DISPLAY)
//        wf_window_probe --place WINDOW-ID
// prints "size WxH", "icon WxH" (or "icon none"), then "X,Y RRGGBB" per point ("X,Y outside"
// past the window's edge); with --place, "X,Y WxH": the window's corner on the screen and size.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "OpenDisplay.h"

namespace {

void printIcon(Display* display, Window window) {
    const Atom icon = XInternAtom(display, "_NET_WM_ICON", True);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (icon != None &&
        XGetWindowProperty(display, window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &count,
                           &after, &data) == Success &&
        data && count == 2) {
        const auto* sides = reinterpret_cast<const unsigned long*>(data);
        std::printf("icon %lux%lu\n", sides[0], sides[1]);
    } else {
        std::printf("icon none\n");
    }
    if (data) XFree(data);
}

// The window named by the argument, 0 when it names none.
Window windowNamed(Display* display, const char* name) {
    if (std::strcmp(name, "root") == 0) return DefaultRootWindow(display);
    char* end = nullptr;
    const unsigned long window = std::strtoul(name, &end, 0);
    return end && *end == '\0' ? window : 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool place = argc > 1 && std::strcmp(argv[1], "--place") == 0;
    if (argc < 2 || (place && argc != 3)) {
        std::fprintf(stderr,
                     "usage: wf_window_probe WINDOW-ID|root [X,Y ...]\n"
                     "       wf_window_probe --place WINDOW-ID\n");
        return 2;
    }
    const char* name = argv[place ? 2 : 1];
    Display* display = openDisplay("wf_window_probe");
    if (!display) return 1;
    const Window window = windowNamed(display, name);
    if (window == 0) {
        std::fprintf(stderr, "wf_window_probe: not a window id: %s\n", name);
        XCloseDisplay(display);
        return 2;
    }
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        std::fprintf(stderr, "wf_window_probe: no such window\n");
        XCloseDisplay(display);
        return 1;
    }
    if (place) {
        // A window manager's frame holds the window, so its own x and y are within the frame.
        int x = 0, y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child);
        std::printf("%d,%d %dx%d\n", x, y, attributes.width, attributes.height);
        XCloseDisplay(display);
        return 0;
    }
    std::printf("size %dx%d\n", attributes.width, attributes.height);
    printIcon(display, window);
    XImage* image = argc > 2 ? XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                                         AllPlanes, ZPixmap)
                             : nullptr;
    for (int i = 2; i < argc; ++i) {
        int x = -1, y = -1;
        if (std::sscanf(argv[i], "%d,%d", &x, &y) != 2 || x < 0 || y < 0 || x >= attributes.width ||
            y >= attributes.height || !image) {
            std::printf("%s outside\n", argv[i]);
            continue;
        }
        std::printf("%d,%d %06lx\n", x, y, XGetPixel(image, x, y) & 0xffffff);
    }
    if (image) XDestroyImage(image);
    XCloseDisplay(display);
    return 0;
}
