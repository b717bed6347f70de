#include "platform/System.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Clock.h"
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

}  // namespace
}  // namespace platform
