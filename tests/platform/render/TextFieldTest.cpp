/*
 * Checks TextField layout against a real TrueType face: measurement with a 2-pixel gutter on each
 * side, line endings, word wrap in the box, breaking of long words and paths, alignment,
 * scrolling, the content version and font fallback, plus FontCache's sharing of faces. field()
 * gives a field SANS at a chosen size as its default format and then sets the text, and validUtf8
 * checks that wrapped lines never cut a character's bytes apart. Widths are checked against loose
 * ranges or against each other rather than exact pixel counts.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <memory>
#include <string>

#include "platform/FontCache.h"
#include "platform/TextField.h"

using namespace platform;

namespace {

const char* const SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::shared_ptr<TextField> field(const std::string& text, double size = 20) {
    auto tf = std::make_shared<TextField>();
    TextFormat f;
    f.font = SANS;
    f.size = size;
    tf->setDefaultTextFormat(f);
    tf->setText(text);
    return tf;
}

// Lead bytes 0xxxxxxx, 110xxxxx, 1110xxxx and 11110xxx start sequences of 1 to 4 bytes; anything
// else, including a stray 10xxxxxx, fails. Every following byte must be 10xxxxxx, and no sequence
// may run past the end. For 'ä' (0xc3 0xa4), 0xc3 >> 5 is 6, so two bytes, and 0xa4 & 0xc0 is
// 0x80.
bool validUtf8(const std::string& s) {
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size()) return false;
        for (size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xc0) != 0x80) return false;
        i += n;
    }
    return true;
}

}  // namespace

TEST(TextField, MeasuresTextAndLinesWithTheGutter) {
    auto tf = field("Hello");
    EXPECT_GT(tf->textWidth(), 30);
    EXPECT_LT(tf->textWidth(), 80);
    EXPECT_GT(tf->textHeight(), 18);
    EXPECT_LT(tf->textHeight(), 30);
    EXPECT_EQ(tf->numLines(), 1);
    // Without auto-size the box keeps its own size.
    EXPECT_EQ(tf->boxWidth(), 100);
    EXPECT_EQ(tf->boxHeight(), 100);

    // Auto-size fits the box to the text plus a 2-pixel gutter on each side, and width() then
    // follows the box.
    tf->setAutoSize(TextAutoSize::LEFT);
    EXPECT_DOUBLE_EQ(tf->boxWidth(), tf->textWidth() + 4);
    EXPECT_DOUBLE_EQ(tf->boxHeight(), tf->textHeight() + 4);
    EXPECT_DOUBLE_EQ(tf->width(), tf->boxWidth());

    double oneLine = tf->textHeight();
    // \n, \r\n and \r each end one line, so \r\n does not count twice: four lines, four times one
    // line's height.
    tf->setText("Hello\nworld\r\nagain\rand more");
    EXPECT_EQ(tf->numLines(), 4);
    EXPECT_NEAR(tf->textHeight(), 4 * oneLine, 0.01);
    EXPECT_DOUBLE_EQ(tf->boxHeight(), tf->textHeight() + 4);
}

TEST(TextField, LeadingAddsSpaceBetweenLines) {
    auto tf = field("a\nb\nc");
    double plain = tf->textHeight();
    TextFormat f = tf->defaultTextFormat();
    // Leading goes only between lines: three lines have two gaps, hence + 20, while layout's
    // lineHeight includes it once.
    f.leading = 10;
    tf->setDefaultTextFormat(f);
    EXPECT_NEAR(tf->textHeight(), plain + 20, 0.01);
    EXPECT_NEAR(tf->layout().lineHeight, plain / 3 + 10, 0.01);
}

TEST(TextField, WordWrapFollowsTheBoxWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog again and again";
    auto tf = field(text);
    tf->setWordWrap(true);
    struct Case {
        double width;
        int minLines, maxLines;
    };
    int previous = 0;
    // Widths shrink case by case, so the line count may only grow. Each line must fit the box less
    // its 4-pixel gutter and end without a space. Rejoining with single spaces must give the text
    // back, as its words are single-spaced.
    for (Case c : {Case{2000, 1, 1}, {300, 2, 3}, {180, 4, 6}, {100, 6, 12}}) {
        tf->setBoxWidth(c.width);
        EXPECT_GE(tf->numLines(), c.minLines) << c.width;
        EXPECT_LE(tf->numLines(), c.maxLines) << c.width;
        EXPECT_GE(tf->numLines(), previous);
        previous = tf->numLines();
        std::string joined;
        for (const auto& line : tf->layout().lines) {
            EXPECT_LE(line.width, c.width - 4) << "'" << line.text << "'";
            EXPECT_FALSE(!line.text.empty() && line.text.back() == ' ');
            joined += (joined.empty() ? "" : " ") + line.text;
        }
        EXPECT_EQ(joined, text);  // no word lost, split or doubled
    }
}

TEST(TextField, WrapsAWordWiderThanTheBoxBetweenCharacters) {
    // 17 characters of two or three bytes each and no space, so breaks fall between characters and
    // must never split a UTF-8 sequence.
    auto tf = field("ÄÖÜäöüßÄÖÜäöüß’…™");
    tf->setWordWrap(true);
    tf->setBoxWidth(40);
    EXPECT_GT(tf->numLines(), 2);
    for (const auto& line : tf->layout().lines) {
        EXPECT_TRUE(validUtf8(line.text)) << line.text;
        EXPECT_FALSE(line.text.empty());
    }
    // Narrower than any character: one a line, the last one too, nothing lost.
    tf->setBoxWidth(6);
    ASSERT_EQ(tf->numLines(), 17);
    std::string joined;
    for (const auto& line : tf->layout().lines) {
        EXPECT_TRUE(validUtf8(line.text)) << line.text;
        joined += line.text;
    }
    EXPECT_EQ(joined, tf->text());
}

// A path or an address wider than the line breaks only after its folder separators, so that it
// can be read and typed whole; a no-break space keeps a path's spaces from breaking it too.
TEST(TextField, APathWiderThanTheBoxBreaksOnlyAfterItsSeparators) {
    // The third path's no-break spaces are not break points either. Each line but the last must
    // end on a slash or backslash and fit 256 pixels, the box less its gutter, and joining the
    // lines as they are must give back the path.
    const char* const paths[] = {
        "/home/player/games/wrenfold/src/assets/web/games/wrenfold/hints/index.html",
        "C:\\Users\\Player\\Games\\Wrenfold\\assets\\web\\wrenfold\\how-to-play\\index.html",
        "/home/player/My\u00a0Games/Wrenfold\u00a0Sundercove/assets/web/wrenfold/index.html",
        "https://games.wrenfold.test/mirrors/for/players/far/away/games/wrenfold/hints/",
    };
    for (const char* path : paths) {
        auto tf = field(path);
        tf->setWordWrap(true);
        tf->setBoxWidth(260);
        const auto& lines = tf->layout().lines;
        EXPECT_GT(lines.size(), 2u) << path;
        std::string joined;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& text = lines[i].text;
            EXPECT_LE(lines[i].width, 256) << text;
            if (i + 1 < lines.size()) {
                EXPECT_TRUE(text.back() == '/' || text.back() == '\\') << text;
            }
            joined += text;
        }
        EXPECT_EQ(joined, path);
    }
    // A folder name longer than the line has to break within it, and still loses nothing.
    const std::string deep = "/games/" + std::string(60, 'w') + "/index.html";
    auto tf = field(deep);
    tf->setWordWrap(true);
    tf->setBoxWidth(260);
    std::string joined;
    for (const auto& line : tf->layout().lines) {
        EXPECT_LE(line.width, 256) << line.text;
        joined += line.text;
    }
    EXPECT_EQ(joined, deep);
}

TEST(TextField, MeasuresUtf8ByCharactersNotBytes) {
    // Each of these is one glyph of several bytes: a few of them must not measure like many.
    auto wide = field("’…™äöü");
    auto plain = field("aaaaaa");
    EXPECT_GT(wide->textWidth(), 0);
    EXPECT_LT(wide->textWidth(), 2.5 * plain->textWidth());
}

TEST(TextField, AlignsLinesInTheBox) {
    auto tf = field("ab");
    tf->setBoxWidth(200);
    const double w = tf->textWidth();
    struct Case {
        TextAlign align;
        double x;
    };
    // Lines are placed within the box less 2 pixels on each side, so the inner width is 196: with
    // w = 20, centre puts the line at 2 + 88 = 90 and right at 178.
    for (Case c : {Case{TextAlign::LEFT, 2},
                   {TextAlign::CENTER, 2 + (196 - w) / 2},
                   {TextAlign::RIGHT, 198 - w}}) {
        TextFormat f = tf->defaultTextFormat();
        f.align = c.align;
        tf->setDefaultTextFormat(f);
        EXPECT_NEAR(tf->layout().lines[0].x, c.x, 0.01);
    }
}

TEST(TextField, ScrollStaysWithinTheText) {
    std::string text;
    for (int i = 1; i <= 20; ++i)
        text += "line " + std::to_string(i) + "\n";
    auto tf = field(text, 10);
    const double lineHeight = tf->layout().lineHeight;
    // Five lines fit, so 21 lines allow scroll positions 1 to 21 - 5 + 1 = 17; scrollV counts from
    // 1, and the bottom visible line is scrollV + 4.
    tf->setBoxHeight(4 + 5 * lineHeight);
    EXPECT_EQ(tf->numLines(), 21);  // the closing newline starts an empty last line
    EXPECT_EQ(tf->maxScrollV(), 17);
    EXPECT_EQ(tf->scrollV(), 1);
    EXPECT_EQ(tf->bottomScrollV(), 5);

    tf->setScrollV(10);
    EXPECT_EQ(tf->scrollV(), 10);
    EXPECT_EQ(tf->bottomScrollV(), 14);
    tf->setScrollV(100);
    EXPECT_EQ(tf->scrollV(), 17);
    tf->setScrollV(-3);
    EXPECT_EQ(tf->scrollV(), 1);

    // Scrolled down, then the text shrinks: the position follows it back.
    tf->setScrollV(17);
    // Two lines fit in the five-line box, so the maximum falls to 1 and the old position 17 is
    // clamped to it.
    tf->setText("one\ntwo");
    EXPECT_EQ(tf->scrollV(), 1);
    EXPECT_EQ(tf->maxScrollV(), 1);
}

TEST(TextField, ChangesRelayoutAndBumpTheContentVersion) {
    auto tf = field("abc");
    double w = tf->textWidth();
    uint64_t v = tf->contentVersion();
    // The version moves only when text or format really change: setting equal text leaves it,
    // while appending or recolouring bumps it.
    tf->setText("abc");  // the same text changes nothing
    EXPECT_EQ(tf->contentVersion(), v);
    tf->appendText("def");
    EXPECT_GT(tf->contentVersion(), v);
    EXPECT_GT(tf->textWidth(), w);
    v = tf->contentVersion();
    tf->setTextColor(0xff0000);
    EXPECT_GT(tf->contentVersion(), v);
    EXPECT_EQ(tf->defaultTextFormat().color, 0xff0000u);
}

TEST(TextField, GrowingTextLaysOutLikeTheSameTextSetAtOnce) {
    auto grown = field("Testing\n");
    grown->setWordWrap(true);
    grown->setBoxWidth(150);
    std::string all = "Testing\n";
    for (int i = 0; i < 30; ++i) {
        std::string line = "log line " + std::to_string(i) + " with a few more words\n";
        grown->appendText(line);
        all += line;
        // Laid out again after each append; the end result must match one layout of the whole text
        // line for line.
        EXPECT_GT(grown->numLines(), i);  // laid out after every line, as the pane is
    }
    auto once = field(all);
    once->setWordWrap(true);
    once->setBoxWidth(150);
    ASSERT_EQ(grown->numLines(), once->numLines());
    for (int i = 0; i < once->numLines(); ++i)
        EXPECT_EQ(grown->layout().lines[size_t(i)].text, once->layout().lines[size_t(i)].text);

    // A new size or width is measured afresh, not taken from before.
    TextFormat f = grown->defaultTextFormat();
    f.size = 10;
    grown->setDefaultTextFormat(f);
    EXPECT_LT(grown->numLines(), once->numLines());
    grown->setBoxWidth(75);
    f.size = 20;
    grown->setDefaultTextFormat(f);
    EXPECT_GT(grown->numLines(), once->numLines());
}

TEST(TextField, FractionalSizesAndBoldChangeTheMetrics) {
    auto small = field("Wrenfold", 50);
    // FontCache keeps faces per quarter pixel, so 50.4 must already differ from 50, while 50.6 may
    // share 50.4's face, hence GE.
    auto larger = field("Wrenfold", 50.4);
    auto larger2 = field("Wrenfold", 50.6);
    EXPECT_GT(larger->textWidth(), small->textWidth());
    EXPECT_GE(larger2->textWidth(), larger->textWidth());

    auto bold = field("Wrenfold", 50);
    TextFormat f = bold->defaultTextFormat();
    f.bold = true;
    bold->setDefaultTextFormat(f);
    EXPECT_GT(bold->textWidth(), small->textWidth());
}

TEST(TextField, DefaultAndMissingFontsStillMeasure) {
    auto tf = std::make_shared<TextField>();
    tf->setText("Hello");
    EXPECT_GT(tf->textWidth(), 10);
    EXPECT_GT(tf->textHeight(), 8);

    TextFormat f;
    f.font = "assets/fonts/no-such-face.ttf";
    f.size = 20;
    auto missing = field("Hello");
    // A face that cannot be opened must still measure, within 0.01, like the SANS field at the
    // same size.
    missing->setDefaultTextFormat(f);
    EXPECT_NEAR(missing->textWidth(), field("Hello")->textWidth(), 0.01);

    // Bad sizes fall back to something sensible rather than failing.
    TextFormat bad;
    bad.size = -4;
    tf->setDefaultTextFormat(bad);
    EXPECT_GT(tf->textHeight(), 0);
}

TEST(TextField, EmptyTextHasOneLineAndNoSize) {
    auto tf = field("");
    // Empty text still counts as one line with no width or height, so auto-size leaves only the
    // 4-pixel gutter.
    tf->setAutoSize(TextAutoSize::LEFT);
    EXPECT_EQ(tf->numLines(), 1);
    EXPECT_EQ(tf->textWidth(), 0);
    EXPECT_EQ(tf->textHeight(), 0);
    EXPECT_EQ(tf->boxWidth(), 4);
}

TEST(TextField, HitsInsideItsBox) {
    auto tf = field("x");
    tf->setBoxWidth(50);
    tf->setBoxHeight(20);
    // The hit area runs from 0 up to but not including the box's width: 49 is in, 50 and -1 are
    // out.
    EXPECT_TRUE(tf->hitTestContent(49, 19));
    EXPECT_FALSE(tf->hitTestContent(50, 5));
    EXPECT_FALSE(tf->hitTestContent(-1, 5));
}

// The cache is one shared instance across tests. Sizes within one quarter pixel share a face,
// 20.25 starts the next, bold is a face of its own, and an empty path means the default face.
TEST(FontCache, SharesFacesAndKeepsQuarterPixels) {
    FontCache& cache = FontCache::instance();
    TTF_Font* a = cache.get(SANS, 20, false);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(cache.get(SANS, 20.05, false), a);  // the same quarter pixel
    EXPECT_NE(cache.get(SANS, 20.25, false), a);
    EXPECT_NE(cache.get(SANS, 20, true), a);
    EXPECT_EQ(cache.get("", 20, false), cache.get(FontCache::defaultFacePath(false), 20, false));
    EXPECT_NE(cache.get("/no/such/font.ttf", 20, false), nullptr);  // the default face instead
}
