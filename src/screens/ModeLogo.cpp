/*
 * Plays the opening logo: setup places two pictures in a ThreeDeeScene at depths 10000 and 7500.
 * activated starts the music, cancels anything left over, and hands startFlyThrough the distance
 * property with target 7000, the time ZOOM_TIME, and endCutscene as its completion. setDistance
 * places the camera at cz = INITIAL_DISTANCE - d, so d = 10000 gives cz 0 and d = 7000 gives cz
 * 3000. endCutscene, reached either by Escape or by that completion, stops the animation and opens
 * the menu unless a level launch was requested.
 */
#include "screens/ModeLogo.h"

#include "app/RemoteLog.h"
#include "effects/FlyThrough.h"
#include "effects/ThreeDeeScene.h"
#include "framework/App.h"
#include "framework/AssetManager.h"
#include "framework/Audio.h"
#include "framework/Velm.h"
#include "platform/Assets.h"
#include "platform/KeyCodes.h"
#include "platform/Tween.h"
#include "screens/LevelLaunch.h"

using namespace platform::keys;

const std::shared_ptr<ModeLogo>& ModeLogo::getInstance() {
    // Never destroyed: a screen lives as long as the program.
    static auto* instance = new std::shared_ptr<ModeLogo>(std::make_shared<ModeLogo>());
    return *instance;
}

void ModeLogo::start() {
    auto& assets = velm::AssetManager::getInstance();
    assets.loadingCompleteHandler = [] { velm::App::getInstance().setMode("logo"); };
    assets.addPriorityAssets({});
    if (assets.getFractionLoaded() < 1) velm::App::getInstance().setMode("loading");
}

void ModeLogo::setup() {
    container = std::make_shared<ThreeDeeScene>(640, CAMERA_Y, 0);
    addChild(container);
    double depth = INITIAL_DISTANCE;
    // The back picture goes first at 10000, then the front one at 7500; picture ends up holding
    // the front one.
    for (const char* name : {"vantrellogo_back.png", "vantrellogo_front.png"}) {
        picture = std::make_shared<platform::Bitmap>(velm::Velm::getImage(name),
                                                     platform::PixelSnapping::AUTO, true);
        container->addBitmapLayer(picture, 640, 400, depth, depth, LOGO_WIDTH);
        depth -= LAYER_GAP;
    }
}

void ModeLogo::activated() {
    velm::Audio::getInstance().playMusic("reverie.mp3");
    // A fade or timer left from an earlier showing must not act on this one.
    stopAnimation();
    animationStopped = false;
    setDistance(INITIAL_DISTANCE);

    // The property is bound through the shared instance, so the tween holds the screen by a shared
    // pointer.
    const auto& self = getInstance();
    startFlyThrough(container,
                    platform::prop(self, &ModeLogo::distance, &ModeLogo::setDistance,
                                   INITIAL_DISTANCE - ZOOM_DISTANCE),
                    ZOOM_TIME, [this] { endCutscene(); });
}

void ModeLogo::tick() {
    platform::Assets::packaged().startPrefetching();
}

void ModeLogo::keyPressed(int keyCode) {
    if (keyCode != KEY_ESCAPE) return;
    RemoteLog::write("Skipped logo", 2);
    endCutscene();
}

void ModeLogo::deactivated() {
    stopAnimation();
}

void ModeLogo::endCutscene() {
    stopAnimation();
    // When a level launch was requested, no switch happens here.
    if (!LevelLaunch::openRequested()) velm::App::getInstance().setMode("menu");
}

void ModeLogo::stopAnimation() {
    platform::Tween::stop(container.get());
    animationStopped = true;
}

void ModeLogo::setDistance(double d) {
    distance_ = d;
    if (!container) return;
    // cy is restored on every call along with cz before the scene is updated.
    container->cy = CAMERA_Y;
    container->cz = INITIAL_DISTANCE - d;
    container->update();
}
