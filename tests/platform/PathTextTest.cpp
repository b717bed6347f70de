#include "platform/PathText.h"

#include <gtest/gtest.h>

#include <string>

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
