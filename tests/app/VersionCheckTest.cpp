/*
 * Tests VersionCheck at two levels. parseAnswer alone turns a server reply into a notice with text
 * and a link; through the app fixture, the game starts against a loopback server and the reply
 * reaches the menus' update notice. A reply splits on '|', and only the first two parts count. The
 * link must be an http or https address with a host, so a bad link empties both fields. Through
 * the app, failures leave no notice and no stderr error, the game stays in logo mode, and a slow
 * host never stalls its ticks.
 */
#include <gtest/gtest.h>

#include <string>

#include "AppTestSupport.h"
#include "LoopbackServer.h"
#include "app/VersionCheck.h"

namespace {

// Trailing CR/LF is dropped. Empty text with a valid link still gives a notice. Bell, tab, ESC and
// a two-byte C1 control character are removed, while "[31m" and accented UTF-8 are kept.
TEST(VersionCheckAnswer, ANoticeNeedsTwoPartsAndAWebLink) {
    const struct {
        std::string reply;
        std::string text;
        std::string url;
    } cases[] = {
        {"New version!|https://wrenfold.example/get", "New version!",
         "https://wrenfold.example/get"},
        {"Update|http://wrenfold.example/get|extra|more", "Update", "http://wrenfold.example/get"},
        {"Update|HTTPS://wrenfold.example/get\r\n", "Update", "HTTPS://wrenfold.example/get"},
        {"|https://wrenfold.example/get", "", "https://wrenfold.example/get"},
        {"No bar here", "", ""},
        {"", "", ""},
        {"Update|javascript:alert(1)", "", ""},
        {"Update|file:///etc/passwd", "", ""},
        {"Update|ftp://wrenfold.example/", "", ""},
        {"Update|https://", "", ""},
        {"Update|https://wrenfold.example/a b", "", ""},
        {"Update|", "", ""},
        {"Bell\a and\ttab\x1b[31m|https://w.example/", "Bell andtab[31m", "https://w.example/"},
        {"C1 \xC2\x9B"
         "control|https://w.example/",
         "C1 control", "https://w.example/"},
        {"Caf\xC3\xA9|https://w.example/", "Caf\xC3\xA9", "https://w.example/"},
    };
    for (const auto& c : cases) {
        const VersionCheck::Notice notice = VersionCheck::parseAnswer(c.reply);
        EXPECT_EQ(notice.text, c.text) << c.reply;
        EXPECT_EQ(notice.url, c.url) << c.reply;
    }
}

// Each character here takes 2 bytes, so a cap of MAX_NOTICE_CHARS characters gives
// 2*MAX_NOTICE_CHARS bytes, cut between characters. A link longer than MAX_LINK_CHARS is rejected
// outright rather than cut.
TEST(VersionCheckAnswer, TheNoticeIsCappedOnACharacterBoundary) {
    std::string longText;
    for (size_t i = 0; i < VersionCheck::MAX_NOTICE_CHARS + 50; ++i)
        longText += "\xC3\xA9";
    const VersionCheck::Notice notice = VersionCheck::parseAnswer(longText + "|https://w.example/");
    EXPECT_EQ(notice.text.size(), 2 * VersionCheck::MAX_NOTICE_CHARS);
    EXPECT_EQ(notice.text, longText.substr(0, 2 * VersionCheck::MAX_NOTICE_CHARS));

    const std::string longLink =
        "https://w.example/" + std::string(VersionCheck::MAX_LINK_CHARS, 'a');
    EXPECT_EQ(VersionCheck::parseAnswer("Update|" + longLink).url, "");
}

class VersionCheckThroughTheApp : public WrenfoldAppFixture {
  protected:
    // Starts the game against url and runs frames until the check has ended.
    void startAgainst(const std::string& url) {
        app->versionCheckUrl = url;
        testing::internal::CaptureStderr();
        testing::internal::CaptureStdout();
        start();
        const bool ended = runFramesUntil([this] {
            return !screens->callsStartingWith("update notice").empty() ||
                   logHas("*** Error checking version") || logHas("*** SECURITY ERROR");
        });
        stdoutText = testing::internal::GetCapturedStdout();
        stderrText = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ended) << log();
    }
    std::string stdoutText;
    std::string stderrText;
};

