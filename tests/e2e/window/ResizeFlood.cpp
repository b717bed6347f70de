// Resizes a window from outside again and again, as another program may: the sizes given in turn,
// a count of times, a pause between them, each resize waited on by the X server. After each it
// reads the window's size back, and at the end prints the largest it met, "largest WxH", and the
// size it was left at, "last WxH". A window that goes meanwhile ends the flood.
//
// usage: wf_resize_flood WINDOW-ID COUNT PAUSE-MS WxH [WxH ...]   (the display from DISPLAY)

#include <X11/Xlib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "OpenDisplay.h"

namespace {

bool windowGone = false;

// The window goes when its program ends, which is for the caller to report, not a reason to stop
// at the first error in Xlib's way.
int noteError(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow) windowGone = true;
    return 0;
}

struct Size {
    int width = 0;
    int height = 0;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: wf_resize_flood WINDOW-ID COUNT PAUSE-MS WxH [WxH ...]\n");
        return 2;
    }
    char* end = nullptr;
    const unsigned long window = std::strtoul(argv[1], &end, 0);
    const long count = std::atol(argv[2]);
    const long pauseMs = std::atol(argv[3]);
    std::vector<Size> sizes;
    for (int i = 4; i < argc; ++i) {
        Size size;
        if (std::sscanf(argv[i], "%dx%d", &size.width, &size.height) != 2 || size.width <= 0 ||
            size.height <= 0) {
            std::fprintf(stderr, "wf_resize_flood: not a size: %s\n", argv[i]);
            return 2;
        }
        sizes.push_back(size);
    }
    if (!end || *end != '\0' || window == 0 || count <= 0 || pauseMs < 0) {
        std::fprintf(stderr, "wf_resize_flood: bad window, count or pause\n");
        return 2;
    }
    Display* display = openDisplay("wf_resize_flood");
    if (!display) return 1;
    XSetErrorHandler(noteError);
    Size largest, last;
    const timespec pause{pauseMs / 1000, (pauseMs % 1000) * 1000000};
    long done = 0;
    for (; done < count && !windowGone; ++done) {
        const Size& size = sizes[static_cast<size_t>(done) % sizes.size()];
        XResizeWindow(display, window, static_cast<unsigned>(size.width),
                      static_cast<unsigned>(size.height));
        XSync(display, False);
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(display, window, &attributes)) break;
        last = {attributes.width, attributes.height};
        largest = {std::max(largest.width, last.width), std::max(largest.height, last.height)};
        nanosleep(&pause, nullptr);
    }
    XCloseDisplay(display);
    std::printf("resized %ld times\nlargest %dx%d\nlast %dx%d\n", done, largest.width,
                largest.height, last.width, last.height);
    if (done < count) {
        std::fprintf(stderr, "wf_resize_flood: the window went after %ld resizes\n", done);
        return 1;
    }
    return 0;
}
