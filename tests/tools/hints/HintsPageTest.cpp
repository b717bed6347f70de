/*
 * Checks the hints page generator end to end. fromSources reads the nudge file and every level's
 * solution file under a source root, and returns either the page text or an error. make turns
 * levels, nudges and solutions into HTML, and write puts a page in place on disk. describe speaks
 * a single move, and movesRevealed decides how many of a solution's moves each level's disclosure
 * shows. Several tests work on copies in temporary folders and swap a source or the page for
 * something else, checking each refusal message.
 */
#include "hints/HintsPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hints/Nudges.h"
#include "levels/LevelsWF2.h"
#include "solver/MoveList.h"
#include "support/BoundedChild.h"
#include "support/FileSizeLimit.h"
#include "support/TempFolder.h"

namespace {

// Reads the whole file byte for byte, with no newline translation, so it can be compared exactly
// with a generated page.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Sorted so the result does not depend on the order the directory lists entries in; used to show
// that no temporary file was left beside the page.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::size_t count(const std::string& text, const std::string& part) {
    std::size_t found = 0;
    // Each search restarts one character after the last hit, so overlapping matches count too; for
    // example "aa" occurs twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

// The page is made, never written by hand: a changed solution or nudge shows here until the page
// is made again with "wfhints --write".
TEST(HintsPage, TheCommittedPageIsWhatTheGeneratorMakes) {
    // Builds the page from the real source tree; an empty error is required before its text is
    // compared.
    const HintsPage::Made made = HintsPage::fromSources(WF_SOURCE_DIR);
    ASSERT_EQ(made.error, "");
    EXPECT_EQ(readFile(std::string(WF_SOURCE_DIR) + "/" + HintsPage::PAGE), made.page)
        << "make the page again: build/tools/hints/wfhints --write";
}

// What the page is made from may be anything at all: a pipe, a device or a huge file in a
// source's place is refused at once with what is there, never waited on or read without end, and
// a line of a source is quoted with its control characters shown as '?'.
TEST(HintsPage, ASourceThatIsNotAFileOfASaneSizeIsRefusedAtOnce) {
    namespace fs = std::filesystem;
    // A throwaway source root holding only the nudge file and the solutions folder, which is
    // enough for fromSources to succeed, as the assertion below checks.
    const TempFolder source("wf-hints");
    fs::create_directories(source / "src/levels");
    fs::copy(fs::path(WF_SOURCE_DIR) / HintsPage::NUDGES, source / HintsPage::NUDGES);
    fs::copy(fs::path(WF_SOURCE_DIR) / "src/levels/solutions", source / "src/levels/solutions");
    // Runs the whole generator again on each call, so every check sees the sources as they are at
    // that moment.
    const auto fault = [&source] { return HintsPage::fromSources(source.path().string()).error; };
    ASSERT_EQ(fault(), "");
    // Solution errors carry this full path, while the nudge file's messages use its path relative
    // to the root.
    const std::string solution = (source / "src/levels/solutions/07.txt").string();
    const struct {
        std::string file;
        std::uintmax_t oversized;
        std::string missing;
        std::string folder;
    } sources[] = {
        {HintsPage::NUDGES, HintsPage::MOST_NUDGES_BYTES + 1,
         "cannot read src/levels/hint-nudges.txt: no such file",
         "cannot read src/levels/hint-nudges.txt: it is a folder"},
        {"src/levels/solutions/07.txt", MOST_MOVE_LIST_BYTES + 1,
         solution + ": no readable solution: no such file",
         solution + ": no readable solution: it is a folder"},
    };
    // Each source in turn is moved aside, then replaced by oversized and other non-files and by a
    // folder, then put back. The last check proves the copy is whole again before the next source
    // is broken.
    for (const auto& s : sources) {
        SCOPED_TRACE(s.file);
        const fs::path path = source / s.file;
        const fs::path kept = path.string() + ".kept";
        fs::rename(path, kept);
        EXPECT_EQ(fault(), s.missing);
        // The oversized size is one byte past that source's own limit, MOST_NUDGES_BYTES or
        // MOST_MOVE_LIST_BYTES.
        expectEachRefusedAtOnce(path, s.oversized, fault);
        fs::create_directory(path);
        EXPECT_EQ(fault(), s.folder);
        fs::remove(path);
        fs::rename(kept, path);
        EXPECT_EQ(fault(), "");
    }
    // The explicit length of 25 keeps the embedded NUL, at which a plain C string would end, and
    // the trailing newline. This overwrites solution 07 with a line that does not parse.
    std::ofstream(solution, std::ios::binary)
        << std::string("Vud down\0Vud \033]0;x\007 jump\n", 25);
    // The NUL and each control byte in the quoted line come back as '?', while printable text is
    // quoted unchanged.
    EXPECT_EQ(fault(), solution +
                           ": no readable solution: line 1: expected \"<character> "
                           "<direction> [power]\": \"Vud down?Vud ?]0;x? jump\"");
}

// The page goes in place whole or not at all: a disk that fills up while it is written leaves
// the old page as it was, and a page that is a link is written where the link leads.
TEST(HintsPage, ThePageIsWrittenWholeOrNotAtAll) {
    namespace fs = std::filesystem;
    const TempFolder folder("wf-hints-write");
    const fs::path page = folder / "index.html";
    const std::string old = "<p>The old page.</p>\n";
    std::ofstream(page) << old;
    const std::string made = HintsPage::fromSources(WF_SOURCE_DIR).page;
    // The old page must be under half the new one. A size limit of half the new page then lets the
    // old page fit but stops the new one midway.
    ASSERT_GT(made.size(), 2 * old.size());
    std::string why;
    {
        // The limit lasts only for this block and is lifted before the later writes.
        FileSizeLimit full(made.size() / 2);
        ASSERT_TRUE(full.active());
        EXPECT_FALSE(HintsPage::write(page.string(), made, why));
    }
    // The reason is the system's text for writing past the file size limit.
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(readFile(page.string()), old);
    // Only the page remains: the failed write left no partial or temporary file in the folder.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"index.html"});

    const fs::path link = folder / "link.html";
    fs::create_symlink("index.html", link);
    // Written through a relative link. The page it names gets the new text, and the link itself
    // stays a link.
    ASSERT_TRUE(HintsPage::write(link.string(), made, why)) << why;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(page.string()), made);
    // A link that leads nowhere yet: the page is made where it leads.
    fs::remove(page);
    // index.html was just removed, so the link dangles. The write still creates the target instead
    // of putting a file where the link is.
    ASSERT_TRUE(HintsPage::write(link.string(), old, why)) << why;
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(readFile(page.string()), old);
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"index.html", "link.html"}));
}

