#pragma once

#include <functional>
#include <string>

#include "platform/Assets.h"
#include "platform/Runtime.h"

// The program's entry: opens the game window and hands over to the game once the stage exists.
// Everything the game does afterwards runs inside the window loop.
class ApplicationMain {
  public:
    struct PackageIdentity {
        const char* company;
        const char* fileName;
        const char* identifier;
        const char* version;
    };
    static constexpr PackageIdentity PACKAGE = {"Vantrel Games", "wrenfold",
                                                "com.vantrelgames.wrenfold", "1.0.0"};

    // Runs the game and returns the process's exit status: 0 when the window is closed, the
    // requested status on an exit, and 1 after an error that nothing caught.
    static int main();

    static platform::RuntimeConfig windowConfig();
    // The packaged asset whose relative path is exactly name, or nothing.
    static platform::Asset getAsset(const std::string& name);
    // Runs body inside the error guard: an uncaught error is shown in the "Error" box and
    // reported as a failure.
    static int guarded(const std::function<int()>& body);
    // What the window calls once its stage exists.
    static void start();
};
