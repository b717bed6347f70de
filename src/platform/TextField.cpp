/*
 * Lays out UTF-8 text into lines for a box and caches the result. The text is split at line breaks
 * into paragraphs, and when word wrap is on each paragraph is wrapped by measured width, with
 * overlong words broken at folder separators where possible. Each setter first compares against
 * the current value, then calls changed(), which drops the cached layout and marks the content
 * changed. layout() rebuilds lazily on the next read by any getter or the renderer. A
 * per-paragraph cache keyed by paragraph text keeps the previous lines while format, wrap and wrap
 * width stay the same.
 */
#include "platform/TextField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/FontCache.h"
#include "platform/LineRuns.h"

namespace platform {

namespace {

// Text measured in the field's face, or in any script in the faces its characters need; without
// a face, widths are estimated so that boxes and line counts stay sensible.
class Measure {
  public:
    // Keeps a reference to the format, so a Measure must not outlive the TextFormat it was built
    // from.
    Measure(TTF_Font* font, const TextFormat& format, double size)
        : font_(font), format_(format), size_(size) {}

    double width(const std::string& s) const {
        if (s.empty()) return 0;
        if (font_ && format_.anyScript)
            return LineRuns::width(LineRuns::of(s, font_, format_.size, format_.bold));
        if (font_) {
            int w = 0;
            int h = 0;
            if (TTF_SizeUTF8(font_, s.c_str(), &w, &h) == 0) return w;
        }
        // Without a face, each character (any byte that is not a UTF-8 continuation byte) counts
        // as 0.55 of the size: "abc" at size 12 gives 19.8.
        double n = 0;
        for (unsigned char c : s)
            if ((c & 0xc0) != 0x80) n += 1;
        return n * size_ * 0.55;
    }
    // Fallback metrics at size 12: height ceil(14.04) = 15, ascent ceil(11.16) = 12.
    double height() const { return font_ ? TTF_FontHeight(font_) : std::ceil(size_ * 1.17); }
    double ascent() const { return font_ ? TTF_FontAscent(font_) : std::ceil(size_ * 0.93); }

