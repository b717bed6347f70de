#pragma once

#include <cstdint>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// Text that may be in any script (a folder named on the player's system) split into runs that
// one face each draws: a character its face lacks goes to the first fallback face that has it.
// Fallback faces are opened only once a character needs them, so text in the face's own
// script costs nothing more.
class FaceRuns {
  public:
    FaceRuns() = delete;

    struct Run {
        TTF_Font* face = nullptr;
        std::string text;
    };

    // Faces from the system's font packages, in the order they are tried: Latin, Greek,
    // Cyrillic, Hebrew and Arabic in DejaVu Sans (fonts-dejavu-core), Chinese, Japanese and
    // Korean in WenQuanYi Micro Hei (fonts-wqy-microhei).
    static std::vector<std::string> fallbackPaths(bool bold);

    // The text in runs; a character that no face has (or whose fallback file is missing) stays
    // in `face`, which draws its replacement mark. Nothing without a face.
    static std::vector<Run> split(const std::string& text, TTF_Font* face, double sizePx,
                                  bool bold);
    static std::vector<Run> split(const std::string& text, TTF_Font* face, double sizePx, bool bold,
                                  const std::vector<std::string>& fallbacks);
};

}  // namespace platform
