/*
 * Tests URLLoader's static URL policy and form encoding, and its asynchronous transfers against a
 * loopback server. EventLog records every event type the loader dispatches, with the last HTTP
 * status and error text. ended() reports when a terminal event has arrived, and tests poll it
 * through runFramesUntil because events are delivered only while frames run. The transfer tests
 * cover success, exactly one error event per failure, frames that never block on a slow reply,
 * cancellation by close or destruction, and a restart from inside a handler.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "platform/URLLoader.h"

namespace {

using platform::URLLoader;

// Every event a loader sends, in order, with the text of errors and the status.
struct EventLog {
    // Adds one listener per event type. Each lambda captures this, so the EventLog must stay where
    // it was constructed while the loader can dispatch.
    explicit EventLog(URLLoader& loader) {
        for (const char* type :
             {URLLoader::OPEN, platform::ProgressEvent::PROGRESS,
              platform::HTTPStatusEvent::HTTP_STATUS, platform::Event::COMPLETE,
              platform::ErrorEvent::IO_ERROR, platform::ErrorEvent::SECURITY_ERROR}) {
            loader.addEventListener(type, [this](platform::Event& e) {
                types.push_back(e.type);
                // The latest HTTPStatusEvent sets status and the latest ErrorEvent sets text;
                // other events leave both unchanged.
                if (auto* reply = dynamic_cast<platform::HTTPStatusEvent*>(&e)) {
                    status = reply->status;
                }
                if (auto* error = dynamic_cast<platform::ErrorEvent*>(&e)) text = error->text;
            });
        }
    }
    // Ends on complete, ioError or securityError; with no events at all it is false.
    bool ended() const {
        return !types.empty() && (types.back() == "complete" || types.back() == "ioError" ||
                                  types.back() == "securityError");
    }
    std::vector<std::string> types;
    long status = 0;
    std::string text;
};

TEST(URLLoaderPolicy, FetchesHttpsAnywhereAndPlainHttpOnlyOnLoopback) {
    const struct {
        const char* url;
        bool allowed;
    } cases[] = {
        {"https://www.vantrelgames.com/scripts/wf_version_check.php", true},
        {"HTTPS://www.vantrelgames.com/", true},
        {"https://wrenfold.example/scripts/wf_version_check.php", false},
        {"https://WRENFOLD.EXAMPLE./", false},
        {"https://example/", false},
        {"http://127.0.0.1:8080/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:9/x", true},
        {"http://wrenfold.example/x", false},
        {"http://127.0.0.1.example/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"", false},
        {"https://", false},
        {"https://wrenfold.example/a b", false},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_EQ(URLLoader::allowedUrl(c.url, &why), c.allowed) << c.url;
        // The reason string is filled exactly when the URL is refused.
        EXPECT_EQ(why.empty(), c.allowed) << c.url << ": " << why;
    }
}

// Variables are joined as name=value with & in the given order. Reserved characters are
// percent-encoded, with a space as %20, and each UTF-8 byte is encoded separately. An empty list
// gives an empty string.
TEST(URLLoaderForm, EncodesVariablesInOrder) {
    EXPECT_EQ(URLLoader::encodeForm({{"currentVersion", "1.0"}}), "currentVersion=1.0");
    EXPECT_EQ(URLLoader::encodeForm({{"message", "a \"b\"::c##d&e=f"}, {"x", "\xC3\xA4"}}),
              "message=a%20%22b%22%3A%3Ac%23%23d%26e%3Df&x=%C3%A4");
    EXPECT_EQ(URLLoader::encodeForm({}), "");
}

TEST(URLLoaderTransfer, PostsTheFormAndCompletesWithTheBody) {
    LoopbackServer server(200, "Notice|https://wrenfold.example/get");
    ASSERT_TRUE(server.ok());
    URLLoader loader;
    EventLog events(loader);
    loader.load({server.url("/scripts/wf_version_check.php"), {{"currentVersion", "1.0"}}});
    EXPECT_TRUE(loader.busy());
    // load() only starts the transfer; every event, even open, arrives in a later frame.
    EXPECT_TRUE(events.types.empty()) << "events come from the frame loop, never from load()";
    ASSERT_TRUE(runFramesUntil([&] { return events.ended(); }));

    EXPECT_EQ(events.types.front(), "open");
    EXPECT_EQ(events.types.back(), "complete");
    EXPECT_EQ(events.status, 200);
    EXPECT_EQ(loader.data, "Notice|https://wrenfold.example/get");
    EXPECT_FALSE(loader.busy());
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0], "currentVersion=1.0");
}

// HTTP 500 and 404, a body one byte over MAX_BODY_BYTES (status 200, yet ioError), a refused
// connection (status 0), and URLs the policy refuses (securityError). Each must end in exactly one
// error event with text, no complete, and empty data.
TEST(URLLoaderTransfer, FailuresEndInOneErrorEvent) {
    LoopbackServer serverError(500, "Notice|https://wrenfold.example/get");
    LoopbackServer notFound(404, "");
    LoopbackServer huge(200, std::string(URLLoader::MAX_BODY_BYTES + 1, 'x'));
    RefusedPort refused;
    ASSERT_TRUE(serverError.ok() && notFound.ok() && huge.ok() && refused.ok());
    const struct {
        std::string url;
        const char* event;
        long status;
    } cases[] = {
        {serverError.url(), "ioError", 500},
        {notFound.url(), "ioError", 404},
        {huge.url(), "ioError", 200},
        {refused.url(), "ioError", 0},
        {"http://wrenfold.example/x", "securityError", 0},
        {"javascript:alert(1)", "securityError", 0},
    };
    for (const auto& c : cases) {
        URLLoader loader;
        EventLog events(loader);
        loader.load({c.url, {{"currentVersion", "1.0"}}});
        ASSERT_TRUE(runFramesUntil([&] { return events.ended(); })) << c.url;
        EXPECT_EQ(events.types.back(), c.event) << c.url;
        EXPECT_EQ(std::count(events.types.begin(), events.types.end(), c.event), 1) << c.url;
        EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "complete"), 0) << c.url;
        EXPECT_EQ(events.status, c.status) << c.url;
        EXPECT_FALSE(events.text.empty()) << c.url;
        EXPECT_TRUE(loader.data.empty()) << c.url;
    }
}

TEST(URLLoaderTransfer, AFrameNeverWaitsForTheNetwork) {
    LoopbackServer slow(200, "late");
    ASSERT_TRUE(slow.ok());
    // hold() makes the server keep its reply until release().
    slow.hold();
    URLLoader loader;
    EventLog events(loader);
    loader.load({slow.url(), {}});
    // Frames go on while the host has the request and holds its reply back; a frame that waited
    // for the reply would return only with it.
    ASSERT_TRUE(runFramesUntil([&] { return !slow.requests().empty(); }));
    for (int i = 0; i < 20; ++i)
        platform::EventDispatcher::broadcastEnterFrame();
    EXPECT_FALSE(events.ended());

    slow.release();
    ASSERT_TRUE(runFramesUntil([&] { return events.ended(); }));
    EXPECT_EQ(events.types.back(), "complete");
    EXPECT_EQ(loader.data, "late");
}

// close() straight after load() means no events at all and not busy. The second loader's OPEN
// handler destroys the loader inside its own dispatch. After that, no further event may fire and
// nothing may touch it.
TEST(URLLoaderTransfer, ClosingOrDestroyingStopsEveryEvent) {
    LoopbackServer server(200, "body", 100);
    ASSERT_TRUE(server.ok());
    URLLoader closed;
    EventLog closedEvents(closed);
    closed.load({server.url(), {}});
    closed.close();
    EXPECT_FALSE(closed.busy());

    // A handler that lets its loader go ends the transfer without touching it again.
    auto owned = std::make_unique<URLLoader>();
    int opens = 0;
    owned->addEventListener(URLLoader::OPEN, [&](platform::Event&) {
        ++opens;
        owned.reset();
    });
    owned->load({server.url(), {}});
    ASSERT_TRUE(runFramesUntil([&] { return opens == 1; }));
    // Frames past the host's delay: a transfer not truly stopped would have its reply by then.
    for (int i = 0; i < 50; ++i) {
        platform::EventDispatcher::broadcastEnterFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(closedEvents.types.empty());
    EXPECT_EQ(opens, 1);
    EXPECT_FALSE(owned);
}

// The OPEN handler calls load() again on the same loader, so the first transfer is abandoned. Only
// one complete arrives, carrying the second body. The restarted flag stops the second open from
// restarting once more.
TEST(URLLoaderTransfer, AHandlerMayStartTheNextTransfer) {
    LoopbackServer first(200, "first", 50);
    LoopbackServer second(200, "second");
    ASSERT_TRUE(first.ok() && second.ok());
    URLLoader loader;
    EventLog events(loader);
    bool restarted = false;
    loader.addEventListener(URLLoader::OPEN, [&](platform::Event&) {
        if (restarted) return;
        restarted = true;
        loader.load({second.url(), {{"n", "2"}}});
    });
    loader.load({first.url(), {{"n", "1"}}});
    ASSERT_TRUE(runFramesUntil([&] { return events.ended(); }));
    EXPECT_EQ(events.types.back(), "complete");
    EXPECT_EQ(loader.data, "second");
    EXPECT_EQ(std::count(events.types.begin(), events.types.end(), "complete"), 1);
    EXPECT_EQ(second.requests(), std::vector<std::string>{"n=2"});
}

}  // namespace
