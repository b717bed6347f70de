// A stand-in window manager: it takes the screen's redirection of map and configure requests, as
// a window manager does, and drops the map requests it gets in its first seconds (all of them
// when no seconds are given), as a manager still starting may; later ones it carries out, and
// configure requests always. It touches the ready file once it holds the screen, and prints a
// line per map request as it goes: "dropped WINDOW" or "mapped WINDOW".
//
// usage: wf_map_dropper READY-FILE [SECONDS]   (the display from DISPLAY)

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

bool refused = false;

// A window the request named may be gone by the time it is carried out; and another manager
// holding the screen already refuses the redirection.
int noteError(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) refused = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: wf_map_dropper READY-FILE [SECONDS]\n");
        return 2;
    }
    const bool dropsAll = argc == 2;
    const double dropFor = dropsAll ? 0 : std::atof(argv[2]);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "wf_map_dropper: cannot open the display\n");
        return 1;
    }
    XSetErrorHandler(noteError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (refused) {
        std::fprintf(stderr, "wf_map_dropper: another window manager holds the screen\n");
        return 1;
    }
    const auto start = std::chrono::steady_clock::now();
    std::ofstream(argv[1]) << "ready\n";
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start;
            const Window window = event.xmaprequest.window;
            const bool drop = dropsAll || since.count() < dropFor;
            if (!drop) XMapWindow(display, window);
            std::printf("%s 0x%lx\n", drop ? "dropped" : "mapped", window);
            std::fflush(stdout);
        } else if (event.type == ConfigureRequest) {
            const XConfigureRequestEvent& asked = event.xconfigurerequest;
            XWindowChanges changes{};
            changes.x = asked.x;
            changes.y = asked.y;
            changes.width = asked.width;
            changes.height = asked.height;
            changes.border_width = asked.border_width;
            changes.sibling = asked.above;
            changes.stack_mode = asked.detail;
            XConfigureWindow(display, asked.window, static_cast<unsigned>(asked.value_mask),
                             &changes);
        }
        XFlush(display);
    }
}
