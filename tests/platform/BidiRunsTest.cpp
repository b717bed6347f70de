#include "platform/BidiRuns.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace {

using platform::BidiRuns;

// The runs of a line as texts, right-to-left ones marked "<", after checking that they cover
// every byte of the line once.
std::vector<std::string> seen(const std::string& line) {
    std::vector<int> covered(line.size(), 0);
    std::vector<std::string> texts;
    for (const BidiRuns::Run& run : BidiRuns::visual(line)) {
        EXPECT_GT(run.size, 0u) << line;
        EXPECT_LE(run.at + run.size, line.size()) << line;
        for (std::size_t k = run.at; k < run.at + run.size && k < line.size(); ++k)
            ++covered[k];
        texts.push_back((run.rightToLeft ? "<" : "") + line.substr(run.at, run.size));
    }
    for (std::size_t k = 0; k < line.size(); ++k)
        EXPECT_EQ(covered[k], 1) << line << " at byte " << k;
    return texts;
}

// A right-to-left folder reads right to left where it stands, while the folders of the path
// follow each other left to right.
TEST(BidiRuns, RightToLeftNamesTurnWithinTheirFoldersOnly) {
    const struct {
        const char* line;
        std::vector<std::string> runs;
    } cases[] = {
        {"/home/player/Vantrel Games/x.json", {"/home/player/Vantrel Games/x.json"}},
        {"/home/Пользователь/中文/x", {"/home/Пользователь/中文/x"}},
        {"/home/المستخدم/بيانات الألعاب/مجلد/x.json",
         {"/home/", "<المستخدم", "/", "<بيانات الألعاب", "/", "<مجلد", "/x.json"}},
        {"/home/\u05e9\u05dc\u05d5\u05dd/x", {"/home/", "<\u05e9\u05dc\u05d5\u05dd", "/x"}},
        // Without its separators the folders would swap places.
        {"مجلد/ملف", {"<مجلد", "/", "<ملف"}},
        {"C:\\مجلد\\ملف", {"C:\\", "<مجلد", "\\", "<ملف"}},
        // Numbers keep their own order inside a right-to-left name, which stands before them.
        {"/\u05e9\u05dc\u05d5\u05dd 12/", {"/", "12", "<\u05e9\u05dc\u05d5\u05dd ", "/"}},
        // Latin words beside it in one folder keep their places.
        {"/save مجلد old/", {"/save ", "<مجلد", " old/"}},
        // The ellipsis of a shortened path between right-to-left folders.
        {"/home/مجلد/\u2026/ملف", {"/home/", "<مجلد", "/\u2026/", "<ملف"}},
        // A name's embedding, override or isolate ends with the path, before what a message
        // says after it.
        {"'/home/f/\u202eabc': 'Not a directory'",
         {"'/home/f/\u202e", "<abc", "': 'Not a directory'"}},
        {"'/home/f/\u202babc': 'Not a directory'", {"'/home/f/\u202babc': 'Not a directory'"}},
        {"'/home/f/\u2067abc': 'Not a directory'", {"'/home/f/\u2067abc': 'Not a directory'"}},
        {"the folder of /f/\u202eabc cannot be written (Not a directory)",
         {"the folder of /f/\u202e", "<abc", " cannot be written (Not a directory)"}},
        // Past a space in the name too: a quoted path ends at its closing quote, one that is not
        // with the word of its last control.
        {"Couldn't create directory '/\u2026/f/a \u202ebc d': 'Not a directory'",
         {"Couldn't create directory '/\u2026/f/a \u202e", "<bc d", "': 'Not a directory'"}},
        {"'/home/f/a b \u202ecd e': 'Not a directory'",
         {"'/home/f/a b \u202e", "<cd e", "': 'Not a directory'"}},
        {"'/home/f/my \u2067data': 'Not a directory'",
         {"'/home/f/my \u2067data': 'Not a directory'"}},
        {"the folder of /f/a \u202ebc d cannot be written (Not a directory)",
         {"the folder of /f/a \u202e", "<bc", " d cannot be written (Not a directory)"}},
        // A quote closing a word in the name ends it early rather than let the override on.
        {"'/home/f/\u202ea': b': 'Not a directory'",
         {"'/home/f/\u202e", "<a", "': b': 'Not a directory'"}},
        // A folder before another keeps what closes a word in a message: the path goes on.
        {"/\u202eab's)/c", {"/\u202e", "<ab's)", "/c"}},
        {"", {}},
        // Stray bytes are characters of no direction.
        {"/\xff\xd9/مجلد", {"/\xff\xd9/", "<مجلد"}},
        // So are the bytes of an override written overlong: they are no override.
        {"'/home/f/\xf0\x82\x80\xae"
         "abc': 'Not a directory'",
         {"'/home/f/\xf0\x82\x80\xae"
          "abc': 'Not a directory'"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(seen(c.line), c.runs) << c.line;
}

}  // namespace
