/*
 * Cuts UTF-8 text into consecutive runs, each drawn by a single TTF face: every decoded character
 * keeps the given face, or takes the first fallback face from the font cache that provides its
 * glyph. Neighbouring characters with the same face share a run, so text wholly in the main face
 * yields a single run.
 */
#include "platform/FaceRuns.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>

#include "platform/FontCache.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

constexpr const char* CJK_FACE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

TTF_Font* faceFor(uint32_t ch, TTF_Font* face, double sizePx, bool bold,
                  const std::vector<std::string>& fallbacks) {
    // ASCII always stays in the main face without a glyph lookup.
    if (ch < 0x80 || TTF_GlyphIsProvided32(face, ch)) return face;
    for (const std::string& path : fallbacks) {
        TTF_Font* other = FontCache::instance().face(path, sizePx, bold);
        if (other && TTF_GlyphIsProvided32(other, ch)) return other;
    }
    return face;
}

}  // namespace

std::vector<std::string> FaceRuns::fallbackPaths(bool bold) {
    std::vector<std::string> paths;
    if (!FontCache::defaultFacePath(bold).empty())
        paths.push_back(FontCache::defaultFacePath(bold));
    paths.emplace_back(CJK_FACE);
    return paths;
}

std::vector<FaceRuns::Run> FaceRuns::split(const std::string& text, TTF_Font* face, double sizePx,
                                           bool bold) {
    // Both lists are built once, on the first call, and reused afterwards.
    static const std::vector<std::string> regular = fallbackPaths(false);
    static const std::vector<std::string> heavy = fallbackPaths(true);
    return split(text, face, sizePx, bold, bold ? heavy : regular);
}

std::vector<FaceRuns::Run> FaceRuns::split(const std::string& text, TTF_Font* face, double sizePx,
                                           bool bold, const std::vector<std::string>& fallbacks) {
    std::vector<Run> runs;
    if (!face) return runs;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const uint32_t ch = Utf8::decode(text, at, length);
        TTF_Font* drawn = faceFor(ch, face, sizePx, bold, fallbacks);
        // Example: "ab中c" with 中 only in a fallback gives three runs, "ab", "中" and "c".
        if (runs.empty() || runs.back().face != drawn) runs.push_back({drawn, ""});
        // The character's original bytes are copied, not re-encoded.
        runs.back().text.append(text, at, length);
        at += length;
    }
    return runs;
}

}  // namespace platform
