// Waits until the game has drawn its window the number of times given, counted from the helper's
// start, up to the seconds given. The game runs its steps by the clock, at most ten a frame, so a
// count of frames bounds the steps it has run whatever the machine's load: a script that waits so
// for each move knows the move is over without guessing how long a frame takes.
//
// usage: wf_frame_wait WINDOW-ID FRAMES SECONDS   (the display from DISPLAY)
// Exits 0 once the frames are drawn, 1 when the time runs out or the window goes first.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "OpenDisplay.h"

namespace {
bool windowGone = false;

int noteError(Display*, XErrorEvent* error) {
    if (error->error_code == BadDrawable || error->error_code == BadWindow) windowGone = true;
    return 0;
}

long positive(const char* text) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 0);
    return end && *end == '\0' && value > 0 ? value : 0;
}
}  // namespace

int main(int argc, char** argv) {
    const long window = argc == 4 ? positive(argv[1]) : 0;
    const long frames = argc == 4 ? positive(argv[2]) : 0;
    const long seconds = argc == 4 ? positive(argv[3]) : 0;
    if (window == 0 || frames == 0 || seconds == 0) {
        std::fprintf(stderr, "usage: wf_frame_wait WINDOW-ID FRAMES SECONDS\n");
        return 2;
    }
    Display* display = openDisplay("wf_frame_wait");
    if (!display) return 1;
    int damageEvent = 0;
    int damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "wf_frame_wait: the X server has no DAMAGE extension\n");
        return 1;
    }
    XSetErrorHandler(noteError);
    XSelectInput(display, window, StructureNotifyMask);
    // Reported once the window goes from undrawn to drawn; taking the damage back after each
    // report makes the next frame report again. Frames drawn before a report is taken count as
    // one, so a slow helper waits longer, never shorter.
    const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
    XSync(display, False);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    long drawn = 0;
    while (drawn < frames && !windowGone) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        if (XPending(display) == 0) {
            pollfd waiting{ConnectionNumber(display), POLLIN, 0};
            ::poll(&waiting, 1, static_cast<int>(left.count()));
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == DestroyNotify) windowGone = true;
        if (event.type != damageEvent + XDamageNotify) continue;
        ++drawn;
        XDamageSubtract(display, damage, None, None);
        XSync(display, False);
    }
    if (drawn < frames) {
        std::fprintf(stderr, "wf_frame_wait: %s after %ld of %ld frames\n",
                     windowGone ? "the window went" : "the time ran out", drawn, frames);
        return 1;
    }
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
