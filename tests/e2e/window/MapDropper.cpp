// A stand-in window manager: it takes the screen's redirection of map and configure requests, as
// a window manager does, and drops the first map requests it gets (all of them when no count is
// given), as a manager still starting may; later ones it carries out, and configure requests
// always. Counted in requests, not in seconds from its own start, so a slow game meets the same
// manager as a quick one. With --term it drops every map request and, on the first, holds the
// window's own process (its _NET_WM_PID) still for longer than the game waits before asking
// again, then sends it TERM and lets it go on: the game is told to quit while it waits on that
// request, with a second request due as it wakes. With --announced it carries out every map
// request and names itself the screen's window manager, as the desktop's convention has it, yet
// takes no window up: a manager that is slow to. It touches the ready file once it holds the
// screen, and prints a line per map request as it goes, "dropped WINDOW" or "mapped WINDOW",
// "sent TERM to PID", and "destroyed WINDOW" as a window goes, after every request it made.
//
// usage: wf_map_dropper READY-FILE [COUNT | --term | --announced]   (the display from DISPLAY)

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

#include "OpenDisplay.h"

namespace {

bool refused = false;

// Longer than the game gives a request before it makes it again.
constexpr std::chrono::milliseconds HOLD{1500};

// Holds the process still past its next request, then tells it to quit; false when it cannot be
// signalled.
bool holdThenTerm(pid_t pid) {
    if (kill(pid, SIGSTOP) != 0) return false;
    std::this_thread::sleep_for(HOLD);
    const bool termed = kill(pid, SIGTERM) == 0;
    kill(pid, SIGCONT);
    return termed;
}

// A window the request named may be gone by the time it is carried out; and another manager
// holding the screen already refuses the redirection.
int noteError(Display*, XErrorEvent* error) {
    if (error->error_code == BadAccess) refused = true;
    return 0;
}

// The process that made the window, as it says itself; 0 when it does not say.
long ownerOf(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        type == XA_CARDINAL && format == 32 && count == 1)
        pid = *reinterpret_cast<long*>(data);
    if (data) XFree(data);
    return pid;
}

// Names a window of its own on the root, and that window names itself: the check by which a
// program tells that a window manager runs.
void announce(Display* display, Window root) {
    Window own = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    for (const Window named : {root, own})
        XChangeProperty(display, named, check, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&own), 1);
    XSync(display, False);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: wf_map_dropper READY-FILE [COUNT | --term | --announced]\n");
        return 2;
    }
    const bool terms = argc == 3 && std::strcmp(argv[2], "--term") == 0;
    const bool announced = argc == 3 && std::strcmp(argv[2], "--announced") == 0;
    const bool dropsAll = argc == 2 || terms;
    const long dropCount = dropsAll || announced ? 0 : std::atol(argv[2]);
    Display* display = openDisplay("wf_map_dropper");
    if (!display) return 1;
    XSetErrorHandler(noteError);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureRedirectMask | SubstructureNotifyMask);
    XSync(display, False);
    if (refused) {
        std::fprintf(stderr, "wf_map_dropper: another window manager holds the screen\n");
        return 1;
    }
    if (announced) announce(display, root);
    std::ofstream(argv[1]) << "ready\n";
    long requests = 0;
    while (true) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapRequest) {
            const Window window = event.xmaprequest.window;
            const bool drop = dropsAll || requests < dropCount;
            ++requests;
            if (!drop) XMapWindow(display, window);
            std::printf("%s 0x%lx\n", drop ? "dropped" : "mapped", window);
            if (terms && requests == 1) {
                const long pid = ownerOf(display, window);
                if (pid <= 1) {
                    std::printf("the window 0x%lx names no process\n", window);
                } else if (holdThenTerm(static_cast<pid_t>(pid))) {
                    std::printf("sent TERM to %ld\n", pid);
                } else {
                    std::printf("TERM could not be sent to %ld\n", pid);
                }
            }
            std::fflush(stdout);
        } else if (event.type == DestroyNotify) {
            std::printf("destroyed 0x%lx\n", event.xdestroywindow.window);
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
