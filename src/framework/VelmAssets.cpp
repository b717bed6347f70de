#include "framework/AssetManager.h"
#include "framework/Velm.h"

namespace velm {

platform::BitmapDataPtr Velm::getImage(const std::string& name) {
    return AssetManager::getInstance().getImage(name, true);
}

std::shared_ptr<platform::Sound> Velm::getSound(const std::string& name) {
    return AssetManager::getInstance().getSound(name, true);
}

}  // namespace velm
