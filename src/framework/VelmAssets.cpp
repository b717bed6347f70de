#include "framework/AssetManager.h"
#include "framework/Velm.h"
#include "platform/Assets.h"

namespace velm {

platform::BitmapDataPtr Velm::getImage(const std::string& name) {
    return AssetManager::getInstance().getImage(name, true);
}

std::shared_ptr<platform::Sound> Velm::getSound(const std::string& name) {
    return AssetManager::getInstance().getSound(name, true);
}

// Through the packaged set like every other asset, so the game finds its fonts whatever folder it
// was started from.
std::string Velm::getFont(const std::string& name) {
    return platform::Assets::packaged().getFont("assets/fonts/" + name);
}

}  // namespace velm
