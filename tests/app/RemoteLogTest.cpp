/*
 * Tests the remote metrics logger: how it keeps user and session numbers in persistent settings,
 * stamps and signs each entry, buffers entries joined by "##", and posts batches to a loopback
 * server, backing off after failures. Each test gets a fresh temp folder for shared objects, a
 * manual clock at 0, and a new stage and log. SetUp clears settings, so stored counters never
 * carry from one test to the next. configuredLog fixes the host, salt, user and session, so entry
 * lines are predictable. Transfers progress only while frames run, so tests drive them with
 * runFramesUntil.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "LoopbackServer.h"
#include "app/RemoteLog.h"
#include "framework/Log.h"
#include "framework/Settings.h"
#include "platform/Clock.h"
#include "platform/Md5.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"
#include "platform/URLLoader.h"
#include "support/TempFolder.h"

namespace {

// The check secret written to metricsSalt; tests also assert that it never shows up in the log
// text.
constexpr const char* SALT = "QWERTYU";

class RemoteLogTest : public ::testing::Test {
  protected:
    // The shared-object folder and the manual clock are set before anything can read them.
    // skipLogging is saved and forced off so log lines are recorded. logStart_ marks how much log
    // text already exists, so log() returns only what this test wrote.
    void SetUp() override {
        platform::SharedObject::setFolder(folder_.path().string());
        platform::Clock::setManual(true);
        platform::Clock::set(0);
        stage_ = std::make_shared<platform::Stage>(1280, 800);
        velm::Log::initInstance(*stage_);
        savedSkipLogging_ = velm::Log::getInstance().skipLogging;
        velm::Log::getInstance().skipLogging = false;
        logStart_ = velm::Log::getInstance().text().size();
        ASSERT_TRUE(settings().init("RemoteLogTest"));
        settings().clearAll();
    }
    // Restores the saved logging flag and clears the settings again, then switches off
    // canUseLocalStorage before the stage is dropped.
    void TearDown() override {
        velm::Log::getInstance().skipLogging = savedSkipLogging_;
        settings().clearAll();
        settings().canUseLocalStorage = false;
        stage_.reset();
    }
    static velm::Settings& settings() { return velm::Settings::getInstance(); }

    // A logger that sends to host, as user 42 in session 3.
    std::unique_ptr<RemoteLog> configuredLog(const std::string& host) {
        settings().set("metricsHost", host);
        settings().set("metricsSalt", SALT);
        auto remote = std::make_unique<RemoteLog>();
        remote->enabled = true;
        remote->userId = 42;
        remote->sessionNumber = 3;
        return remote;
    }
    // Builds the expected buffered form of one entry: the event line, "::", then the first 8 hex
    // digits of the MD5 of the line with the salt appended. eventLine reads the clock, so this
    // must run at the same clock time as the matching writeLine.
    static std::string entry(const RemoteLog& remote, const std::string& message) {
        const std::string line = remote.eventLine(message);
        return line + "::" + platform::md5Hex(line + SALT).substr(0, 8);
    }
    std::string log() const { return velm::Log::getInstance().text().substr(logStart_); }
    // Runs frames until the request in flight has ended.
    static bool untilSent(const RemoteLog& remote) {
        // An empty beingSent means no request is in flight; returns false if the frames run out
        // first.
        return runFramesUntil([&remote] { return remote.beingSent.empty(); });
    }

  private:
    TempFolder folder_{"wf-remotelog"};
    std::shared_ptr<platform::Stage> stage_;
    size_t logStart_ = 0;
    bool savedSkipLogging_ = false;
};

// With settings cleared, the first logger draws a user number in [0, USER_ID_RANGE), stores it and
// starts at session 1. The second logger reads back the same user, raises the stored session to 2
// and starts disabled.
TEST_F(RemoteLogTest, EachStartIsCountedAndTheUserNumberDrawnOnce) {
    RemoteLog first;
    EXPECT_GE(first.userId, 0);
    EXPECT_LT(first.userId, RemoteLog::USER_ID_RANGE);
    EXPECT_EQ(first.sessionNumber, 1);
    EXPECT_EQ(settings().getInt("userId", -1), first.userId);
    RemoteLog second;
    EXPECT_EQ(second.userId, first.userId);
    EXPECT_EQ(second.sessionNumber, 2);
    EXPECT_EQ(settings().getInt("sessionNumber", 0), 2);
    EXPECT_FALSE(second.enabled);
}

// Each row gives the stored session, the session expected after start, the stored user, and
// whether that user survives. A stored 41 reads back as 42; max-1 becomes max and max stays at
// max. Values above int range, negative values or 1e300 restart the count at 1.
TEST_F(RemoteLogTest, CountsReadBackOutOfRangeAreMendedNeverOverflowed) {
    const int most = std::numeric_limits<int>::max();
    const struct {
        nlohmann::json storedSession;
        int session;
        nlohmann::json storedUser;
        bool userKept;
    } cases[] = {
        {41, 42, 7, true},
        // The count stops at the largest it can hold.
        {most - 1, most, 0, true},
        {most, most, RemoteLog::USER_ID_RANGE - 1, true},
        // Beyond it, or below 0, the count is damaged and starts again; so is a user number
        // outside its range, which is drawn afresh.
        {nlohmann::json(int64_t(most) + 1), 1, RemoteLog::USER_ID_RANGE, false},
        {-5, 1, -2, false},
        {1e300, 1, nlohmann::json(uint64_t(1) << 63), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.storedSession.dump() + " " + c.storedUser.dump());
        settings().set("sessionNumber", c.storedSession);
        settings().set("userId", c.storedUser);
        // Each construction reads both settings and writes them back, so the next iteration's
        // set() calls override them.
        const RemoteLog started;
        EXPECT_EQ(started.sessionNumber, c.session);
        EXPECT_EQ(settings().get("sessionNumber", nullptr), c.session);
        EXPECT_GE(started.userId, 0);
        EXPECT_LT(started.userId, RemoteLog::USER_ID_RANGE);
        // The user number is always written back, whether it was kept or drawn again, and it
        // always lies within range.
        EXPECT_EQ(settings().get("userId", nullptr), started.userId);
        if (c.userKept) {
            EXPECT_EQ(started.userId, c.storedUser);
        }
    }
}

// A disabled logger buffers nothing. Neither checkSend, run well past any interval, nor an
// explicit send issues a request.
TEST_F(RemoteLogTest, SwitchedOffItKeepsAndSendsNothing) {
    LoopbackServer server(200, "");
    ASSERT_TRUE(server.ok());
    auto remote = configuredLog(server.url(""));
    remote->enabled = false;
    remote->writeLine("Started 1", false, 1);
    platform::Clock::set(100000);
    remote->checkSend();
    remote->send();
    // The condition never holds, so all 100 frames run, which gives any stray request time to
    // reach the server.
    runFramesUntil([] { return false; }, 100);
    EXPECT_TRUE(remote->unsentData.empty());
    EXPECT_TRUE(remote->beingSent.empty());
    EXPECT_TRUE(server.requests().empty());
}

// formatNumber pads with leading zeros up to the width and never truncates: 123456 in width 5
// stays six digits. The default width is 5.
TEST_F(RemoteLogTest, NumberFields) {
    RemoteLog remote;
    const struct {
        long long number;
        int width;
        const char* text;
    } cases[] = {{7, 5, "00007"}, {42, 9, "000000042"}, {123456, 5, "123456"}, {0, 3, "000"}};
    for (const auto& c : cases) {
        EXPECT_EQ(remote.formatNumber(c.number, c.width), c.text);
    }
    EXPECT_EQ(remote.formatNumber(7), "00007");
}

TEST_F(RemoteLogTest, EntriesAreStampedCheckedAndJoined) {
    auto remote = configuredLog("http://127.0.0.1:9");
    platform::Clock::set(123456);
    // At clock 123456, user 42 fills nine digits, session 3 fills three, and the time field reads
    // 01234, followed by 0 and the quoted message.
    EXPECT_EQ(remote->eventLine("Skipped logo"), "000000042 003 01234 0 \"Skipped logo\"");
    remote->writeLine("Skipped logo", false, 1);
    const std::string first = entry(*remote, "Skipped logo");
    EXPECT_EQ(remote->unsentData, first);
    // A message containing quotes is stored as given, and the new entry is appended after a "##"
    // separator.
    remote->writeLine("Say \"hi\"", false, 2);
    EXPECT_EQ(remote->unsentData, first + "##" + entry(*remote, "Say \"hi\""));
    EXPECT_EQ(log().find(SALT), std::string::npos);
}

// An empty host with a salt, and a host with an empty salt, both refuse to send and leave the
// buffer exactly as it was.
TEST_F(RemoteLogTest, WithoutHostOrCheckNothingIsSent) {
    for (const auto& [host, salt] :
         {std::pair<std::string, std::string>{"", SALT}, {"http://127.0.0.1:9", ""}}) {
        settings().set("metricsHost", host);
        settings().set("metricsSalt", salt);
        RemoteLog remote;
        remote.enabled = true;
        remote.writeLine("Started 1", false, 1);
        const std::string kept = remote.unsentData;
        remote.send();
        EXPECT_TRUE(remote.beingSent.empty());
        EXPECT_EQ(remote.unsentData, kept);
    }
    EXPECT_NE(log().find("*** No metrics host or check configured, no send"), std::string::npos);
}

// send moves the whole buffer into beingSent and empties unsentData. The server must see exactly
// one form with message=batch, and the reply body is never checked.
TEST_F(RemoteLogTest, ABatchIsPostedAsTheMessageVariable) {
    LoopbackServer server(200, "ignored");
    ASSERT_TRUE(server.ok());
    auto remote = configuredLog(server.url(""));
    remote->writeLine("Started 1", false, 1);
    remote->writeLine("Completed 1", false, 1);
    const std::string batch = remote->unsentData;
    remote->send();
    EXPECT_EQ(remote->beingSent, batch);
    EXPECT_TRUE(remote->unsentData.empty());
    ASSERT_TRUE(untilSent(*remote));
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], platform::URLLoader::encodeForm({{"message", batch}}));
    EXPECT_EQ(remote->errors, 0);
    EXPECT_NE(log().find("*** Server received " + std::to_string(batch.size()) + " bytes"),
              std::string::npos);
    EXPECT_EQ(log().find(SALT), std::string::npos);

    // An empty buffer still sends one entry.
    remote->send();
    ASSERT_TRUE(untilSent(*remote));
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[1],
              platform::URLLoader::encodeForm({{"message", entry(*remote, "Keepalive")}}));
}

// The first host answers 500. The second is plain http to a non-loopback host, which the loader's
// policy refuses with a security error. B is written while A is in flight. On failure, A goes back
// in front of B, then an error entry follows.
TEST_F(RemoteLogTest, AFailedBatchGoesBackInFrontAndCoolsDown) {
    LoopbackServer failing(500, "");
    ASSERT_TRUE(failing.ok());
    const std::string hosts[] = {failing.url(""), "http://wrenfold.example"};
    for (const std::string& host : hosts) {
        auto remote = configuredLog(host);
        remote->writeLine("A", false, 1);
        const std::string a = remote->unsentData;
        remote->send();
        remote->writeLine("B", false, 1);
        const std::string b = entry(*remote, "B");
        // B's entry was stamped at time 0. The failure is handled at 1000, so the error entry and
        // tryAgainAt use 1000.
        platform::Clock::set(1000);
        ASSERT_TRUE(untilSent(*remote)) << host;
        EXPECT_EQ(remote->unsentData, a + "##" + b + "##" + entry(*remote, "ERROR SENDING DATA"))
            << host;
        EXPECT_EQ(remote->errors, 1) << host;
        EXPECT_EQ(remote->tryAgainAt, 1000 + RemoteLog::ERROR_COOLDOWN_TIME) << host;
        remote->send();
        EXPECT_TRUE(remote->beingSent.empty()) << host;
        EXPECT_NE(log().find("*** Still on error cooldown"), std::string::npos);
        // The clock is reset so that the next host's entries are stamped at 0 again.
        platform::Clock::set(0);
    }
    EXPECT_NE(log().find("*** SECURITY ERROR"), std::string::npos);
}

// Six failed sends in a row block any further send. The server still shows 6 requests after the
// seventh call and 100 frames.
TEST_F(RemoteLogTest, SixFailuresInARowEndTheSendingAndOneSuccessForgivesThem) {
    LoopbackServer failing(500, "");
    LoopbackServer working(200, "");
    ASSERT_TRUE(failing.ok() && working.ok());
    auto remote = configuredLog(failing.url(""));
    int clock = 0;
    for (int attempt = 0; attempt < 6; ++attempt) {
        remote->send();
        ASSERT_TRUE(untilSent(*remote));
        // Each send is placed past the cooldown, so only the error count, never the cooldown, can
        // stop the seventh.
        clock += RemoteLog::ERROR_COOLDOWN_TIME + 1;
        platform::Clock::set(clock);
    }
    EXPECT_EQ(remote->errors, 6);
    EXPECT_EQ(failing.requests().size(), 6u);
    remote->send();
    runFramesUntil([] { return false; }, 100);
    EXPECT_EQ(failing.requests().size(), 6u);
    EXPECT_NE(log().find("*** Too many errors, no send"), std::string::npos);

    // Before giving up, a delivered batch sets the count back.
    auto recovering = configuredLog(working.url(""));
    // One short of giving up, a single delivered batch resets errors to 0.
    recovering->errors = 5;
    recovering->send();
    ASSERT_TRUE(untilSent(*recovering));
    EXPECT_EQ(recovering->errors, 0);
}

// An empty host means nothing is ever sent. Two thousand 100+ character entries far exceed
// MAX_UNSENT. The buffer must be trimmed from the front to between half and all of MAX_UNSENT.
TEST_F(RemoteLogTest, TheUnsentEntriesAreBounded) {
    auto remote = configuredLog("");
    const std::string message(100, 'm');
    for (int i = 0; i < 2000; ++i)
        remote->writeLine(message + std::to_string(i), false, 1);
    EXPECT_LE(remote->unsentData.size(), RemoteLog::MAX_UNSENT);
    EXPECT_GT(remote->unsentData.size(), RemoteLog::MAX_UNSENT / 2);
    EXPECT_EQ(remote->unsentData.rfind("##", 0), std::string::npos) << "starts on an entry";
    // The first 10 characters are the padded user number and a space ("000000042 "), which shows
    // that trimming cut at an entry boundary.
    EXPECT_EQ(remote->unsentData.substr(0, 10), remote->eventLine("").substr(0, 10));
    const std::string last = entry(*remote, message + "1999");
    // The newest entry must survive whole at the end.
    EXPECT_EQ(remote->unsentData.substr(remote->unsentData.size() - last.size()), last);
}

// Sending is triggered by time or size. At exactly SEND_INTERVAL*100 past lastSent nothing is
// sent, while 100 more starts a send, so the test is strictly greater than.
TEST_F(RemoteLogTest, LinesGoOutOnceTheyFillABatchOrTheIntervalPasses) {
    LoopbackServer server(200, "");
    ASSERT_TRUE(server.ok());
    auto remote = configuredLog(server.url(""));
    remote->lastSent = 0;
    remote->writeLine("short", false, 1);
    platform::Clock::set(RemoteLog::SEND_INTERVAL * 100);
    remote->checkSend();
    EXPECT_TRUE(remote->beingSent.empty()) << "exactly the interval is not yet more";
    platform::Clock::set(RemoteLog::SEND_INTERVAL * 100 + 100);
    remote->checkSend();
    EXPECT_FALSE(remote->beingSent.empty());
    ASSERT_TRUE(untilSent(*remote));

    // Writes 50-character lines until writeLine itself starts a send. That batch must be at least
    // SEND_THRESHOLD, for two requests in all.
    while (remote->unsentData.size() < RemoteLog::SEND_THRESHOLD && remote->beingSent.empty())
        remote->writeLine(std::string(50, 'x'), false, 1);
    EXPECT_FALSE(remote->beingSent.empty());
    EXPECT_GE(remote->beingSent.size(), RemoteLog::SEND_THRESHOLD);
    ASSERT_TRUE(untilSent(*remote));
    EXPECT_EQ(server.requests().size(), 2u);
}

}  // namespace
