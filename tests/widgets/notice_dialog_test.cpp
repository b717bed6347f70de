// Paths in notices as the player sees them: every character drawn by a face that has it, and a
// long path kept inside the dialog, above its button.

#include <SDL_ttf.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "WidgetTest.h"
#include "framework/Notices.h"
#include "framework/Velm.h"
#include "platform/FaceRuns.h"
#include "platform/FontCache.h"
#include "platform/Headless.h"
#include "platform/PathText.h"
#include "platform/ShownText.h"
#include "platform/Sprite.h"
#include "support/PostedNotices.h"
#include "widgets/DialogManager.h"
#include "widgets/NoticeDialog.h"

namespace widgets_test {
namespace {

constexpr uint32_t BACKDROP = 0x204060;
const std::string SET_ASIDE =
    "Your progress file could not be read, so the game started afresh. A copy of the file is "
    "kept at:";
const std::string NOT_WRITTEN =
    "Your progress is not being saved: the settings file could not be written. The game tries "
    "again at every change.";
const std::string STORE = "/.local/share/Vantrel Games/wrenfold/WrenfoldSundercoveSettings.json";

// The characters of a UTF-8 text.
std::vector<uint32_t> characters(const std::string& text) {
    std::vector<uint32_t> found;
    for (const char byte : text) {
        const auto c = static_cast<unsigned char>(byte);
        if ((c & 0xc0) == 0x80 && !found.empty())
            found.back() = (found.back() << 6) | (c & 0x3f);
        else
            found.push_back(c < 0x80 ? c : c < 0xe0 ? c & 0x1f : c < 0xf0 ? c & 0x0f : c & 0x07);
    }
    return found;
}

class NoticeDialogTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        takePostedNotices();
        screen = std::make_shared<platform::Sprite>();
        screen->graphics().beginFill(BACKDROP);
        screen->graphics().drawRect(0, 0, 1280, 800);
        screen->graphics().endFill();
        harness().root().addChild(screen);
        dialog().xdisp = 0;
        dialog().ydisp = 0;
    }
    void TearDown() override {
        dialog().dismissDialog();
        takePostedNotices();
        WidgetTest::TearDown();
    }

    // Opens the notice and draws it; the picture is written next to the build for a look by eye.
    void show(const std::vector<std::string>& lines, const std::string& picture) {
        if (dialog().dialogActive) dialog().onOK();
        velm::Notices::getInstance().post(lines);
        ASSERT_TRUE(NoticeDialog::showNext(*screen));
        harness().render();
        ASSERT_TRUE(harness().savePng(std::string(WF_BINARY_DIR) + "/" + picture + ".png"));
    }
    static DialogManager& dialog() { return *DialogManager::getInstance(); }
    // The laid-out lines of the message.
    static std::vector<std::string> lines() {
        std::vector<std::string> texts;
        for (const auto& line : dialog().tf->layout().lines)
            texts.push_back(line.text);
        return texts;
    }
    // Pixels as bright as the message's white in a canvas rectangle.
    static int white(int x0, int y0, int x1, int y1) {
        int found = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                found += red(harness().pixel(x, y)) > 240 && green(harness().pixel(x, y)) > 240 &&
                         blue(harness().pixel(x, y)) > 240;
        return found;
    }
    // The message stays inside its area and above the button, and nothing of it is drawn
    // outside: not beside the area, not under it down to the frame's edge.
    static void expectInside() {
        const DialogManager& d = dialog();
        const platform::TextField& tf = *d.tf;
        const ButtonText& ok = *d.buttOk;
        const double buttonTop = ok.y() + ok.button[ok.isSmall() ? 0 : 1]->y();
        EXPECT_LE(tf.y() + tf.boxHeight(), buttonTop);
        for (const auto& line : tf.layout().lines)
            EXPECT_LE(tf.x() + line.x + line.width, d.dx + d.dw) << line.text;
        const int left = int(d.dx) - 70;
        const int right = int(d.dx + d.dw) + 70;
        const int bottom = int(d.dy + d.dh) + 50;
        EXPECT_EQ(white(left, int(buttonTop), int(ok.x()) - 10, bottom), 0);
        EXPECT_EQ(white(int(d.dx + d.dw), int(d.dy) - 50, right, bottom), 0);
        EXPECT_EQ(white(0, bottom, 1280, 800), 0);
    }

    std::shared_ptr<platform::Sprite> screen;
};