TEST_F(VersionCheckThroughTheApp, AnAnswerFeedsTheMenusNotice) {
    LoopbackServer server(200, "A new Wrenfold is out|https://wrenfold.example/get");
    ASSERT_TRUE(server.ok());
    startAgainst(server.url(VersionCheck::PATH));
    EXPECT_EQ(app->updateCheckText, "A new Wrenfold is out");
    EXPECT_EQ(app->updateCheckUrl, "https://wrenfold.example/get");
    EXPECT_EQ(screens->callsStartingWith("update notice").size(), 1u);
    EXPECT_EQ(server.requests(), std::vector<std::string>{"currentVersion=1.0"});
    EXPECT_NE(stdoutText.find("UPDATECHECK: A new Wrenfold is out|https://wrenfold.example/get"),
              std::string::npos)
        << stdoutText;
    EXPECT_TRUE(logHas("*** OPEN"));
    EXPECT_TRUE(logHas("*** HTTP STATUS"));
}

// answered means the server returned 200, which gives exactly one notice call even with empty
// text. A 500, a refused port and a policy-refused URL give none, an empty link and an error log
// line.
TEST_F(VersionCheckThroughTheApp, NoUsableAnswerGivesNoNoticeAndNoErrorBox) {
    LoopbackServer noBar(200, "Nothing new");
    LoopbackServer threeParts(200, "Update|https://wrenfold.example/get|ignored");
    LoopbackServer badScheme(200, "Update|javascript:alert(1)");
    LoopbackServer failing(500, "Update|https://wrenfold.example/get");
    RefusedPort refused;
    ASSERT_TRUE(noBar.ok() && threeParts.ok() && badScheme.ok() && failing.ok() && refused.ok());
    const struct {
        std::string url;
        bool answered;
        std::string text;
    } cases[] = {
        {noBar.url(), true, ""},
        {threeParts.url(), true, "Update"},
        {badScheme.url(), true, ""},
        {failing.url(), false, ""},
        {refused.url(), false, ""},
        {"http://wrenfold.example/scripts/wf_version_check.php", false, ""},
    };
    for (const auto& c : cases) {
        // Each case rebuilds the fixture so that notice calls and log text do not carry over.
        TearDown();
        SetUp();
        startAgainst(c.url);
        EXPECT_EQ(app->updateCheckText, c.text) << c.url;
        EXPECT_EQ(screens->callsStartingWith("update notice").size(), c.answered ? 1u : 0u)
            << c.url;
        if (!c.answered) {
            EXPECT_TRUE(app->updateCheckUrl.empty()) << c.url;
            EXPECT_TRUE(logHas("*** Error checking version") || logHas("*** SECURITY ERROR"))
                << c.url;
        }
        // No failure may write "Error" to stderr, and the game still shows the logo.
        EXPECT_EQ(stderrText.find("Error"), std::string::npos) << stderrText;
        EXPECT_EQ(app->mode(), "logo");
    }
}

TEST_F(VersionCheckThroughTheApp, ASlowHostNeverHoldsUpTheGame) {
    LoopbackServer slow(200, "Update|https://wrenfold.example/get");
    ASSERT_TRUE(slow.ok());
    slow.hold();
    app->versionCheckUrl = slow.url();
    start();
    // One frame advances the clock by 17 and dispatches a single enter-frame.
    const auto frame = [&] {
        platform::Clock::advance(17);
        stage->dispatchEnterFrame();
    };
    ASSERT_TRUE(runFramesUntil([&] {
        frame();
        return !slow.requests().empty();
    }));
    // The game steps on while the host holds its answer back.
    const int ticks = app->tickNumber();
    for (int i = 0; i < 20; ++i)
        frame();
    // More than 10 ticks in 20 frames while the reply is held show that the check never blocks the
    // game loop.
    EXPECT_GT(app->tickNumber(), ticks + 10);
    EXPECT_TRUE(app->updateCheckText.empty());

    slow.release();
    ASSERT_TRUE(runFramesUntil([&] {
        frame();
        return !app->updateCheckText.empty();
    }));
}

}  // namespace
