/*
 * Maps registered ids to relative paths under one base folder, so lookups reach only files entered
 * through registerEntry. Pictures and sounds load on first request and are cached per id. Pictures
 * queued with prefetch and decoded after startPrefetching are taken from the decoder instead of
 * being decoded again. Re-registering an id or changing the base folder drops the cached results
 * this affects, so the next request reads the file anew.
 */
#include "platform/Assets.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>

#include "platform/Sound.h"
#include "platform/System.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

// Rejects empty and rooted names and any ".." part, so "a/../b" is refused even though it would
// land inside. On Windows "C:x" has a root name and is refused too.
bool staysInside(const std::string& relative) {
    if (relative.empty() || relative.front() == '/' || relative.front() == '\\') return false;
    const fs::path p(relative);
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p) {
        if (part == "..") return false;
    }
    return true;
}

bool holdsAssets(const fs::path& folder) {
    std::error_code ec;
    return fs::is_directory(folder / "assets", ec);
}

std::string withSlash(const fs::path& folder) {
    // Removes "." and ".." parts, so "bin/../share/wrenfold" becomes "share/wrenfold/".
    std::string s = folder.lexically_normal().string();
    if (!s.empty() && s.back() != '/') s += '/';
    return s;
}

std::string findBaseFolder() {
    if (char* base = SDL_GetBasePath()) {
        const fs::path exeDir(base);
        // SDL's string is copied into exeDir first, then released with SDL_free.
        SDL_free(base);
        if (holdsAssets(exeDir)) return withSlash(exeDir);
        const fs::path installed = exeDir / ".." / "share" / "wrenfold";
        if (holdsAssets(installed)) return withSlash(installed);
    }
    // This file lives in <source tree>/src/platform/.
    const fs::path sourceTree = fs::absolute(fs::path(__FILE__)).parent_path() / ".." / "..";
    if (holdsAssets(sourceTree)) return withSlash(sourceTree);
    warn("Assets: no folder with packaged assets found");
    // An empty base leaves file paths relative to the working directory.
    return {};
}

void reportUnreadable(const std::string& id, const std::string& why) {
    warn("Assets: cannot load " + id + ": " + why);
}

}  // namespace

Assets& Assets::packaged() {
    static Assets instance(findBaseFolder());
    return instance;
}

Assets::Assets(std::string baseFolder) {
    setBaseFolder(std::move(baseFolder));
}

void Assets::setBaseFolder(std::string folder) {
    baseFolder_ = std::move(folder);
    // A trailing slash lets filePath join base and path directly; an empty base stays empty.
    if (!baseFolder_.empty() && baseFolder_.back() != '/') baseFolder_ += '/';
    images_.clear();
    sounds_.clear();
    decoder_.forget();
}

bool Assets::registerEntry(const std::string& id, const std::string& path, AssetKind kind) {
    if (!staysInside(id) || !staysInside(path)) {
        warn("Assets: refused entry '" + id + "' -> '" + path +
             "': not a path inside the asset set");
        return false;
    }
    // Dropping the cached picture, sound and decoded result makes the next request read the new
    // path.
    entries_.insert_or_assign(id, Entry{path, kind});
    images_.erase(id);
    sounds_.erase(id);
    decoder_.forget(id);
    return true;
}

std::optional<AssetKind> Assets::kindOf(const std::string& id) const {
    const auto it = entries_.find(id);
    if (it == entries_.end()) return std::nullopt;
    return it->second.kind;
}

std::size_t Assets::countOf(AssetKind kind) const {
    std::size_t n = 0;
    for (const auto& [id, entry] : entries_) {
        if (entry.kind == kind) ++n;
    }
    return n;
}

std::vector<std::string> Assets::ids() const {
    std::vector<std::string> all;
    all.reserve(entries_.size());
    for (const auto& [id, entry] : entries_)
        all.push_back(id);
    std::sort(all.begin(), all.end());
    return all;
}

std::string Assets::filePath(const std::string& id) const {
    const auto it = entries_.find(id);
    if (it == entries_.end()) return {};
    return baseFolder_ + it->second.path;
}

std::string Assets::getFont(const std::string& id) const {
    if (kindOf(id) != AssetKind::FONT) return {};
    std::string file = filePath(id);
    std::error_code ec;
    // Only the file's existence is checked; the font itself is not opened here.
    if (!fs::is_regular_file(file, ec)) {
        reportUnreadable(id, "no file " + file);
        return {};
    }
    return file;
}

BitmapDataPtr Assets::getBitmapData(const std::string& id) {
    if (kindOf(id) != AssetKind::IMAGE) return nullptr;
    if (const auto it = images_.find(id); it != images_.end()) return it->second;
    // A picture already decoded in the background is taken from the decoder; otherwise it is
    // decoded now, on the caller's thread.
    std::optional<PictureDecoder::Decoded> prefetched = decoder_.take(id);
    const PictureDecoder::Decoded decoded =
        prefetched ? std::move(*prefetched) : PictureDecoder::decode(filePath(id));
    // A failed decode is not cached, so every later call tries again and warns again.
    if (!decoded.picture) {
        reportUnreadable(id, decoded.error);
        return nullptr;
    }
    images_.emplace(id, decoded.picture);
    return decoded.picture;
}

void Assets::prefetch(const std::string& id) {
    // Pictures already cached are not queued again.
    if (kindOf(id) != AssetKind::IMAGE || images_.contains(id)) return;
    decoder_.queue(id, filePath(id));
}

void Assets::startPrefetching() {
    decoder_.start();
}

std::shared_ptr<Sound> Assets::getSound(const std::string& id) {
    const auto kind = kindOf(id);
    // Sound and music entries share one cache and one loader.
    if (kind != AssetKind::SOUND && kind != AssetKind::MUSIC) return nullptr;
    if (const auto it = sounds_.find(id); it != sounds_.end()) return it->second;
    const std::string file = filePath(id);
    std::shared_ptr<Sound> sound = Sound::loadFile(file);
    if (!sound) {
        reportUnreadable(id, Sound::lastError());
        return nullptr;
    }
    sounds_.emplace(id, sound);
    return sound;
}

Asset Assets::get(const std::string& id) {
    const auto kind = kindOf(id);
    if (!kind) return {};
    switch (*kind) {
        case AssetKind::FONT: {
            std::string file = getFont(id);
            if (file.empty()) return {};
            // The font's path becomes the variant's string; an empty path gives the empty variant,
            // like the other failures.
            return file;
        }
        case AssetKind::IMAGE:
            if (auto image = getBitmapData(id)) return image;
            return {};
        case AssetKind::SOUND:
        case AssetKind::MUSIC:
            if (auto sound = getSound(id)) return sound;
            return {};
    }
    return {};
}

}  // namespace platform
