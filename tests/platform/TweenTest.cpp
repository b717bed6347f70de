/*
 * Tests Tween, a registry of timed property animations and delayed calls advanced by Tween::update
 * against Clock. Properties are moved through getter and setter pairs built with prop. The fixture
 * sets a manual clock at 0 and resets Tween around each test. Its at(ms) sets the clock and then
 * updates, so times there are in milliseconds while durations and delays are in seconds. Gauge
 * gives tweens two plain doubles to move, and linear counts each completion.
 */
#include "platform/Tween.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/Clock.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"

namespace platform {
namespace {

struct Gauge {
    double v = 0;
    double w = 0;
    double value() const { return v; }
    void setValue(double x) { v = x; }
    double other() const { return w; }
    void setOther(double x) { w = x; }
};

struct TweenFixture : ::testing::Test {
    std::shared_ptr<Gauge> g = std::make_shared<Gauge>();
    int completions = 0;

    // Resetting here keeps tweens from an earlier test out of activeCount and the update.
    void SetUp() override {
        Clock::setManual(true);
        Clock::set(0);
        Tween::reset();
    }
    // Real time is restored so later tests read the clock as usual.
    void TearDown() override {
        Tween::reset();
        Clock::setManual(false);
    }
    static void at(int ms) {
        Clock::set(ms);
        Tween::update();
    }
    TweenProperty value(double target) { return prop(g, &Gauge::value, &Gauge::setValue, target); }
    TweenProperty other(double target) { return prop(g, &Gauge::other, &Gauge::setOther, target); }
    Tween::Options linear(double delay = 0) {
        Tween::Options o;
        o.ease = Ease::LINEAR;
        o.delay = delay;
        o.onComplete = [this] { ++completions; };
        return o;
    }
};

TEST(TweenEase, PennerCurves) {
    struct Case {
        Ease ease;
        double t, expected;
    };
    const Case cases[] = {
        {Ease::LINEAR, 0.25, 0.25},     {Ease::QUAD_IN, 0.5, 0.25},
        {Ease::QUAD_OUT, 0.5, 0.75},    {Ease::QUAD_IN_OUT, 0.25, 0.125},
        {Ease::QUAD_IN_OUT, 0.5, 0.5},  {Ease::QUAD_IN_OUT, 0.75, 0.875},
        {Ease::EXPO_IN, 0, 0},          {Ease::EXPO_IN, 0.5, 0.03125},
        {Ease::EXPO_IN, 1, 1},          {Ease::EXPO_OUT, 0, 0},
        {Ease::EXPO_OUT, 0.5, 0.96875}, {Ease::EXPO_OUT, 1, 1},
        {Ease::QUAD_OUT, 1.5, 1},  // clamped
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Tween::applyEase(c.ease, c.t), c.expected, 1e-12)
            << int(c.ease) << " at " << c.t;
    }
}

TEST_F(TweenFixture, MovesThroughTheSetterAndCompletesOnce) {
    g->v = 10;
    Tween::to(g, 1.0, {value(20)}, linear());
    EXPECT_TRUE(Tween::isTweening(g.get()));
    at(250);
    // 250 ms of a 1 s linear tween from 10 to 20: 10 + 0.25 x 10.
    EXPECT_DOUBLE_EQ(g->v, 12.5);
    at(1000);
    EXPECT_DOUBLE_EQ(g->v, 20);
    EXPECT_EQ(completions, 1);
    at(2000);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(Tween::isTweening(g.get()));
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenFixture, ExponentialOutIsTheDefaultEase) {
    Tween::to(g, 1.0, {value(1)});
    at(500);
    // No options given: at half time the value matches EXPO_OUT at 0.5.
    EXPECT_NEAR(g->v, 0.96875, 1e-12);
}

TEST_F(TweenFixture, DelayReadsTheStartValueWhenItEnds) {
    Tween::to(g, 1.0, {value(100)}, linear(0.5));
    at(250);
    g->v = 50;  // changed while the tween waits
    // The start value is read when the 0.5 s delay ends, so the 50 set meanwhile is where the move
    // begins; at 1000 ms it is halfway to 100.
    at(400);
    EXPECT_DOUBLE_EQ(g->v, 50);
    at(1000);
    EXPECT_DOUBLE_EQ(g->v, 75);
    at(1500);
    EXPECT_DOUBLE_EQ(g->v, 100);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenFixture, ANewTweenOverwritesTheSameProperties) {
    Tween::to(g, 1.0, {value(100), other(100)}, linear());
    at(500);
    // At 500 ms both are at 50; value now runs from 50 to 0 over 1 s, so at 1000 ms it is 25. The
    // first tween keeps other and completes at 1000 ms.
    Tween::to(g, 1.0, {value(0)}, linear());  // takes over value only
    at(1000);
    EXPECT_DOUBLE_EQ(g->w, 100);
    EXPECT_DOUBLE_EQ(g->v, 25);
    EXPECT_EQ(completions, 1);  // the first, still moving `other`, completed
    at(1500);
    EXPECT_EQ(completions, 2);

    // A tween left with nothing to move is dropped without its completion.
    completions = 0;
    Tween::to(g, 1.0, {other(0)}, linear());
    // The second tween takes other, leaving the first with nothing to move, so only one stays
    // active and only one completion is counted.
    Tween::to(g, 1.0, {other(50)}, linear());
    EXPECT_EQ(Tween::activeCount(), 1);
    at(3000);
    EXPECT_DOUBLE_EQ(g->w, 50);
    EXPECT_EQ(completions, 1);

    // Without overwrite both run.
    auto keep = linear();
    keep.overwrite = false;
    Tween::to(g, 1.0, {other(0)}, keep);
    Tween::to(g, 1.0, {other(0)}, keep);
    EXPECT_EQ(Tween::activeCount(), 2);
}

TEST_F(TweenFixture, StopWithAndWithoutCompletion) {
    Tween::to(g, 1.0, {value(100)}, linear());
    int called = 0;
    Tween::delayedCall(g.get(), 5.0, [&] { ++called; });
    at(500);
    // Stopping without completion leaves the value where it is and also drops the delayed call
    // made for g.
    Tween::stop(g.get());
    EXPECT_DOUBLE_EQ(g->v, 50);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::activeCount(), 0);
    at(9000);
    EXPECT_EQ(called, 0);

