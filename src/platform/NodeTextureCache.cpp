/*
 * Keeps the textures made for each node in a map keyed by the node's address and a slot, and
 * destroys an entry's SDL texture and surface when the entry is replaced, swept or cleared. find
 * and store stamp the entry with the frame given. sweep drops entries stamped before the oldest
 * frame still wanted, so callers pass a frame count that grows.
 */
#include "platform/NodeTextureCache.h"

#include "platform/DisplayObject.h"

namespace platform {

NodeTextureCache::~NodeTextureCache() {
    clear();
}

const NodeTextureCache::Texture* NodeTextureCache::find(const DisplayObject& node, int slot,
                                                        uint64_t signature, uint64_t frame) {
    auto it = entries_.find({&node, slot});
    if (it == entries_.end()) return nullptr;
    Entry& e = it->second;
    // The same address may now belong to another node: only a live owner counts.
    bool sameNode = e.owned ? e.owner.lock().get() == &node : true;
    // A different signature means the texture was made from other content. The entry stays until
    // store replaces it or sweep drops it.
    if (!sameNode || e.signature != signature) return nullptr;
    e.lastUsed = frame;
    return &e.tex;
}

const NodeTextureCache::Texture* NodeTextureCache::store(const DisplayObject& node, int slot,
                                                         uint64_t signature, uint64_t frame,
                                                         const Texture& t) {
    Entry& e = entries_[{&node, slot}];
    // Only an old handle that differs from the new one is freed, so storing the same texture again
    // does not destroy what the entry keeps.
    if (e.tex.texture && e.tex.texture != t.texture) SDL_DestroyTexture(e.tex.texture);
    if (e.tex.pixels && e.tex.pixels != t.pixels) SDL_FreeSurface(e.tex.pixels);
    e.owner = node.weak_from_this();
    // weak_from_this is empty for a node that no shared pointer holds. Such an entry is never
    // judged gone by its owner, only stale by its frame.
    e.owned = !e.owner.expired();
    e.signature = signature;
    e.lastUsed = frame;
    e.tex = t;
    return &e.tex;
}

void NodeTextureCache::sweep(uint64_t oldestFrame) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        if ((e.owned && e.owner.expired()) || e.lastUsed < oldestFrame) {
            release(e.tex);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void NodeTextureCache::clear() {
    for (auto& [key, e] : entries_)
        release(e.tex);
    entries_.clear();
}

void NodeTextureCache::release(const Texture& t) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    if (t.pixels) SDL_FreeSurface(t.pixels);
}

}  // namespace platform