  private:
    TTF_Font* font_;
    const TextFormat& format_;
    double size_;
};

// Length in bytes of the UTF-8 sequence starting at s[i] (1 for a stray byte).
size_t charLength(const std::string& s, size_t i) {
    auto c = static_cast<unsigned char>(s[i]);
    // A lead byte 0xC3 gives (0xC3 >> 5) == 6, so 2; the min keeps a sequence cut off at the end
    // of the string from running past it.
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 1;
    return std::min(n, s.size() - i);
}

std::vector<std::string> splitParagraphs(const std::string& text) {
    // Starts with one empty paragraph, so empty text yields one paragraph and "a\r\nb" yields two;
    // a trailing line break adds an empty paragraph.
    std::vector<std::string> out(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

// Breaks a word wider than the line into pieces that fit. A piece ends after its last folder
// separator, so that a path or an address reads, and can be typed, line by line; only where
// what follows the separator would not fit the next line either does a piece end wherever it
// is full, at least one character each. The longest piece that fits is searched by halves: a
// path thousands of characters long is measured a few times a line, not once a character.
void breakWord(const std::string& word, double avail, const Measure& m,
               std::vector<std::string>& lines, std::string& rest) {
    // Where each character ends.
    std::vector<size_t> ends;
    for (size_t i = 0; i < word.size(); i += charLength(word, i))
        ends.push_back(i + charLength(word, i));
    size_t start = 0;
    size_t first = 0;  // index of the piece's first character
    // Stops once the remainder fits or only one character is left, which then goes to rest.
    while (ends.size() - first > 1 && m.width(word.substr(start)) > avail) {
        size_t fits = 1;
        // Invariant: the first fits characters fit, or fits is 1 and is taken anyway, while
        // tooMany characters do not; the search ends when the two are adjacent.
        for (size_t tooMany = ends.size() - first; tooMany - fits > 1;) {
            const size_t count = (fits + tooMany) / 2;
            if (m.width(word.substr(start, ends[first + count - 1] - start)) <= avail)
                fits = count;
            else
                tooMany = count;
        }
        const size_t full = ends[first + fits - 1];
        const size_t separator = word.find_last_of("/\\", full - 1);
        // ends[first + fits] exists because fits is below the remaining count; the separator cut
        // is chosen only if the text after the separator, plus the character that did not fit,
        // fits on a line of its own.
        const bool atSeparator =
            separator != std::string::npos && separator >= start &&
            m.width(word.substr(separator + 1, ends[first + fits] - separator - 1)) <= avail;
        const size_t cut = atSeparator ? separator + 1 : full;
        lines.push_back(word.substr(start, cut - start));
        start = cut;
        // Skips every character that ends inside the piece just cut, so first points at the next
        // piece's first character.
        while (first < ends.size() && ends[first] <= cut)
            ++first;
    }
    // The leftover becomes the current line in wrapParagraph, so the words after it can still join
    // that line.
    rest = word.substr(start);
}

void wrapParagraph(const std::string& para, double avail, const Measure& m,
                   std::vector<std::string>& lines) {
    std::string line;
    size_t start = 0;
    while (true) {
        // Only spaces break words; consecutive spaces give empty words, which keep the extra
        // spaces inside a line.
        size_t space = para.find(' ', start);
        std::string word =
            para.substr(start, space == std::string::npos ? std::string::npos : space - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        if (m.width(candidate) <= avail) {
            line = std::move(candidate);
        } else {
            // Spaces at a wrap point belong to neither line.
            while (!line.empty() && line.back() == ' ')
                line.pop_back();
            if (!line.empty()) lines.push_back(line);
            line.clear();
            if (m.width(word) > avail)
                breakWord(word, avail, m, lines, line);
            else
                line = word;
        }
        if (space == std::string::npos) break;
        start = space + 1;
    }
    // Always pushed, even when empty, so an empty paragraph still takes one line.
    lines.push_back(line);
}

// NaN, infinities and negatives become 0, with a log line.
double sane(double v, const char* what) {
    if (std::isfinite(v) && v >= 0) return v;
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "TextField: bad %s %g, using 0", what, v);
    return 0;
}

}  // namespace

TextField::TextField() = default;

void TextField::setText(const std::string& t) {
    // Setting an equal value leaves the cached layout valid.
    if (t == text_) return;
    text_ = t;
    changed();
}

void TextField::appendText(const std::string& t) {
    if (t.empty()) return;
    text_ += t;
    changed();
}

void TextField::setDefaultTextFormat(const TextFormat& f) {
    if (f == format_) return;
    format_ = f;
    changed();
}

void TextField::setMultiline(bool v) {
    if (v == multiline_) return;
    multiline_ = v;
    changed();
}

void TextField::setWordWrap(bool v) {
    if (v == wordWrap_) return;
    wordWrap_ = v;
    changed();
}

void TextField::setAutoSize(TextAutoSize a) {
    if (a == autoSize_) return;
    autoSize_ = a;
    changed();
}

void TextField::setTextColor(uint32_t rgb) {
    // Only the low 24 bits are kept, so 0xFF112233 is stored and compared as 0x112233.
    rgb &= 0xffffff;
    if (rgb == format_.color) return;
    format_.color = rgb;
    changed();
}

double TextField::boxWidth() const {
    return layout().boxWidth;
}
double TextField::boxHeight() const {
    return layout().boxHeight;
}

void TextField::setBoxWidth(double w) {
    w = sane(w, "width");
    if (w == boxWidth_) return;
    boxWidth_ = w;
    changed();
}

void TextField::setBoxHeight(double h) {
    h = sane(h, "height");
    if (h == boxHeight_) return;
    boxHeight_ = h;
    changed();
}

double TextField::textWidth() const {
    return layout().textWidth;
}
double TextField::textHeight() const {
    return layout().textHeight;
}
int TextField::numLines() const {
    return static_cast<int>(layout().lines.size());
}

// With 10 lines and 4 in view this gives 7; it is never below 1.
int TextField::maxScrollV() const {
    const Layout& l = layout();
    return std::max(1, static_cast<int>(l.lines.size()) - l.linesInView + 1);
}

int TextField::scrollV() const {
    return std::clamp(scrollV_, 1, maxScrollV());
}

void TextField::setScrollV(int line) {
    int v = std::clamp(line, 1, maxScrollV());
    // When the clamped value equals the line already shown, it is stored without requesting a
    // redraw.
    if (v == scrollV()) {
        scrollV_ = v;
        return;
    }
    scrollV_ = v;
    markContentChanged();
}

// With 10 lines, scrollV 7 and 4 in view this gives 10; the min caps it at the last line.
int TextField::bottomScrollV() const {
    return std::min(numLines(), scrollV() + layout().linesInView - 1);
}

Rectangle TextField::contentBounds() const {
    return {0, 0, boxWidth(), boxHeight()};
}

bool TextField::hitTestContent(double lx, double ly) const {
    return contentBounds().contains(lx, ly);
}

const TextField::Layout& TextField::layout() const {
    if (layoutValid_) return layout_;
    // Set before laying out, so the getters called below read the layout being built instead of
    // recursing.
    layoutValid_ = true;
    layout_ = Layout{};

    TTF_Font* font = FontCache::instance().get(format_.font, format_.size, format_.bold);
    // A non-finite or non-positive size is measured as 12.
    Measure m(font, format_, std::isfinite(format_.size) && format_.size > 0 ? format_.size : 12);
    const double leading = std::isfinite(format_.leading) ? format_.leading : 0;
    // Only without wrap does the width follow the text; with wrap and autoSize LEFT, the width
    // stays and only the height follows.
    const bool autoWidth = autoSize_ == TextAutoSize::LEFT && !wordWrap_;
    // A box 100 wide leaves 96 for text.
    const double avail = std::max(0.0, boxWidth_ - 2 * GUTTER);

    layout_.fontHeight = m.height();
    layout_.ascent = m.ascent();
    layout_.lineHeight = layout_.fontHeight + leading;

    // The wrap width matters only when wrapping.
    const bool reuse = paragraphs_.format == format_ && paragraphs_.wrap == wordWrap_ &&
                       (!wordWrap_ || paragraphs_.wrapWidth == avail);
    // Built fresh each time, so paragraphs no longer in the text drop out; a repeated paragraph is
    // found in fresh before the old cache, so a moved-from entry is never read twice.
    std::unordered_map<std::string, std::vector<Line>> fresh;
    for (std::string& para : splitParagraphs(text_)) {
        auto it = fresh.find(para);
        if (it == fresh.end()) {
            std::vector<Line> lines;
            auto old = reuse ? paragraphs_.lines.find(para) : paragraphs_.lines.end();
            if (old != paragraphs_.lines.end()) {
                lines = std::move(old->second);
            } else {
                std::vector<std::string> texts;
                if (wordWrap_)
                    wrapParagraph(para, avail, m, texts);
                else
                    texts.push_back(para);
                for (std::string& t : texts) {
                    Line line;
                    line.width = m.width(t);
                    line.text = std::move(t);
                    lines.push_back(std::move(line));
                }
            }
            it = fresh.emplace(std::move(para), std::move(lines)).first;
        }
        for (const Line& line : it->second) {
            layout_.textWidth = std::max(layout_.textWidth, line.width);
            layout_.lines.push_back(line);
        }
    }
    paragraphs_ = {format_, wordWrap_, avail, std::move(fresh)};
    const auto n = double(layout_.lines.size());
    // With 3 lines, font height 15 and leading 2: 45 + 4 = 49. Empty text gives 0 even though one
    // empty line exists.
    layout_.textHeight = text_.empty() ? 0 : n * layout_.fontHeight + (n - 1) * leading;

    layout_.boxWidth = autoWidth ? layout_.textWidth + 2 * GUTTER : boxWidth_;
    layout_.boxHeight =
        autoSize_ == TextAutoSize::LEFT ? layout_.textHeight + 2 * GUTTER : boxHeight_;
    if (layout_.lineHeight > 0) {
        // Adding one leading lets the last line go without space after it: a box 100 high, leading
        // 2 and line height 17 give (96 + 2) / 17 = 5.76, so 5 lines. The 1e-6 absorbs rounding
        // when lines fit exactly.
        double fit = (layout_.boxHeight - 2 * GUTTER + leading) / layout_.lineHeight;
        layout_.linesInView = std::max(1, static_cast<int>(std::floor(fit + 1e-6)));
    }

    const double inner = layout_.boxWidth - 2 * GUTTER;
    const double factor = format_.align == TextAlign::CENTER  ? 0.5
                          : format_.align == TextAlign::RIGHT ? 1.0
                                                              : 0.0;
    for (Line& line : layout_.lines)
        line.x = GUTTER + std::max(0.0, (inner - line.width) * factor);
    return layout_;
}

void TextField::changed() {
    layoutValid_ = false;
    markContentChanged();
}

}  // namespace platform
