/*
 * Checks that listeners run in the order they were added, with target and currentTarget set.
 * Changes to the listener list made during a dispatch take effect only for later dispatches, and a
 * listener may destroy its own dispatcher. ENTER_FRAME must reach every dispatcher that has a
 * listener, whether or not it is on the stage. The EnterFrame fixture gives each test a fresh
 * 1280x800 stage and a string that logs calls.
 */
#include "platform/EventDispatcher.h"

#include <gtest/gtest.h>

#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace platform {
namespace {

TEST(EventDispatcher, ListenersRunInOrderWithCurrentTarget) {
    auto s = std::make_shared<Sprite>();
    std::string calls;
    s->addEventListener("ping", [&](Event& e) {
        EXPECT_EQ(e.currentTarget, s.get());
        EXPECT_EQ(e.target, s.get());
        calls += "1";
    });
    s->addEventListener("ping", [&](Event&) { calls += "2"; });
    s->addEventListener("pong", [&](Event&) { calls += "x"; });
    Event e("ping");
    // Here dispatchEvent returns true when listeners exist for the type, and false for a type with
    // none.
    EXPECT_TRUE(s->dispatchEvent(e));
    EXPECT_EQ(calls, "12");
    Event none("nobody");
    EXPECT_FALSE(s->dispatchEvent(none));
}

TEST(EventDispatcher, ListenersRemovedDuringDispatchAreNotCalledAndAddedOnesWait) {
    EventDispatcher d;
    std::string calls;
    ListenerId second = 0;
    d.addEventListener("e", [&](Event&) {
        calls += "a";
        d.removeEventListener("e", second);
        d.addEventListener("e", [&](Event&) { calls += "n"; });
    });
    second = d.addEventListener("e", [&](Event&) { calls += "b"; });
    Event e("e");
    d.dispatchEvent(e);
    // a removes b before b's turn, so b never runs. The n that a adds waits for the next dispatch.
    // On that dispatch a runs first, then the earlier n, giving "an".
    EXPECT_EQ(calls, "a");
    calls.clear();
    d.dispatchEvent(e);
    EXPECT_EQ(calls, "an");
}

TEST(EventDispatcher, AListenerMayDestroyItsOwnDispatcher) {
    auto d = std::make_unique<EventDispatcher>();
    int after = 0;
    d->addEventListener("e", [&](Event&) { d.reset(); });
    d->addEventListener("e", [&](Event&) { ++after; });
    Event e("e");
    // Once the first listener frees the dispatcher, the dispatch must stop touching it, so the
    // second listener never runs.
    d->dispatchEvent(e);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(after, 0);
}

struct EnterFrame : ::testing::Test {
    Stage stage{1280, 800};
    std::string calls;
};

TEST_F(EnterFrame, ReachesEveryListenerInOrderOnOrOffTheStage) {
    // The count is shared by every dispatcher, so the test measures the change from the starting
    // value.
    int before = EventDispatcher::enterFrameListenerCount();
    auto onStage = stage.root()->addChild(std::make_shared<Sprite>());
    auto offStage = std::make_shared<Sprite>();
    EventDispatcher plain;
    onStage->addEventListener(Event::ENTER_FRAME, [&](Event& e) {
        EXPECT_EQ(e.currentTarget, onStage.get());
        calls += "a";
    });
    plain.addEventListener(Event::ENTER_FRAME, [&](Event&) { calls += "b"; });
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { calls += "c"; });
    EXPECT_EQ(EventDispatcher::enterFrameListenerCount(), before + 3);
    stage.dispatchEnterFrame();
    // The calls follow the order in which listeners were added, regardless of stage membership.
    EXPECT_EQ(calls, "abc");
    // Destroying the sprite takes its frame listener out of the shared count and out of later
    // frames.
    offStage.reset();  // its listener goes with it
    calls.clear();
    stage.dispatchEnterFrame();
    EXPECT_EQ(calls, "ab");
    EXPECT_EQ(EventDispatcher::enterFrameListenerCount(), before + 2);
}

TEST_F(EnterFrame, RemovingAndAddingDuringTheFrameIsSafe) {
    auto a = std::make_shared<Sprite>();
    auto b = std::make_shared<Sprite>();
    ListenerId bId = 0;
    a->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        calls += "a";
        b->removeEventListener(Event::ENTER_FRAME, bId);
        a->addEventListener(Event::ENTER_FRAME, [&](Event&) { calls += "n"; });
    });
    bId = b->addEventListener(Event::ENTER_FRAME, [&](Event&) { calls += "b"; });
    // A listener that frees its own object mid-frame.
    auto c = std::make_shared<Sprite>();
    c->addEventListener(Event::ENTER_FRAME, [&](Event&) {
        calls += "c";
        c.reset();
    });
    stage.dispatchEnterFrame();
    // In frame one, a removes b before b's turn and adds n, which waits, and c frees its own
    // sprite. In frame two, only a and that n remain.
    EXPECT_EQ(calls, "ac");
    calls.clear();
    stage.dispatchEnterFrame();
    EXPECT_EQ(calls, "an");
}

}  // namespace
}  // namespace platform
