#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/BitmapData.h"
#include "platform/PictureDecoder.h"

namespace platform {

class Sound;

enum class AssetKind { FONT, IMAGE, SOUND, MUSIC };

// What a look-up gives: nothing, a font's absolute file path, a picture or a sound.
using Asset = std::variant<std::monostate, std::string, BitmapDataPtr, std::shared_ptr<Sound>>;

// The packaged asset set: files under "assets/" known by their relative path, such as
// "assets/images/tiles.png". Only registered ids resolve, so no name from outside can reach a file
// the program does not ship.
class Assets {
  public:
    // The program's own set. Its folder is the one holding "assets/": next to the executable,
    // else the installed data folder (<prefix>/share/wrenfold), else the source tree.
    static Assets& packaged();

    explicit Assets(std::string baseFolder);

    const std::string& baseFolder() const { return baseFolder_; }
    // Points the set at another folder and forgets every loaded file.
    void setBaseFolder(std::string folder);

    // Registers a file under an id; registering an id again replaces its entry. An id or path
    // that is empty, absolute or climbs out with ".." is refused (false).
    bool registerEntry(const std::string& id, const std::string& path, AssetKind kind);
    bool isRegistered(const std::string& id) const { return entries_.contains(id); }
    std::optional<AssetKind> kindOf(const std::string& id) const;
    std::size_t size() const { return entries_.size(); }
    std::size_t countOf(AssetKind kind) const;
    // Every registered id, sorted.
    std::vector<std::string> ids() const;

    // Absolute file path of a registered id; empty for any other name.
    std::string filePath(const std::string& id) const;

    // Each gives nothing (empty, nullptr) for an unregistered id, an id of another kind, or a
    // file that is missing or unreadable (the last two with a line on standard error).
    std::string getFont(const std::string& id) const;
    // One shared picture per id.
    BitmapDataPtr getBitmapData(const std::string& id);
    // Queues a registered picture to be decoded in the background once prefetching starts, so
    // that getBitmapData finds it ready; any other id is ignored.
    void prefetch(const std::string& id);
    void startPrefetching();
    // Whether pictures decoded ahead are also premultiplied ahead for drawing.
    void premultiplyAhead(bool premultiply) { decoder_.setPremultiplies(premultiply); }
    // One shared sound per id ("sound" or "music").
    std::shared_ptr<Sound> getSound(const std::string& id);
    // Whatever the id's kind gives.
    Asset get(const std::string& id);

  private:
    struct Entry {
        std::string path;
        AssetKind kind;
    };

    std::string baseFolder_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, BitmapDataPtr> images_;
    PictureDecoder decoder_;
    std::unordered_map<std::string, std::shared_ptr<Sound>> sounds_;
};

}  // namespace platform
