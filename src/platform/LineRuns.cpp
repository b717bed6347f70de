#include "platform/LineRuns.h"

#include <SDL_ttf.h>
#include <hb.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/BidiRuns.h"
#include "platform/FaceRuns.h"
#include "platform/Utf8.h"

namespace platform {

namespace {

// What the faces shape with unless told a script.
constexpr const char* NO_SCRIPT = "Zzzz";

// The character's script, empty for one that takes the script of the letters around it (a space,
// a digit, a mark).
std::string scriptOf(uint32_t ch) {
    const hb_script_t script = hb_unicode_script(hb_unicode_funcs_get_default(), ch);
    if (script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN)
        return "";
    char tag[4];
    hb_tag_to_string(hb_script_to_iso15924_tag(script), tag);
    return std::string(tag, sizeof tag);
}

// The runs of a right-to-left piece of one face, cut where its script changes, in the order
// they are seen: last first.
void addRightToLeft(const FaceRuns::Run& piece, std::vector<LineRuns::Run>& runs) {
    std::vector<LineRuns::Run> inOrder;
    for (std::size_t at = 0; at < piece.text.size();) {
        std::size_t length = 1;
        const std::string script = scriptOf(Utf8::decode(piece.text, at, length));
        if (inOrder.empty() ||
            (!script.empty() && !inOrder.back().script.empty() && script != inOrder.back().script))
            inOrder.push_back({piece.face, "", true, script});
        LineRuns::Run& run = inOrder.back();
        if (run.script.empty()) run.script = script;
        run.text.append(piece.text, at, length);
        at += length;
    }
    for (auto run = inOrder.rbegin(); run != inOrder.rend(); ++run) {
        if (run->script.empty()) run->script = NO_SCRIPT;
        runs.push_back(std::move(*run));
    }
}

// The run's face set to shape it, for as long as this lives: faces are shared by every field,
// so a right-to-left run's shaping is undone once it is measured or drawn.
class Shaping {
  public:
    explicit Shaping(const LineRuns::Run& run) : face_(run.rightToLeft ? run.face : nullptr) {
        if (!face_) return;
        TTF_SetFontDirection(face_, TTF_DIRECTION_RTL);
        TTF_SetFontScriptName(face_, run.script.c_str());
    }
    ~Shaping() {
        if (!face_) return;
        TTF_SetFontDirection(face_, TTF_DIRECTION_LTR);
        TTF_SetFontScriptName(face_, NO_SCRIPT);
    }
    Shaping(const Shaping&) = delete;
    Shaping& operator=(const Shaping&) = delete;

  private:
    TTF_Font* face_;
};

}  // namespace

std::vector<LineRuns::Run> LineRuns::of(const std::string& line, TTF_Font* face, double sizePx,
                                        bool bold) {
    std::vector<Run> runs;
    if (!face) return runs;
    for (const BidiRuns::Run& seen : BidiRuns::visual(line)) {
        const std::vector<FaceRuns::Run> pieces =
            FaceRuns::split(line.substr(seen.at, seen.size), face, sizePx, bold);
        if (!seen.rightToLeft) {
            for (const FaceRuns::Run& piece : pieces)
                runs.push_back({piece.face, piece.text, false, ""});
            continue;
        }
        std::for_each(pieces.rbegin(), pieces.rend(),
                      [&](const FaceRuns::Run& piece) { addRightToLeft(piece, runs); });
    }
    return runs;
}

int LineRuns::width(const Run& run) {
    const Shaping shaping(run);
    int w = 0;
    int h = 0;
    return TTF_SizeUTF8(run.face, run.text.c_str(), &w, &h) == 0 ? w : 0;
}

int LineRuns::width(const std::vector<Run>& runs) {
    int total = 0;
    for (const Run& run : runs)
        total += width(run);
    return total;
}

SDL_Surface* LineRuns::render(const Run& run, SDL_Color color) {
    const Shaping shaping(run);
    return TTF_RenderUTF8_Blended(run.face, run.text.c_str(), color);
}

}  // namespace platform
