#pragma once

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

namespace platform {

class DisplayObject;

// Textures the renderer makes for a node (its text, its baked glows, its layer), each kept under
// a signature of what it was made from. Entries hold the node weakly; sweep() drops those whose
// node is gone or that went unused for a while.
class NodeTextureCache {
  public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        // Where the texture's top-left lies in the space it was made for.
        double x = 0;
        double y = 0;
        // Premultiplied pixels kept instead of a texture when the renderer draws them itself.
        SDL_Surface* pixels = nullptr;
    };

    NodeTextureCache() = default;
    ~NodeTextureCache();
    NodeTextureCache(const NodeTextureCache&) = delete;
    NodeTextureCache& operator=(const NodeTextureCache&) = delete;

    // The texture made for (node, slot) under this signature, or nullptr.
    const Texture* find(const DisplayObject& node, int slot, uint64_t signature, uint64_t frame);
    // Stores a new texture and its pixels (taking ownership), replacing the old ones.
    const Texture* store(const DisplayObject& node, int slot, uint64_t signature, uint64_t frame,
                         const Texture& t);
    // Drops entries whose node is gone or unused since before `oldestFrame`.
    void sweep(uint64_t oldestFrame);
    void clear();
    size_t size() const { return entries_.size(); }

  private:
    static void release(const Texture& t);

    struct Entry {
        std::weak_ptr<const DisplayObject> owner;
        bool owned = false;  // false for nodes not held by a shared pointer
        uint64_t signature = 0;
        uint64_t lastUsed = 0;
        Texture tex;
    };
    using Key = std::pair<const DisplayObject*, int>;
    std::map<Key, Entry> entries_;
};

}  // namespace platform
