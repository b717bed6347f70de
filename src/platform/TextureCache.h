#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace platform {

class BitmapData;

// The textures of pictures, keyed on the picture, made when SDL first draws it and uploaded again
// when its version changes. Each entry holds its picture weakly, so textures of pictures that are
// gone are dropped by sweep().
class TextureCache {
  public:
    struct Texture {
        int width = 0;
        int height = 0;
        // Every pixel has alpha 255: drawn without blending when nothing fades it.
        bool opaque = false;
    };

    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // What drawing the current pixels of a picture needs to know; nullptr for a missing or
    // disposed picture.
    const Texture* get(const std::shared_ptr<BitmapData>& data);
    // The SDL texture of the current pixels, uploaded now when they have none; nullptr when
    // get() gives nothing or the upload failed.
    SDL_Texture* texture(const std::shared_ptr<BitmapData>& data);
    // The picture's pixels with colour multiplied by alpha, for drawing it without the renderer:
    // those prepared with the picture, else made on first use and kept with its texture; nullptr
    // when get() gives nothing.
    const SDL_Surface* premultiplied(const std::shared_ptr<BitmapData>& data);
    void sweep();
    void clear();
    size_t size() const { return entries_.size(); }

    // A new texture of a surface (the caller destroys it); nullptr with a log line on failure.
    static SDL_Texture* upload(SDL_Renderer* renderer, SDL_Surface* surface);

  private:
    struct Entry {
        std::weak_ptr<BitmapData> owner;
        uint64_t version = 0;
        Texture tex;
        SDL_Texture* texture = nullptr;
        // The texture holds the current pixels.
        bool uploaded = false;
        SDL_Surface* premultiplied = nullptr;
        // The picture's own pixels serve as premultiplied: every one is opaque.
        bool ownPixels = false;
    };
    static void release(Entry& e);
    // Whether every pixel is opaque, as prepared with the picture or found now.
    static bool opaquePixels(const BitmapData& data);
    SDL_Renderer* renderer_;
    std::unordered_map<const BitmapData*, Entry> entries_;
};

}  // namespace platform
