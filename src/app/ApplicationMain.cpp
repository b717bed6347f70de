#include "app/ApplicationMain.h"

#include <SDL.h>

#include <exception>
#include <stdexcept>

#include "app/AssetManifest.h"
#include "app/WrenfoldApp.h"
#include "platform/Stage.h"
#include "platform/System.h"

namespace {

constexpr int FAILURE_STATUS = 1;

// The desktop knows the window by the package: the X11 window class and the Wayland app id.
// A value the user has set already wins.
void announcePackage() {
    SDL_setenv("SDL_VIDEO_X11_WMCLASS", ApplicationMain::PACKAGE.fileName, 0);
    SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", ApplicationMain::PACKAGE.identifier, 0);
}

int runWindow() {
    announcePackage();
    AssetManifest::initialize();
    platform::Runtime& runtime = platform::Runtime::instance();
    if (!runtime.create(ApplicationMain::windowConfig(), ApplicationMain::start)) {
        throw std::runtime_error("The game window could not be opened: " + runtime.failure());
    }
    return runtime.run();
}

}  // namespace

int ApplicationMain::main() {
    return guarded(runWindow);
}

platform::RuntimeConfig ApplicationMain::windowConfig() {
    platform::RuntimeConfig config;
    config.width = 1280;
    config.height = 800;
    config.fps = 60.0;
    config.background = 0x000000;
    config.resizable = true;
    config.title = "Wrenfold: Sundercove";
    // Vuzeve, the one figure whose picture is near square.
    config.icon = "assets/images/character-vuzeve.png";
    return config;
}

platform::Asset ApplicationMain::getAsset(const std::string& name) {
    return AssetManifest::getPackagedAsset(name);
}

int ApplicationMain::guarded(const std::function<int()>& body) {
    try {
        return body();
    } catch (const std::exception& e) {
        platform::showErrorBox(e.what());
    } catch (...) {
        platform::showErrorBox("An unknown error ended the game.");
    }
    // An error is never reported as success.
    return FAILURE_STATUS;
}

void ApplicationMain::start() {
    platform::Stage& stage = platform::Runtime::instance().stage();
    stage.setAlign(platform::StageAlign::TOP_LEFT);
    stage.setScaleMode(platform::StageScaleMode::NO_SCALE);
    WrenfoldApp::main();
}
