#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Assets.h"
#include "platform/BitmapData.h"

namespace platform {
class Sound;
}

namespace velm {

// Pictures and sounds by short name ("tiles.png", "WF-star.mp3", "story/x.jpg"), found in the
// packaged set under "assets/images/" and "assets/audio/". A sound effect asked for as ".mp3"
// is found as the ".ogg" file of the same stem. Names that resolve to nothing are logged
// ("### not loaded: ") and answered with nullptr.
//
// The registry can also count down priority assets that arrive later (assetLoaded) for screens
// that wait on the loading screen. Every asset of this program is packaged, so nothing is ever
// pending: the loaded fraction stays 1 and a priority list completes at once.
class AssetManager {
  public:
    static AssetManager& getInstance();

    double getFractionLoaded() const;
    // Records an asset that arrived and counts a priority asset down, calling
    // loadingCompleteHandler when the last one is in.
    void assetLoaded(const std::string& name, platform::Asset asset);
    // An asset that could not be loaded: logged with the reason and counted as finished, so a
    // screen waiting for it starts with what it has instead of waiting forever.
    void assetFailed(const std::string& name, const std::string& reason);
    std::shared_ptr<platform::Sound> getSound(const std::string& name, bool reportErrors = true);
    platform::BitmapDataPtr getImage(const std::string& name, bool reportErrors = true);
    // The address a download of the name would fetch; nothing (and a log line) for a name that
    // is neither a picture nor a sound.
    std::optional<std::string> createLoader(const std::string& name) const;
    // A picture is queued to be decoded in the background once the packaged set starts
    // prefetching, so that adding a list holds nothing up; a sound is loaded.
    void addAsset(const std::string& name);
    // True when the picture (".png", ".jpg") or sound (".mp3") resolves; any other ending is
    // logged as unknown and false.
    bool isLoaded(const std::string& name);
    // Then calls loadingCompleteHandler when nothing is pending.
    void addPriorityAssets(const std::vector<std::string>& names);
    void addAssets(const std::vector<std::string>& names);

    bool simulateDownloadTime = false;
    std::function<void()> loadingCompleteHandler;
    int prioAssetsLoading = 0;
    int prioAssetsTotal = 0;
    // Pending downloads by name: the address each fetches.
    std::unordered_map<std::string, std::string> prioLoaders;
    std::unordered_map<std::string, std::string> loadersByUrl;
    std::unordered_map<std::string, platform::Asset> loadedAssets;

  private:
    AssetManager() = default;
    // Counts a priority asset down, calling the handler when it was the last.
    void finished(const std::string& name);
    // The first candidate that exists; nothing when none does.
    platform::Asset find(const std::vector<std::string>& candidates, const std::string& name);
};

}  // namespace velm
