#include "platform/System.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Clock.h"
#include "support/BoundedChild.h"
#include "support/TempFolder.h"

namespace platform {
namespace {

TEST(OpenWebPage, RefusesAnythingButPlainWebAddresses) {
    const char* refused[] = {
        "file:///etc/passwd",     "javascript:alert(1)",       "ftp://example.org/",
        "httpx://example.org/",   "http:/example.org",         "https://example.org/a b",
        "https://example.org/\n", "https://example.org/;\x7f", "",
        "  https://example.org/",
    };
    std::vector<std::string> opened;
    setWebPageHandler([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    for (const char* url : refused)
        EXPECT_FALSE(openWebPage(url)) << url;
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(openWebPage("HTTPS://example.org/a?b=c#d"));
    EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://example.org/a?b=c#d"});
    setWebPageHandler(nullptr);
}

// SDL reports an address opened even where there is no program to open it; the player must
// learn that nothing came of it.
TEST(OpenWebPage, FailsWhereThereIsNoProgramToOpenPages) {
    const TempFolder empty("wf-no-opener");
    const char* before = std::getenv("PATH");
    const std::string path = before ? before : "";
    setenv("PATH", empty.path().c_str(), 1);
    setWebPageHandler(nullptr);
    EXPECT_FALSE(openWebPage("https://example.org/"));
    EXPECT_FALSE(openPackagedPage("wrenfold/how-to-play/index.html"));
    setenv("PATH", path.c_str(), 1);
}

TEST(ExitRequest, RemembersTheStatus) {
    requestExit(3);
    EXPECT_TRUE(exitRequested());
    EXPECT_EQ(exitStatus(), 3);
}

TEST(Clock, ManualTimeIsSetAndAdvancedByHand) {
    Clock::setManual(true);
    Clock::set(1000);
    EXPECT_EQ(getTimer(), 1000);
    Clock::advance(16);
    EXPECT_EQ(getTimer(), 1016);
    Clock::advance(-5);  // never backwards
    EXPECT_EQ(Clock::getTimer(), 1016);
    // Back to real time, carrying on from the manual reading.
    Clock::setManual(false);
    EXPECT_FALSE(Clock::manual());
    EXPECT_GE(getTimer(), 1016);
}

// What the game writes on its standard output and error reaches a terminal: nothing in a line may
// drive it, while a name in any script still reads.
TEST(TraceLine, ControlsAndStrayBytesShowAsQuestionMarksAndLettersStay) {
    const struct {
        std::string line;
        std::string shown;
    } cases[] = {
        {"plain words", "plain words"},
        {"tab\tcarriage\rline\nend", "tab?carriage?line?end"},
        {"title \x1b]0;x\x07 bell", "title ?]0;x? bell"},
        {"delete \x7f", "delete ?"},
        {"C1 \xC2\x9B"
         "2J",
         "C1 ?2J"},
        {"lone \x9B"
         "31m and \x9A\x9C",
         "lone ?31m and ??"},
        {"overlong \xC0\x9B \xE0\x80\x9B", "overlong ?? ???"},
        {"surrogate \xED\xA0\x80, past the last \xF4\x90\x80\x80",
         "surrogate ???, past the last ????"},
        {"cut \xE2\x82", "cut ??"},
        {"Caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x90\xA6", "Caf\xC3\xA9 \xE6\x97\xA5 \xF0\x9F\x90\xA6"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStdout();
        traceLine(c.line);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.shown + "\n");
        testing::internal::CaptureStderr();
        warn(c.line);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.shown + "\n");
    }
}

// SDL's own lines name paths from outside too (a font, an icon): the game has them go as its own.
TEST(TraceLine, SdlLogLinesKeepTheirFormAndShowControlsAsQuestionMarks) {
    SDL_LogOutputFunction before = nullptr;
    void* beforeData = nullptr;
    SDL_LogGetOutputFunction(&before, &beforeData);
    sendLibraryLogToWarn();
    testing::internal::CaptureStderr();
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "Text: cannot open font '%s'", "\x1b]0;x\x07.ttf");
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "lone \x9b");
    const std::string written = testing::internal::GetCapturedStderr();
    SDL_LogSetOutputFunction(before, beforeData);
    EXPECT_EQ(written, "WARN: Text: cannot open font '?]0;x?.ttf'\nINFO: lone ?\n");
}

// A pipe takes a line whole in one write only up to PIPE_BUF bytes.
TEST(TraceLine, ALongLineIsCutOnACharacterBoundaryToWhatAPipeTakesAtOnce) {
    std::string line;
    for (int i = 0; i < PIPE_BUF; ++i)
        line += "\xC3\xA9";
    testing::internal::CaptureStdout();
    traceLine(line);
    const std::string written = testing::internal::GetCapturedStdout();
    ASSERT_LE(written.size(), size_t{PIPE_BUF});
    EXPECT_GE(written.size(), size_t{PIPE_BUF} - 2);
    EXPECT_EQ(written.back(), '\n');
    EXPECT_EQ(written.size() % 2, 1u) << "a character cut in two";
    EXPECT_EQ(line.compare(0, written.size() - 1, written, 0, written.size() - 1), 0);
}

// Standard output and error a pipe that nobody reads (a launcher's, "game | sleep 600"): once it
// is full, a line is dropped instead of holding up the game.
TEST(TraceLine, ALineAFullPipeCannotTakeIsDroppedWithoutWaiting) {
    const BoundedChild child = BoundedChild::run([] {
        int ends[2];
        if (::pipe(ends) != 0) return std::string("no pipe");
        ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
        const std::string page(PIPE_BUF, 'x');
        while (::write(ends[1], page.data(), page.size()) > 0) {
        }
        // Full, and waiting again as a standard output does.
        ::fcntl(ends[1], F_SETFL, 0);
        ::dup2(ends[1], STDOUT_FILENO);
        ::dup2(ends[1], STDERR_FILENO);
        traceLine("a trace line");
        warn("a warning");
        return std::string("went on");
    });
    EXPECT_TRUE(child.finished);
    EXPECT_EQ(child.output, "went on");
}

}  // namespace
}  // namespace platform