    // With completion: end values at once, even for a tween still in its delay.
    Tween::to(g, 1.0, {other(7)}, linear(2.0));
    Tween::to(g, 1.0, {value(-1)}, linear());
    // Completing a stop sets end values at once, even for the tween still in its 2 s delay, and
    // fires both completions.
    Tween::stop(g.get(), true);
    EXPECT_DOUBLE_EQ(g->w, 7);
    EXPECT_DOUBLE_EQ(g->v, -1);
    EXPECT_EQ(completions, 2);

    TweenId id = Tween::to(g, 1.0, {value(10)}, linear());
    // Stopped by its id, the tween never moves the value from -1.
    Tween::stop(id);
    at(20000);
    EXPECT_DOUBLE_EQ(g->v, -1);
}

TEST_F(TweenFixture, ATweenOfADestroyedObjectEndsSilently) {
    Tween::to(g, 1.0, {value(1)}, linear());
    at(100);
    // Once the object is gone, the tween is removed at the next update without calling its
    // completion.
    g.reset();
    at(2000);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Tween::activeCount(), 0);
}

TEST_F(TweenFixture, DelayedCallsRunOnLaterUpdatesAndCanBeCancelled) {
    std::string calls;
    // Even a zero delay waits for an update; it runs at at(0).
    Tween::delayedCall(0, [&] { calls += "z"; });
    EXPECT_EQ(calls, "");
    TweenId cancelled = Tween::delayedCall(0.1, [&] { calls += "x"; });
    Tween::delayedCall(0.1, [&] {
        calls += "a";
        // Made during an update: waits for the next one even with no delay.
        Tween::delayedCall(0, [&] { calls += "b"; });
    });
    Tween::stop(cancelled);
    at(0);
    EXPECT_EQ(calls, "z");
    at(99);
    EXPECT_EQ(calls, "z");
    // 0.1 s is 100 ms, so 99 ms is too early. The call made inside this update runs only on the
    // second update at 100 ms.
    at(100);
    EXPECT_EQ(calls, "za");
    at(100);
    EXPECT_EQ(calls, "zab");
}

TEST_F(TweenFixture, CompletionsMayStartAndStopTweens) {
    auto h = std::make_shared<Gauge>();
    Tween::to(h, 5.0, {prop(h, &Gauge::value, &Gauge::setValue, 9)}, linear());
    auto first = linear();
    // Runs inside an update, so stopping h's tween and starting a new one for g must take effect
    // there: the new tween runs from 10 at 1000 ms to 5 at 1500 ms.
    first.onComplete = [&] {
        ++completions;
        Tween::stop(h.get());
        Tween::to(g, 1.0, {value(0)}, linear());
    };
    Tween::to(g, 1.0, {value(10)}, first);
    at(1000);
    EXPECT_DOUBLE_EQ(g->v, 10);
    EXPECT_FALSE(Tween::isTweening(h.get()));
    EXPECT_TRUE(Tween::isTweening(g.get()));
    at(1500);
    EXPECT_DOUBLE_EQ(g->v, 5);
    at(2000);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenFixture, TheFrameListenerDrivesTweensOfDisplayObjects) {
    Stage stage(1280, 800);
    auto s = stage.root()->addChild(std::make_shared<Sprite>());
    Tween::to(s, 1.0, {prop(s, &DisplayObject::alpha, &DisplayObject::setAlpha, 0)}, linear());
    // Tween::update is not called here; the stage's frame dispatch advances the tween from an
    // alpha of 1 halfway to 0.
    Clock::set(500);
    stage.dispatchEnterFrame();
    EXPECT_DOUBLE_EQ(s->alpha(), 0.5);
}

TEST_F(TweenFixture, UnownedObjectsStopTheirOwnTweens) {
    Gauge local;
    // Given a raw pointer, the tween is not ended when the object goes away; the test stops it
    // while local is still in scope.
    Tween::toUnowned(&local, 1.0, {prop(&local, &Gauge::value, &Gauge::setValue, 4)}, linear());
    at(500);
    EXPECT_DOUBLE_EQ(local.v, 2);
    Tween::stop(&local);
    EXPECT_FALSE(Tween::isTweening(&local));
}

TEST_F(TweenFixture, BadInputIsMendedOrRefused) {
    // A negative duration and a NaN delay still give a tween that ends at the first update with
    // its target and one completion.
    Tween::to(g, -3.0, {value(8)}, linear(std::nan("")));
    at(0);
    EXPECT_DOUBLE_EQ(g->v, 8);
    EXPECT_EQ(completions, 1);
    // A null owner is refused with id 0, and nothing is added.
    EXPECT_EQ(Tween::to(std::shared_ptr<Gauge>{}, 1.0, {value(1)}, linear()), 0u);
    EXPECT_EQ(Tween::activeCount(), 0);
}

}  // namespace
}  // namespace platform
