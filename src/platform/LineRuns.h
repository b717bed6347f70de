#pragma once

#include <SDL.h>

#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace platform {

// A line of text in any script as it is drawn: runs of one face, direction and script each, in
// the order they are seen from left to right (BidiRuns), each in a face that has its characters
// (FaceRuns). A right-to-left run is shaped right to left in its script, so that its letters
// read right to left and Arabic letters join; measuring shapes it the same way.
class LineRuns {
  public:
    LineRuns() = delete;

    struct Run {
        TTF_Font* face = nullptr;
        std::string text;
        bool rightToLeft = false;
        // ISO 15924 code of the run's script, for shaping a right-to-left run.
        std::string script;
    };

    static std::vector<Run> of(const std::string& line, TTF_Font* face, double sizePx, bool bold);
    // Widths in pixels.
    static int width(const Run& run);
    static int width(const std::vector<Run>& runs);
    // The run's glyphs, nullptr when the face cannot draw them.
    static SDL_Surface* render(const Run& run, SDL_Color color);
};

}  // namespace platform
