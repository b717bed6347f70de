#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DisplayObject.h"

namespace platform {

enum class TextAlign { LEFT, CENTER, RIGHT };
enum class TextAutoSize { NONE, LEFT };

struct TextFormat {
    std::string font;  // path of a packaged TTF ("assets/fonts/..."); empty: the default face
    double size = 12;  // pixels, fractions allowed
    uint32_t color = 0x000000;
    bool bold = false;
    TextAlign align = TextAlign::LEFT;
    double leading = 0;  // extra pixels between lines
    // Characters the font lacks are drawn in the system's faces that have them (FaceRuns), for
    // text named outside the game, such as a path.
    bool anyScript = false;
    bool operator==(const TextFormat&) const = default;
};

// UTF-8 text laid out in a box with a 2-pixel gutter, as the game's text fields expect.
// Layout is done once and cached until the text, format or box changes.
class TextField : public DisplayObject {
  public:
    TextField();

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    void appendText(const std::string& t);
    const TextFormat& defaultTextFormat() const { return format_; }
    void setDefaultTextFormat(const TextFormat& f);
    // Applies to the whole text, as the game only ever formats whole fields.
    void setTextFormat(const TextFormat& f) { setDefaultTextFormat(f); }

    bool multiline() const { return multiline_; }
    void setMultiline(bool v);
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    TextAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextAutoSize a);
    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    void setTextColor(uint32_t rgb);

    // The box; with autoSize LEFT it follows the text.
    double boxWidth() const;
    double boxHeight() const;
    void setBoxWidth(double w);
    void setBoxHeight(double h);

    // Size of the laid-out text, without the gutter.
    double textWidth() const;
    double textHeight() const;
    int numLines() const;
    // First line shown, from 1; kept within the text.
    int scrollV() const;
    void setScrollV(int line);
    int maxScrollV() const;
    // Last line that fits in the box when scrolled to scrollV, from 1.
    int bottomScrollV() const;

    // The gutter between the box and the text on every side.
    static constexpr double GUTTER = 2;

    Rectangle contentBounds() const override;
    bool hitTestContent(double lx, double ly) const override;

    struct Line {
        std::string text;
        double x = 0;  // offset within the box after alignment
        double width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        double lineHeight = 0;  // font height plus leading
        double ascent = 0;
        double textWidth = 0;
        double textHeight = 0;
        double fontHeight = 0;
        // The box after auto-sizing.
        double boxWidth = 0;
        double boxHeight = 0;
        // Whole lines that fit in the box, at least 1.
        int linesInView = 1;
    };
    // Lays out if needed; the renderer draws from this.
    const Layout& layout() const;

  private:
    void changed();

    std::string text_;
    TextFormat format_;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool selectable_ = true;
    TextAutoSize autoSize_ = TextAutoSize::NONE;
    double boxWidth_ = 100;
    double boxHeight_ = 100;
    int scrollV_ = 1;
    mutable bool layoutValid_ = false;
    mutable Layout layout_;
    // Lines of each paragraph from the last layout, reused while the font and wrap width stay:
    // a field that only grows (the log pane) measures only its new paragraphs.
    struct ParagraphCache {
        TextFormat format;
        bool wrap = false;
        double wrapWidth = 0;
        std::unordered_map<std::string, std::vector<Line>> lines;
    };
    mutable ParagraphCache paragraphs_;
};

}  // namespace platform
