#pragma once

// Size of the screen in pixels.
struct ScreenSize {
    int width = 0;
    int height = 0;
};

// The desktop's resolution; the canvas size in a headless run, or when the desktop cannot tell.
ScreenSize screenResolution();
