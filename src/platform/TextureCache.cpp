/*
 * Keeps, for each picture, what drawing needs to know (size and opacity), an SDL texture and a
 * premultiplied copy, keyed on the picture's address and refreshed when its version number
 * changes. get() validates and resets the entry; texture() and premultiplied() call get() first
 * and then fill their own part only when asked. Because the key is a raw address, a new picture
 * can land on a gone one's entry, and the weak owner tells the two apart. sweep() drops entries
 * whose picture has gone; clear() drops them all.
 */
#include "platform/TextureCache.h"

#include "platform/BitmapData.h"
#include "platform/PixelOps.h"

namespace platform {

TextureCache::~TextureCache() {
    clear();
}

SDL_Texture* TextureCache::upload(SDL_Renderer* renderer, SDL_Surface* surface) {
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
    if (!t) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Renderer: cannot make a %dx%d texture: %s",
                    surface->w, surface->h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

const TextureCache::Texture* TextureCache::get(const std::shared_ptr<BitmapData>& data) {
    if (!data || data->disposed()) return nullptr;
    SDL_Surface* s = data->surface();
    if (s->w == 0 || s->h == 0) return nullptr;

    // operator[] adds a blank entry the first time an address is seen.
    Entry& e = entries_[data.get()];
    // A different picture that took the place of one that is gone.
    if (e.version != 0 && e.owner.lock() != data) {
        release(e);
        e = Entry{};
    }
    // Same version as last time: size, opacity and any upload are still current.
    if (e.version == data->version()) return &e.tex;

    // A new version drops the premultiplied copy and marks the texture stale, but keeps the SDL
    // texture so texture() can refill it in place.
    if (e.premultiplied) SDL_FreeSurface(e.premultiplied);
    e.premultiplied = nullptr;
    e.ownPixels = false;
    e.uploaded = false;
    e.owner = data;
    e.version = data->version();
    e.tex.width = s->w;
    e.tex.height = s->h;
    // A picture not flagged transparent is taken as opaque without a scan; otherwise one pixel at
    // alpha 254 is enough to make it non-opaque.
    e.tex.opaque = !data->transparent() || opaquePixels(*data);
    return &e.tex;
}

SDL_Texture* TextureCache::texture(const std::shared_ptr<BitmapData>& data) {
    if (!get(data)) return nullptr;
    Entry& e = entries_[data.get()];
    if (e.uploaded) return e.texture;
    SDL_Surface* s = data->surface();
    int w = 0, h = 0;
    // The old texture is reused only if it still has the surface's size and SDL_UpdateTexture
    // accepts the pixels; any failure falls through to a fresh texture.
    if (e.texture && SDL_QueryTexture(e.texture, nullptr, nullptr, &w, &h) == 0 && w == s->w &&
        h == s->h && SDL_UpdateTexture(e.texture, nullptr, s->pixels, s->pitch) == 0) {
        e.uploaded = true;
        return e.texture;
    }
    if (e.texture) SDL_DestroyTexture(e.texture);
    e.texture = upload(renderer_, s);
    // A failed upload leaves uploaded false, so the next call tries again.
    e.uploaded = e.texture != nullptr;
    return e.texture;
}

bool TextureCache::opaquePixels(const BitmapData& data) {
    const std::optional<bool> prepared = data.preparedOpaque();
    // A value prepared with the picture wins over scanning its pixels.
    return prepared ? *prepared : pixels::isOpaque(data.surface());
}

const SDL_Surface* TextureCache::premultiplied(const std::shared_ptr<BitmapData>& data) {
    if (!get(data)) return nullptr;
    if (const SDL_Surface* prepared = data->preparedPremultiplied()) return prepared;
    Entry& e = entries_[data.get()];
    if (!e.premultiplied && !e.ownPixels) {
        // Opaque pixels are their own premultiplied form: a background needs no copy.
        e.ownPixels = e.tex.opaque && (data->transparent() || opaquePixels(*data));
        if (!e.ownPixels) {
            e.premultiplied = pixels::duplicate(data->surface());
            // If duplicating fails, both stay unset: this call gives nullptr and the next call
            // tries again.
            if (e.premultiplied) pixels::premultiply(e.premultiplied);
        }
    }
    return e.ownPixels ? data->surface() : e.premultiplied;
}

void TextureCache::release(Entry& e) {
    if (e.texture) SDL_DestroyTexture(e.texture);
    if (e.premultiplied) SDL_FreeSurface(e.premultiplied);
}

void TextureCache::sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::clear() {
    // The destructor calls this, so every texture and copy is freed with the cache.
    for (auto& [key, e] : entries_)
        release(e);
    entries_.clear();
}

}  // namespace platform
