#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Opens the display named by DISPLAY for a window helper, trying again for up to 30 s while it
// cannot be opened: a server may turn a connection away for a moment, as one that resets as its
// last client leaves closes those made meanwhile. Null, with a message naming the helper, when it
// still cannot.
inline Display* openDisplay(const char* helper) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::getenv("DISPLAY")) {
        if (Display* display = XOpenDisplay(nullptr)) return display;
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    std::fprintf(stderr, "%s: cannot open the display\n", helper);
    return nullptr;
}
