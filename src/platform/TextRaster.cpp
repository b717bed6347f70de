#include "platform/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/FontCache.h"
#include "platform/PixelOps.h"
#include "platform/TextField.h"

namespace platform {

namespace {
// Larger boxes are cut to this, well beyond any text the canvas can show.
constexpr int MAX_SIDE = 4096;
}  // namespace

SDL_Surface* TextRaster::render(const TextField& field) {
    const TextField::Layout& layout = field.layout();
    int w = std::min(MAX_SIDE, int(std::ceil(layout.boxWidth)));
    int h = std::min(MAX_SIDE, int(std::ceil(layout.boxHeight)));
    if (w <= 0 || h <= 0 || field.text().empty()) return nullptr;

    const TextFormat& f = field.defaultTextFormat();
    TTF_Font* font = FontCache::instance().get(f.font, f.size, f.bold);
    if (!font) return nullptr;

    SDL_Surface* out = pixels::newSurface(w, h);
    if (!out) return nullptr;
    SDL_Color color{Uint8((f.color >> 16) & 0xff), Uint8((f.color >> 8) & 0xff),
                    Uint8(f.color & 0xff), 255};
    const int first = field.scrollV() - 1;
    const int count = static_cast<int>(layout.lines.size());
    for (int i = first; i < count; ++i) {
        double y = TextField::GUTTER + (i - first) * layout.lineHeight;
        if (y >= h) break;
        const TextField::Line& line = layout.lines[size_t(i)];
        if (line.text.empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.text.c_str(), color);
        if (!glyphs) continue;
        // Lines do not overlap, so a plain copy keeps the glyphs' own alpha.
        SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
        SDL_Rect dst{int(std::lround(line.x)), int(std::lround(y)), glyphs->w, glyphs->h};
        SDL_BlitSurface(glyphs, nullptr, out, &dst);
        SDL_FreeSurface(glyphs);
    }
    return out;
}

}  // namespace platform