// Only a page is replaced: a pipe, a device or a folder in its place is refused at once with what
// it is and left there, never written into or waited on.
TEST(HintsPage, WhatIsNotAPageIsNeverWrittenOver) {
    namespace fs = std::filesystem;
    const TempFolder folder("wf-hints-write");
    const fs::path page = folder / "index.html";
    const std::string made = "<p>A page.</p>\n";
    for (const NotAFile& thing : notFiles(1024 * 1024)) {
        SCOPED_TRACE(thing.what);
        ASSERT_TRUE(thing.make(page));
        // symlink_status does not follow links, so a link made here is compared afterwards as the
        // link itself.
        const fs::file_type before = fs::symlink_status(page).type();
        // Any regular file is a page, however large: it is replaced.
        const bool aPage = fs::is_regular_file(page);
        // The write runs under BoundedChild and returns its answer as text, either "written" or
        // the refusal reason. The finished check below means a write that hangs cannot pass.
        const BoundedChild written = BoundedChild::run([&page, &made] {
            std::string why;
            return HintsPage::write(page.string(), made, why) ? std::string("written") : why;
        });
        EXPECT_TRUE(written.finished) << written.output;
        if (aPage) {
            EXPECT_EQ(written.output, "written");
            EXPECT_EQ(readFile(page.string()), made);
        } else {
            EXPECT_EQ(written.output, thing.reason);
            EXPECT_EQ(fs::symlink_status(page).type(), before);
        }
        fs::remove_all(page);
        // The folder must be empty again, so nothing left over affects the next kind of thing.
        EXPECT_TRUE(fs::is_empty(folder.path()));
    }
}

TEST(HintsPage, NamesEveryLevelOnceInOrderUnderItsChapter) {
    const LevelsWF2 levels;
    const std::string page = HintsPage::fromSources(WF_SOURCE_DIR).page;
    // There are 93 levels in four chapters. Anchors and headings number chapters and levels from
    // 1, while the code indexes from 0.
    ASSERT_EQ(levels.numberOfLevels(), 93);
    std::size_t last = 0;
    for (int chapter = 0; chapter < 4; ++chapter) {
        const std::string heading = "<section id=\"chapter-" + std::to_string(chapter + 1) +
                                    "\">\n<h2>" + levels.chapterTitle[chapter] + "</h2>";
        const std::size_t at = page.find(heading);
        ASSERT_NE(at, std::string::npos) << heading;
        // Every heading and every level anchor must come after the last one found, which checks
        // chapter order and level order within each chapter.
        EXPECT_GT(at, last) << heading;
        last = at;
        for (int i = 0; i < levels.chapterLength(chapter); ++i) {
            const int level = levels.chapterStartLevel[chapter] + i;
            const std::string anchor = "id=\"level-" + std::to_string(level + 1) + "\"";
            // Exactly one occurrence is required, so a level listed twice fails even when its
            // first copy is in place.
            EXPECT_EQ(count(page, anchor), 1u) << anchor;
            const std::size_t here = page.find(anchor);
            EXPECT_GT(here, last) << anchor;
            last = here;
        }
    }
    // One h3 heading and one disclosure per level across the whole page.
    EXPECT_EQ(count(page, "<h3>Level "), 93u);
    EXPECT_EQ(count(page, "<details>"), 93u);
    // The bonus levels are known by their titles too.
    EXPECT_NE(page.find("<h3>Level 76: Yo, I'll Solve It</h3>"), std::string::npos);
    EXPECT_NE(page.find("<h3>Level 93: Meet in the Middle</h3>"), std::string::npos);
    // Level 75 has no title, so its heading stops at the number.
    EXPECT_NE(page.find("<h3>Level 75</h3>"), std::string::npos);
}