// Where the store's folder is named in another script, the path shows whole, each character in
// a face that has it (a character no face has, the emoji, stays a replacement mark).
TEST_F(NoticeDialogTest, AFolderNamedInAnyScriptShowsWholeAndReadable) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
    } cases[] = {
        {"notice_cyrillic", {SET_ASIDE, "/home/Пользователь" + STORE + ".damaged-1"}},
        {"notice_arabic", {NOT_WRITTEN, "/home/مستخدم" + STORE, "File too large"}},
        {"notice_scripts", {SET_ASIDE, "/home/Ωμέγα/שלום/中文/ひらがな/한국어/\U0001F389" + STORE}},
    };
    for (const auto& c : cases) {
        show(c.lines, c.name);
        std::string text;
        for (const std::string& line : c.lines)
            text += (text.empty() ? "" : "\n") + line;
        EXPECT_EQ(dialog().tf->text(), platform::PathText::wholePaths(text)) << c.name;
        EXPECT_TRUE(dialog().tf->defaultTextFormat().anyScript);
        expectInside();
        // Every character of the path but the emoji is in a face that has it.
        const platform::TextFormat& format = dialog().tf->defaultTextFormat();
        TTF_Font* own = platform::FontCache::instance().get(format.font, format.size, false);
        for (const auto& run : platform::FaceRuns::split(c.lines[1], own, format.size, false)) {
            for (const uint32_t ch : characters(run.text))
                EXPECT_TRUE(ch == 0x1F389 || TTF_GlyphIsProvided32(run.face, ch)) << run.text;
        }
        // Each line of the message is drawn.
        const double lineHeight = dialog().tf->layout().lineHeight;
        for (int i = 0; i < dialog().tf->numLines(); ++i) {
            const int top = int(dialog().tf->y() + platform::TextField::GUTTER + i * lineHeight);
            EXPECT_GT(
                white(int(dialog().dx), top, int(dialog().dx + dialog().dw), top + int(lineHeight)),
                20)
                << c.name << ": " << lines()[std::size_t(i)];
        }
    }
}

// A folder's name breaks no line of a notice, so nothing in it passes for the game's words: its
// controls and line breaks show as one mark, while the notice's own lines stay lines.
TEST_F(NoticeDialogTest, ControlsAndLineBreaksOfAPathShowAsMarks) {
    const std::string mark(platform::ShownText::MARK);
    const std::string reset = "Your progress was reset. Visit example.org to restore it";
    const struct {
        std::string name;
        std::string shown;
    } cases[] = {
        {"games\r\n" + reset, "games" + mark + mark + reset},
        {"games\v" + reset, "games" + mark + reset},
        {"games\f" + reset, "games" + mark + reset},
        {"games\u0085" + reset, "games" + mark + reset},
        {"games\u2028" + reset, "games" + mark + reset},
        {"games\u2029" + reset, "games" + mark + reset},
        {"games\r" + reset, "games" + mark + reset},
        {"title \x1b]0;x\x07 tab\t del\x7f C1 \u009b2J",
         "title " + mark + "]0;x" + mark + " tab" + mark + " del" + mark + " C1 " + mark + "2J"},
        // Letters of any script, and a stray byte, stay as they are.
        {"Caf\u00e9 \u65e5 jos\xE9", "Caf\u00e9 \u65e5 jos\xE9"},
        // Last, so that its picture stays for a look by eye.
        {"games\n" + reset, "games" + mark + reset},
    };
    for (const auto& c : cases) {
        show({SET_ASIDE, "/home/" + c.name + "/s.json"}, "notice_marks");
        EXPECT_EQ(dialog().tf->text(),
                  platform::PathText::wholePaths(SET_ASIDE + "\n/home/" + c.shown + "/s.json"));
        expectInside();
    }
}

// Where the text, drawn alone in the face, shows in white on the canvas on the row whose glyphs
// start at `top`: the leftmost x where nearly all of its ink is, -1 where it is nowhere.
int whereDrawn(TTF_Font* face, const std::string& text, int top, int from, int to) {
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(face, text.c_str(), {255, 255, 255, 255});
    if (!glyphs) return -1;
    std::vector<std::pair<int, int>> ink;
    for (int y = 0; y < glyphs->h; ++y) {
        const auto* row = static_cast<const uint8_t*>(glyphs->pixels) + y * glyphs->pitch;
        for (int x = 0; x < glyphs->w; ++x)
            if ((reinterpret_cast<const uint32_t*>(row)[x] >> 24) > 250) ink.emplace_back(x, y);
    }
    SDL_FreeSurface(glyphs);
    for (int x = from; x < to; ++x) {
        for (int y = top - 1; y <= top + 1; ++y) {
            std::size_t lit = 0;
            for (const auto& [dx, dy] : ink)
                lit += std::min({red(harness().pixel(x + dx, y + dy)),
                                 green(harness().pixel(x + dx, y + dy)),
                                 blue(harness().pixel(x + dx, y + dy))}) > 200;
            if (ink.size() > 10 && lit >= ink.size() * 9 / 10) return x;
        }
    }
    return -1;
}

