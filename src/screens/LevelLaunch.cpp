#include "screens/LevelLaunch.h"

#include "framework/App.h"
#include "screens/ModeGame.h"
#include "world/LevelCode.h"

LaunchOptions& LevelLaunch::pending() {
    static LaunchOptions options;
    return options;
}

void LevelLaunch::request(const LaunchOptions& options) {
    pending() = options;
}

bool LevelLaunch::openRequested() {
    const LaunchOptions options = pending();
    pending() = {};
    if (!options.levelCode) return false;
    // A code that cannot be read is reported over the title menu, where the game goes on.
    if (!LevelCode::read(*options.levelCode).ok()) velm::App::getInstance().setMode("menu");
    ModeGame::getInstance()->startCustomLevel(*options.levelCode, options.edit);
    return true;
}
