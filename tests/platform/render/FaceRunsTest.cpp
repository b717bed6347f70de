// Text in any script: each character drawn by a face that has it, on the line's baseline.

#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/FaceRuns.h"
#include "platform/FontCache.h"
#include "platform/LineRuns.h"
#include "platform/TextField.h"
#include "platform/TextRaster.h"

using namespace platform;

namespace {

const std::string KOMIKA = std::string(WF_SOURCE_DIR) + "/assets/fonts/Komika_Text.ttf";
const std::string SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string CJK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr double SIZE = 26;

TTF_Font* face(const std::string& path) {
    return FontCache::instance().face(path, SIZE, false);
}

TextFormat anyScript() {
    TextFormat format;
    format.font = KOMIKA;
    format.size = SIZE;
    format.color = 0xffffff;
    format.anyScript = true;
    return format;
}

// The text drawn as a one-line field, and its first line as laid out.
struct Drawn {
    explicit Drawn(const std::string& text, const TextFormat& format = anyScript()) {
        field.setDefaultTextFormat(format);
        field.setAutoSize(TextAutoSize::LEFT);
        field.setText(text);
        surface = TextRaster::render(field);
    }
    ~Drawn() { SDL_FreeSurface(surface); }
    int alpha(int x, int y) const {
        if (x < 0 || y < 0 || x >= surface->w || y >= surface->h) return 0;
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] >> 24;
    }
    // The lowest row with ink between two columns, -1 without any.
    int lowestInk(int from, int to) const {
        for (int y = surface->h - 1; y >= 0; --y)
            for (int x = from; x < to; ++x)
                if (alpha(x, y) > 128) return y;
        return -1;
    }
    TextField field;
    SDL_Surface* surface = nullptr;
};

// How much of the ink of the text, drawn alone in the face with its top-left corner at (left,
// top), the field drew too: the share of those pixels, 0 without any.
double sharedInk(const Drawn& drawn, TTF_Font* in, const std::string& text, int left, int top) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(in, text.c_str(), {255, 255, 255, 255});
    if (!glyphs) return 0;
    int inked = 0;
    int same = 0;
    for (int y = 0; y < glyphs->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(glyphs->pixels) + y * glyphs->pitch;
        for (int x = 0; x < glyphs->w; ++x) {
            if ((reinterpret_cast<const uint32_t*>(row)[x] >> 24) < 200) continue;
            ++inked;
            same += drawn.alpha(left + x, top + y) > 150;
        }
    }
    SDL_FreeSurface(glyphs);
    return inked < 10 ? 0 : double(same) / inked;
}

// Where a face's glyphs stand on the line of the field's own font.
int topOf(TTF_Font* in) {
    return int(TextField::GUTTER) + TTF_FontAscent(face(KOMIKA)) - TTF_FontAscent(in);
}

int widthOf(TTF_Font* in, const std::string& text) {
    int w = 0;
    int h = 0;
    TTF_SizeUTF8(in, text.c_str(), &w, &h);
    return w;
}

TEST(FaceRuns, EachCharacterGoesToTheFirstFaceThatHasItInTheOrderWritten) {
    ASSERT_NE(face(KOMIKA), nullptr);
    ASSERT_NE(face(SANS), nullptr);
    ASSERT_NE(face(CJK), nullptr) << "fonts-wqy-microhei is not installed";
    const struct {
        const char* text;
        std::string expected;
    } cases[] = {
        {"Größe", KOMIKA},
        {"Пользователь", SANS},
        {"Ωμέγα", SANS},
        {"שלום", SANS},
        {"مستخدم", SANS},
        {"Ā", SANS},
        {"中文", CJK},
        {"ひらがな", CJK},
        {"한국어", CJK},
        // No face has it: the face's own replacement mark.
        {"\U0001F389", KOMIKA},
    };
    std::string all;
    for (const auto& c : cases) {
        const auto runs = FaceRuns::split(c.text, face(KOMIKA), SIZE, false);
        ASSERT_EQ(runs.size(), 1u) << c.text;
        EXPECT_EQ(runs[0].face, face(c.expected)) << c.text;
        EXPECT_EQ(runs[0].text, c.text);
        all += std::string("/") + c.text;
    }
    // Mixed, the runs keep the order the text has, right-to-left scripts too.
    std::string joined;
    std::vector<TTF_Font*> faces;
    for (const auto& run : FaceRuns::split(all, face(KOMIKA), SIZE, false)) {
        joined += run.text;
        faces.push_back(run.face);
    }
    EXPECT_EQ(joined, all);
    EXPECT_EQ(std::adjacent_find(faces.begin(), faces.end()), faces.end());
    EXPECT_TRUE(FaceRuns::split("x", nullptr, SIZE, false).empty());
}

TEST(FaceRuns, AMissingFallbackFileLeavesTheCharacterInItsOwnFace) {
    const auto runs =
        FaceRuns::split("a/Пользователь/中", face(KOMIKA), SIZE, false, {"/no/such/font.ttf"});
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].face, face(KOMIKA));
    EXPECT_EQ(runs[0].text, "a/Пользователь/中");
}

