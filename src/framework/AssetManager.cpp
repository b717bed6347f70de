/*
 * Resolves short asset names to pictures and sounds. Lookups check assets recorded by assetLoaded
 * under the exact name first, then the packaged set under folder paths built from the name.
 * Priority counting runs through finished: assetLoaded and assetFailed both end there, and the
 * completion handler fires when the count of pending priority assets reaches zero.
 */
#include "framework/AssetManager.h"

#include "framework/Velm.h"

namespace velm {

namespace {

const std::string IMAGE_FOLDER = "assets/images/";
const std::string SOUND_FOLDER = "assets/audio/";
const std::string IMAGE_DOWNLOADS = "assetsDynamic/images/";
const std::string SOUND_DOWNLOADS = "assetsDynamic/audio/";

bool endsWith(const std::string& s, const std::string& ending) {
    return s.size() >= ending.size() &&
           s.compare(s.size() - ending.size(), ending.size(), ending) == 0;
}

bool isPictureName(const std::string& name) {
    return endsWith(name, ".png") || endsWith(name, ".jpg");
}

// Effects ship as ".ogg" files but are asked for by their ".mp3" name.
std::string oggForm(const std::string& name) {
    // Example: "WF-star.mp3" becomes "WF-star.ogg"; any other ending is returned unchanged.
    if (!endsWith(name, ".mp3")) return name;
    return name.substr(0, name.size() - 4) + ".ogg";
}

}  // namespace

AssetManager& AssetManager::getInstance() {
    static AssetManager instance;
    return instance;
}

double AssetManager::getFractionLoaded() const {
    // With no priority assets, everything counts as loaded. Example: 4 in total with 1 still
    // loading gives 3 / 4 = 0.75.
    if (prioAssetsTotal == 0) return 1.0;
    return double(prioAssetsTotal - prioAssetsLoading) / prioAssetsTotal;
}

void AssetManager::assetLoaded(const std::string& name, platform::Asset asset) {
    // Delays each arrival by half a second when a slow download is being simulated.
    if (simulateDownloadTime) Velm::sleep(500);
    loadedAssets.insert_or_assign(name, std::move(asset));
    finished(name);
}

void AssetManager::assetFailed(const std::string& name, const std::string& reason) {
    Velm::log("### could not load " + name + ": " + reason);
    finished(name);
}

void AssetManager::finished(const std::string& name) {
    loadersByUrl.erase(name);
    // Only names still in the priority list count down, so a name finished twice, or never listed,
    // leaves the count alone.
    if (prioLoaders.erase(name) == 0) return;
    --prioAssetsLoading;
    if (prioAssetsLoading == 0 && loadingCompleteHandler) loadingCompleteHandler();
}

platform::Asset AssetManager::find(const std::vector<std::string>& candidates,
                                   const std::string& name) {
    // An asset recorded by assetLoaded takes precedence over a packaged one of the same name.
    if (const auto it = loadedAssets.find(name); it != loadedAssets.end()) return it->second;
    auto& packaged = platform::Assets::packaged();
    for (const auto& id : candidates) {
        platform::Asset asset = packaged.get(id);
        // An empty variant means the packaged set has nothing under that path, so the next
        // candidate is tried.
        if (!std::holds_alternative<std::monostate>(asset)) return asset;
    }
    return {};
}

platform::BitmapDataPtr AssetManager::getImage(const std::string& name, bool reportErrors) {
    const platform::Asset asset = find({IMAGE_FOLDER + name}, name);
    if (const auto* image = std::get_if<platform::BitmapDataPtr>(&asset)) return *image;
    // A wrong type is logged even when reportErrors is false.
    if (!std::holds_alternative<std::monostate>(asset)) {
        Velm::log("### incorrect type for " + name);
    } else if (reportErrors) {
        Velm::log("### not loaded: " + name);
    }
    return nullptr;
}

std::shared_ptr<platform::Sound> AssetManager::getSound(const std::string& name,
                                                        bool reportErrors) {
    const std::string ogg = oggForm(name);
    // The ".mp3" path is tried before the ".ogg" one.
    const platform::Asset asset = find({SOUND_FOLDER + name, SOUND_FOLDER + ogg}, name);
    if (const auto* sound = std::get_if<std::shared_ptr<platform::Sound>>(&asset)) return *sound;
    if (!std::holds_alternative<std::monostate>(asset)) {
        Velm::log("### incorrect type for " + name);
    } else if (reportErrors) {
        // The name in its ".ogg" form, the last one tried.
        Velm::log("### not loaded: " + ogg);
    }
    return nullptr;
}

std::optional<std::string> AssetManager::createLoader(const std::string& name) const {
    // Example: "a.png" gives "assetsDynamic/images/a.png". Of the sound endings, only ".mp3" is
    // recognised here.
    if (isPictureName(name)) return IMAGE_DOWNLOADS + name;
    if (endsWith(name, ".mp3")) return SOUND_DOWNLOADS + name;
    Velm::log("### Unknown type: " + name);
    return std::nullopt;
}

bool AssetManager::isLoaded(const std::string& name) {
    if (isPictureName(name)) return getImage(name, false) != nullptr;
    if (endsWith(name, ".mp3")) return getSound(name, false) != nullptr;
    Velm::log("### Unknown type: " + name);
    return false;
}

void AssetManager::addAsset(const std::string& name) {
    if (isPictureName(name)) {
        platform::Assets::packaged().prefetch(IMAGE_FOLDER + name);
        return;
    }
    // A sound is resolved at once through isLoaded, which also logs any unknown ending.
    isLoaded(name);
}

void AssetManager::addAssets(const std::vector<std::string>& names) {
    for (const auto& name : names)
        addAsset(name);
}

void AssetManager::addPriorityAssets(const std::vector<std::string>& names) {
    addAssets(names);
    // addAssets never raises the pending count, so the handler runs here at once whenever nothing
    // was pending before.
    if (prioAssetsLoading == 0 && loadingCompleteHandler) loadingCompleteHandler();
}

}  // namespace velm