TEST(HintsPage, RevealsTheStartOfEachSolutionBehindADisclosure) {
    const LevelsWF2 levels;
    // Hand-made inputs test escaping and the count of revealed moves apart from the real sources.
    std::vector<std::string> nudges(93, "Look again.");
    nudges[0] = "Mind <b>this</b> & \"that\".";
    // Every other level gets a two-move solution.
    std::vector<std::vector<BoardMove>> solutions(93, {{0, 0, -1, false}, {0, 1, 0, false}});
    solutions[0] = {{0, 0, -1, false}, {2, 1, 0, false}, {0, -1, 0, true},
                    {1, 0, 1, true},   {1, 1, 0, false}, {1, 0, -1, false},
                    {0, 0, 1, false},  {2, 0, 1, false}, {0, 0, -1, false}};
    // Level 0's solution has 9 moves, and movesRevealed(9) is 2, so only its first two moves, Vud
    // up and Vuzeve right, appear.
    const std::string page = HintsPage::make(levels, nudges, solutions);
    EXPECT_NE(page.find("<p>Mind &lt;b&gt;this&lt;/b&gt; &amp; &quot;that&quot;.</p>\n<details>\n"
                        "<summary>Show the first 2 moves</summary>\n<ol>\n<li>Vud up</li>\n"
                        "<li>Vuzeve right</li>\n</ol>\n</details>"),
              std::string::npos);
    // The nudge's markup may appear only escaped, never as raw tags.
    EXPECT_EQ(page.find("<b>this"), std::string::npos);
}

TEST(HintsPage, GivesAwayAStartAndNeverTheWholeWay) {
    const struct {
        int length;
        int shown;
    } cases[] = {{1, 1}, {2, 2}, {3, 2}, {11, 2}, {12, 3}, {20, 5}, {24, 6}, {134, 6}};
    // The cases pin down a quarter of the length rounded down, raised to at least 2, never more
    // than the length and at most 6. So 20 gives 5, 11 gives 2, 134 gives 6, and a one-move
    // solution shows its only move.
    for (const auto& c : cases)
        EXPECT_EQ(HintsPage::movesRevealed(c.length), c.shown) << c.length;
}

TEST(HintsPage, SaysEachMoveAsThePlayerMakesIt) {
    const struct {
        BoardMove move;
        const char* said;
    } cases[] = {
        {{0, 0, -1, false}, "Vud up"},
        {{1, 1, 0, false}, "Virovave right"},
        {{2, 0, 1, false}, "Vuzeve down"},
        {{0, -1, 0, true}, "Vud jumps left"},
        {{1, 0, -1, true}, "Virovave steps diagonally up and left"},
        {{1, 1, 0, true}, "Virovave steps diagonally up and right"},
        {{1, 0, 1, true}, "Virovave steps diagonally down and right"},
        {{1, -1, 0, true}, "Virovave steps diagonally down and left"},
    };
    // The first field picks the walker and the next two give the step. With the last field set,
    // Vud jumps that way, while Virovave's step turns 45 degrees counterclockwise, so up becomes
    // up and left.
    for (const auto& c : cases)
        EXPECT_EQ(HintsPage::describe(c.move), c.said) << c.said;
}

TEST(Nudges, OneForEveryLevelOrAClearFault) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"# three levels\n0 First.\n\n2 Third.\n1 Second.\n", ""},
        {"0 First.\n1 Second.\n", "level 2 has no nudge"},
        {"0 First.\n1 Second.\n1 Again.\n2 Third.\n", "line 3: level 1 has a nudge already"},
        {"0 First.\n3 Fourth.\n", "line 2: there is no level 3"},
        {"-1 Before.\n", "line 1: there is no level -1"},
        {"0 First.\nSecond.\n", "line 2: not \"<level index> <nudge>\""},
        {"0First.\n", "line 1: not \"<level index> <nudge>\""},
        {"0 \n", "line 1: the nudge is empty"},
    };
    for (const auto& c : cases) {
        // Three levels are expected. Lines may come in any order, a "#" line and a blank line are
        // skipped, and the nudge is the text after the index and one space.
        const NudgesParse parsed = parseNudges(c.text, 3);
        EXPECT_EQ(parsed.error, c.error) << c.text;
        // Nudges are compared only when parsing succeeded; they come back ordered by level index,
        // whatever the line order.
        if (parsed.ok()) {
            EXPECT_EQ(parsed.nudges, (std::vector<std::string>{"First.", "Second.", "Third."}));
        }
    }
}

}  // namespace
