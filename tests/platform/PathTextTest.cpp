#include "platform/PathText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using platform::PathText;

// The text as written, with "~" where a space must not break.
std::string marked(const std::string& text) {
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, PathText::NO_BREAK_SPACE.size(), PathText::NO_BREAK_SPACE) == 0) {
            out += '~';
            at += PathText::NO_BREAK_SPACE.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

TEST(PathText, APathKeepsItsSpacesAndTheWordsAroundItBreakAsEver) {
    const struct {
        const char* text;
        const char* kept;
    } cases[] = {
        {"/home/player/.local/share/Vantrel Games/wrenfold/WrenfoldSundercoveSettings.json",
         "/home/player/.local/share/Vantrel~Games/wrenfold/WrenfoldSundercoveSettings.json"},
        // A path inside a sentence: the sentence breaks as ever.
        {"the folder of /home/p/Vantrel Games/wrenfold/store.json cannot be written",
         "the folder of /home/p/Vantrel~Games/wrenfold/store.json cannot be written"},
        {"/home/p/Vantrel Games/wrenfold/store.json.lock: Permission denied",
         "/home/p/Vantrel~Games/wrenfold/store.json.lock: Permission denied"},
        // A folder name of several words, and the ones on Windows.
        {"/home/p/My Old Saved Games/wrenfold/x.dat is kept",
         "/home/p/My~Old~Saved~Games/wrenfold/x.dat is kept"},
        {"C:\\Program Files (x86)\\Vantrel Games\\wrenfold\\x.dat",
         "C:\\Program~Files~(x86)\\Vantrel~Games\\wrenfold\\x.dat"},
        {"\\\\server\\shared games\\x.dat", "\\\\server\\shared~games\\x.dat"},
        {"(~/Vantrel Games/x.dat)", "(~/Vantrel~Games/x.dat)"},
        // Two paths in one line stay two, and the words between them break.
        {"/a/Vantrel Games/s.json is damaged (not JSON) and stays in place (cannot move it to "
         "/a/Vantrel Games/s.json.damaged-1: Input/output error)",
         "/a/Vantrel~Games/s.json is damaged (not JSON) and stays in place (cannot move it to "
         "/a/Vantrel~Games/s.json.damaged-1: Input/output error)"},
        // A reason with a "/" of its own, far enough from the path.
        {"/a/s.json cannot be read (Input/output error)",
         "/a/s.json cannot be read (Input/output error)"},
        // A path ends at its line.
        {"kept at /a/Vantrel\nGames/b", "kept at /a/Vantrel\nGames/b"},
        // No path: words with a slash inside, and a slash on its own.
        {"and/or either / or 1/2", "and/or either / or 1/2"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marked(PathText::wholePaths(c.text)), c.kept) << c.text;
    EXPECT_EQ(marked(PathText::whole("/My Games/Wrenfold Save.dat")),
              "/My~Games/Wrenfold~Save.dat");
}

}  // namespace

TEST(PathText, ThePathsOfAShownTextAreItsWordsThatStartOne) {
    const std::string shown = PathText::wholePaths(
        "Kept at:\n/a/Vantrel Games/s.json is damaged (cannot move it to (~/b/c.json: no) and/or "
        "C:\\x\\y.dat");
    std::vector<std::string> found;
    for (const PathText::Span& span : PathText::paths(shown))
        found.push_back(marked(shown.substr(span.at, span.size)));
    EXPECT_EQ(found, (std::vector<std::string>{"/a/Vantrel~Games/s.json",
                                               "(~/b/c.json:", "C:\\x\\y.dat"}));
    EXPECT_TRUE(PathText::paths("No path here, and/or 1/2.").empty());
}

TEST(PathText, ALongPathLosesFoldersFromItsMiddleAndKeepsItsEnds) {
    // A line of ten characters each, at most two lines.
    const auto twoLines = [](const std::string& text) {
        std::size_t characters = 0;
        for (const char c : text)
            characters += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
        return characters <= 20;
    };
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/ab/c.json", "/home/ab/c.json"},
        {"/home/user/x/y/z/store.json", "/home/…/z/store.json"},
        // From the start and the end in turn, as long as each fits.
        {"/a/b/c/d/e/f/g/h/i/j/k.json", "/a/b/c/…/i/j/k.json"},
        {"/a/long-folder-name/b/c/k.json", "/a/…/b/c/k.json"},
        // Its root and file name stay whole even where nothing else fits.
        {"/home/some/thing/a-very-long-file-name.json", "/…/a-very-long-file-name.json"},
        {"C:\\Users\\Пользователь\\AppData\\x.dat", "C:\\Users\\…\\x.dat"},
        {"/no-folders-to-leave-out.json", "/no-folders-to-leave-out.json"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PathText::shortened(c.path, twoLines), c.shown) << c.path;
}
