#include "platform/TextRaster.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/FontCache.h"
#include "platform/LineRuns.h"
#include "platform/PixelOps.h"
#include "platform/TextField.h"

namespace platform {

namespace {
// Larger boxes are cut to this, well beyond any text the canvas can show.
constexpr int MAX_SIDE = 4096;

// Copies the glyphs of one line or run into the box, their top-left corner at (x, y).
void place(SDL_Surface* glyphs, SDL_Surface* out, double x, double y, SDL_BlendMode mode) {
    if (!glyphs) return;
    SDL_SetSurfaceBlendMode(glyphs, mode);
    SDL_Rect dst{int(std::lround(x)), int(std::lround(y)), glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, out, &dst);
    SDL_FreeSurface(glyphs);
}

// A line in several faces and directions, each run on the main face's baseline. Runs may overlap by
// a pixel of overhang, so they are blended over a box already of the text's colour, clear.
void drawRuns(const TextFormat& f, TTF_Font* font, SDL_Color color, const TextField::Line& line,
              double y, SDL_Surface* out) {
    double x = line.x;
    for (const LineRuns::Run& run : LineRuns::of(line.text, font, f.size, f.bold)) {
        const double top = y + TTF_FontAscent(font) - TTF_FontAscent(run.face);
        place(LineRuns::render(run, color), out, x, top, SDL_BLENDMODE_BLEND);
        x += LineRuns::width(run);
    }
}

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
    if (f.anyScript) SDL_FillRect(out, nullptr, f.color & 0xffffff);
    const int first = field.scrollV() - 1;
    const int count = static_cast<int>(layout.lines.size());
    for (int i = first; i < count; ++i) {
        double y = TextField::GUTTER + (i - first) * layout.lineHeight;
        if (y >= h) break;
        const TextField::Line& line = layout.lines[size_t(i)];
        if (line.text.empty()) continue;
        if (f.anyScript) {
            drawRuns(f, font, color, line, y, out);
            continue;
        }
        // Lines do not overlap, so a plain copy keeps the glyphs' own alpha.
        place(TTF_RenderUTF8_Blended(font, line.text.c_str(), color), out, line.x, y,
              SDL_BLENDMODE_NONE);
    }
    return out;
}

}  // namespace platform
