#pragma once

#include "app/CommandLine.h"

// The level code the game was started with, opened where the start-up would show the title
// menu: played as a custom level or opened in the editor. An unreadable code, or one to play
// whose board has no character, is told to the player on the title menu instead.
class LevelLaunch {
  public:
    LevelLaunch() = delete;

    static void request(const LaunchOptions& options);
    // Opens the requested level, once; false when none is waiting.
    static bool openRequested();

  private:
    static LaunchOptions& pending();
};