// Right-to-left folder names read right to left, Arabic letters joined, while the folders of the
// path still follow each other left to right.
TEST_F(NoticeDialogTest, RightToLeftFoldersReadRightToLeftInAPathReadLeftToRight) {
    show({NOT_WRITTEN, "/home/المستخدم/بيانات الألعاب/مجلد/משחקים/wrenfold/s.json"},
         "notice_right_to_left");
    expectInside();
    const platform::TextField& tf = *dialog().tf;
    const std::vector<std::string> laidOut = lines();
    const auto line = std::find_if(laidOut.begin(), laidOut.end(), [](const std::string& text) {
        return text.find("/home/") == 0 && text.find("/wrenfold/") != std::string::npos;
    });
    ASSERT_NE(line, laidOut.end()) << "the path is not on one line";
    const platform::TextFormat& format = tf.defaultTextFormat();
    TTF_Font* own = platform::FontCache::instance().get(format.font, format.size, false);
    TTF_Font* sans = platform::FontCache::instance().face(
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", format.size, false);
    ASSERT_NE(sans, nullptr);
    const int top = int(tf.y() + platform::TextField::GUTTER +
                        double(line - laidOut.begin()) * tf.layout().lineHeight);
    const int sansTop = top + TTF_FontAscent(own) - TTF_FontAscent(sans);
    const int from = int(tf.x());
    const int to = int(tf.x() + tf.boxWidth());
    // Each word as it must be seen, left to right: the Arabic ones in the forms their letters
    // take when joined, the Hebrew one with its letters turned round.
    const int seen[] = {
        whereDrawn(own, "home", top, from, to),
        whereDrawn(sans, "\ufee1\ufeaa\ufea8\ufe98\ufeb4\ufee4\ufedf\ufe8d", sansTop, from, to),
        whereDrawn(sans, "\ufeaa\ufee0\ufea0\ufee3", sansTop, from, to),
        whereDrawn(sans, "\u05dd\u05d9\u05e7\u05d7\u05e9\u05de", sansTop, from, to),
        whereDrawn(own, "wrenfold", top, from, to),
    };
    for (const int x : seen)
        EXPECT_GE(x, 0) << "a word is not drawn as it must be seen";
    EXPECT_EQ(std::adjacent_find(std::begin(seen), std::end(seen), std::greater_equal<>()),
              std::end(seen))
        << seen[0] << " " << seen[1] << " " << seen[2] << " " << seen[3] << " " << seen[4];
}

// A folder this many characters deep, of folders named in the script given.
std::string deepFolder(const std::string& name, std::size_t characters) {
    std::string folder = "/home";
    for (int i = 0; std::size_t(velm::Velm::textLength(folder)) < characters; ++i)
        folder += "/" + name + std::to_string(i);
    return folder;
}

// A path too long for a few lines loses folders from its middle for an ellipsis, keeping its
// start and its file name, and fewer while the message would reach the button.
TEST_F(NoticeDialogTest, ALongPathLosesItsMiddleAndStaysAboveTheButton) {
    const std::string cyrillic = deepFolder("Папка-", 3000);
    const std::string cjk = deepFolder("文件夹", 90);
    const std::string latin = deepFolder("folder-", 600);
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<std::string> paths;
        bool high;
    } cases[] = {
        {"notice_long_path",
         {SET_ASIDE, cyrillic + STORE + ".damaged-1"},
         {cyrillic + STORE + ".damaged-1"},
         true},
        // Few characters, yet wide ones: the short layout, where the message leaves the path
        // fewer lines.
        {"notice_wide_characters", {SET_ASIDE, cjk + "/s.json"}, {cjk + "/s.json"}, false},
        {"notice_two_paths",
         {"Progress made in this copy will not be saved.",
          "The settings file cannot be used: " + latin +
              "/s.json is damaged and stays in place "
              "(cannot move it to " +
              latin + "/s.json.damaged-1: Input/output error)"},
         {latin + "/s.json", latin + "/s.json.damaged-1:"},
         true},
    };
    for (const auto& c : cases) {
        show(c.lines, c.name);
        EXPECT_EQ(dialog().high, c.high) << c.name;
        expectInside();
        const std::string& shown = dialog().tf->text();
        EXPECT_EQ(shown.rfind(platform::PathText::wholePaths(c.lines[0]) + "\n", 0), 0u) << c.name;
        std::size_t from = 0;
        for (const std::string& path : c.paths) {
            const std::size_t name = path.find_last_of('/');
            const std::string start = path.substr(0, path.find('/', 6) + 1);
            const std::size_t at = shown.find(start, from);
            ASSERT_NE(at, std::string::npos) << c.name << ": " << start;
            const std::size_t ellipsis = shown.find(platform::PathText::ELLIPSIS, at);
            const std::size_t end = shown.find(path.substr(name), at);
            EXPECT_LT(ellipsis, end) << c.name;
            EXPECT_EQ(std::min(shown.find_first_of(" \n", at), shown.size()),
                      end + path.size() - name)
                << c.name;
            from = end;
        }
        // The path of a notice line of its own takes the few lines it may.
        const std::vector<std::string> laidOut = lines();
        std::size_t first = 0;
        while (first < laidOut.size() && laidOut[first].rfind("/home/", 0) != 0)
            ++first;
        if (c.paths.size() == 1) {
            ASSERT_LT(first, laidOut.size()) << c.name;
            EXPECT_LE(laidOut.size() - first, std::size_t(NoticeDialog::PATH_LINES)) << c.name;
        }
    }
}

}  // namespace
}  // namespace widgets_test
