/*
 * Owns every TTF face opened, keyed by path, size in quarter pixels and bold flag, and starts the
 * font engine lazily on first use. get tries the requested path and then the default face; face
 * and open return a cached face or open one, recording paths that failed so they are never
 * retried. clear closes all faces, and the destructor also shuts the engine down whenever init
 * succeeded.
 */
#include "platform/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// At 18 dots per inch one point is a quarter of a pixel.
constexpr unsigned QUARTER_PX_DPI = 18;
// Caps sizes at 1000 pixels.
constexpr int MAX_QUARTER_PX = 4 * 1000;

// A face counts as bold when its style name contains Bold, bold, Black or Heavy.
bool faceIsBold(TTF_Font* f) {
    const char* style = TTF_FontFaceStyleName(f);
    return style && (std::strstr(style, "Bold") || std::strstr(style, "bold") ||
                     std::strstr(style, "Black") || std::strstr(style, "Heavy"));
}

int quarterPixels(double sizePx) {
    // Example: 13.3 px becomes lround(53.2) = 53 quarter pixels; NaN, infinite or non-positive
    // sizes count as 12 px, that is 48.
    if (!std::isfinite(sizePx) || sizePx <= 0) sizePx = 12;
    return std::clamp(int(std::lround(sizePx * 4)), 1, MAX_QUARTER_PX);
}

}  // namespace

FontCache& FontCache::instance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    clear();
    if (initOk_) TTF_Quit();
}

const std::string& FontCache::defaultFacePath(bool bold) {
    static const std::string regular = [] {
        const char* p = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        return std::filesystem::exists(p) ? std::string(p) : std::string();
    }();
    static const std::string heavy = [] {
        const char* p = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        // Without a bold file the regular path is used, which open then emboldens in style.
        return std::filesystem::exists(p) ? std::string(p) : regular;
    }();
    return bold ? heavy : regular;
}

bool FontCache::init() {
    if (!initTried_) {
        initTried_ = true;
        // An engine already started elsewhere counts as success; either way the first answer is
        // kept for every later call.
        initOk_ = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!initOk_)
            SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Text: font engine failed to start: %s",
                        TTF_GetError());
    }
    return initOk_;
}

TTF_Font* FontCache::get(const std::string& path, double sizePx, bool bold) {
    if (!path.empty()) {
        if (TTF_Font* f = face(path, sizePx, bold)) return f;
    }
    const std::string& fallback = defaultFacePath(bold);
    return fallback.empty() ? nullptr : face(fallback, sizePx, bold);
}

TTF_Font* FontCache::face(const std::string& path, double sizePx, bool bold) {
    // A path that failed once is refused at every size and weight.
    if (!init() || failedPaths_.count(path)) return nullptr;
    return open(path, quarterPixels(sizePx), bold);
}

TTF_Font* FontCache::open(const std::string& path, int quarterPx, bool bold) {
    auto key = std::make_tuple(path, quarterPx, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFontDPI(path.c_str(), quarterPx, QUARTER_PX_DPI, QUARTER_PX_DPI);
    if (!f) {
        SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Text: cannot open font '%s': %s", path.c_str(),
                    TTF_GetError());
        failedPaths_[path] = true;
        return nullptr;
    }
    // A face drawn bold by its designer is not emboldened again.
    if (bold && !faceIsBold(f)) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // Bold is part of the key, so styling one face never changes the regular one.
    fonts_[key] = f;
    return f;
}

void FontCache::clear() {
    for (auto& [key, f] : fonts_)
        TTF_CloseFont(f);
    fonts_.clear();
}

}  // namespace platform