// Drawn, a character of another script is the glyph of the face that has it, on the baseline of
// the field's own font, where without fallback the field draws its font's replacement mark.
TEST(FaceRuns, AFieldInAnyScriptDrawsEachGlyphFromItsFaceOnOneBaseline) {
    const struct {
        const char* word;
        bool onBaseline;  // no part of it hangs below the line
    } cases[] = {{"ж", true},   {"Ω", true},   {"ש", true},  {"ب", false},
                 {"中", false}, {"あ", false}, {"한", false}};
    for (const auto& [word, onBaseline] : cases) {
        const Drawn drawn(std::string("H") + word);
        ASSERT_NE(drawn.surface, nullptr);
        const auto runs = FaceRuns::split(word, face(KOMIKA), SIZE, false);
        ASSERT_EQ(runs.size(), 1u);
        ASSERT_NE(runs[0].face, face(KOMIKA)) << word;
        const int left = int(TextField::GUTTER) + widthOf(face(KOMIKA), "H");
        EXPECT_GT(sharedInk(drawn, runs[0].face, word, left, topOf(runs[0].face)), 0.9) << word;
        if (onBaseline) {
            EXPECT_NEAR(drawn.lowestInk(left, drawn.surface->w),
                        drawn.lowestInk(int(TextField::GUTTER), left), 1)
                << word;
        }

        TextFormat plain = anyScript();
        plain.anyScript = false;
        const Drawn mark(std::string("H") + word, plain);
        int differing = 0;
        for (int y = 0; y < drawn.surface->h; ++y)
            for (int x = left; x < drawn.surface->w; ++x)
                differing += std::abs(drawn.alpha(x, y) - mark.alpha(x, y)) > 100;
        EXPECT_GT(differing, 10) << word;
    }
}

// A right-to-left stretch is drawn as runs in the order seen, last first, each of one face and
// one script, so that each is shaped as its script joins it.
TEST(FaceRuns, RightToLeftRunsComeLastFirstEachOfOneScript) {
    const struct {
        std::string line;
        std::vector<std::string> runs;  // text, "<" and the script for a right-to-left one
    } cases[] = {
        {"/home/", {"/home/"}},
        {"/\u05e9\u05dc\u05d5\u05dd\u0645\u062c\u0644\u062f/",
         {"/", "\u0645\u062c\u0644\u062f<Arab", "\u05e9\u05dc\u05d5\u05dd<Hebr", "/"}},
        {"/\u0645\u062c\u0644\u062f 2/",
         {"/", "2", " <Zzzz", "\u0645\u062c\u0644\u062f<Arab", "/"}},
        {"/\u0628\u064a\u0627\u0646\u0627\u062a\u00a0\u0627\u0644\u0623\u0644\u0639\u0627\u0628/",
         {"/", "\u0627\u0644\u0623\u0644\u0639\u0627\u0628<Arab", "\u00a0<Zzzz",
          "\u0628\u064a\u0627\u0646\u0627\u062a<Arab", "/"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> runs;
        for (const LineRuns::Run& run : LineRuns::of(c.line, face(KOMIKA), SIZE, false)) {
            runs.push_back(run.text + (run.rightToLeft ? "<" + run.script : ""));
            if (run.rightToLeft && run.script != "Zzzz") {
                EXPECT_EQ(run.face, face(SANS)) << run.text;
            }
        }
        EXPECT_EQ(runs, c.runs) << c.line;
    }
}

// A right-to-left word reads right to left: its first letter stands at its right end. Letters that
// never join (Hebrew, and Arabic ones that join no letter after them) stand alone side by side.
TEST(FaceRuns, RightToLeftLettersReadFromTheRight) {
    const struct {
        const char* word;
        std::vector<std::string> letters;
    } cases[] = {
        {"שלום", {"ש", "ל", "ו", "ם"}},
        {"دار", {"د", "ا", "ر"}},
    };
    for (const auto& c : cases) {
        const Drawn drawn(std::string("H") + c.word);
        ASSERT_NE(drawn.surface, nullptr);
        int right = int(TextField::GUTTER + drawn.field.layout().lines[0].width);
        for (const std::string& letter : c.letters) {
            right -= widthOf(face(SANS), letter);
            EXPECT_GT(sharedInk(drawn, face(SANS), letter, right, topOf(face(SANS))), 0.9)
                << c.word << ": " << letter;
        }
        EXPECT_EQ(right, int(TextField::GUTTER) + widthOf(face(KOMIKA), "H")) << c.word;
    }
}

// Arabic letters that join are drawn joined: the word's ink runs unbroken from one end to the
// other, narrower than its letters standing alone.
TEST(FaceRuns, ArabicLettersJoin) {
    for (const std::string word : {"مجلد", "شمس"}) {
        const Drawn drawn("H" + word);
        ASSERT_NE(drawn.surface, nullptr);
        const int left = int(TextField::GUTTER) + widthOf(face(KOMIKA), "H");
        const int right = int(TextField::GUTTER + drawn.field.layout().lines[0].width);
        std::vector<int> inked;
        for (int x = left; x < right; ++x)
            if (drawn.lowestInk(x, x + 1) >= 0) inked.push_back(x);
        ASSERT_FALSE(inked.empty()) << word;
        EXPECT_EQ(int(inked.size()), inked.back() - inked.front() + 1) << word;
        int alone = 0;
        for (std::size_t at = 0; at < word.size(); at += 2)
            alone += widthOf(face(SANS), word.substr(at, 2));
        EXPECT_LT(right - left, alone - 4) << word;
    }
}

}  // namespace
