/*
 * Checks App's fixed-step frame loop. Each frame runs as many whole steps as the time since the
 * reference allows, capped at ten. The reference then moves by those steps' truncated length, so
 * the remainder carries over to the next frame. The tests also cover the hundredth-frame hook and
 * the absence of frames before the app joins the stage. A mode switch inside a step takes effect
 * at once, and input is refused for a while after a switch.
 */
#include <gtest/gtest.h>

#include "AppFixture.h"

namespace {

using FrameLoop = AppFixture;

TEST_F(FrameLoop, WholeStepsAndTruncatedReferenceTime) {
    struct Case {
        int elapsed;
        int ticks;
        int advance;
    };
    // Advances equal the step count times 1000/60 ms, truncated: 1 step moves 16, 2 move 33, 4
    // move 66 and 6 move 100; 1000 ms of lag still runs only 10 steps.
    const Case cases[] = {
        {15, 0, 0},  {16, 0, 0},  {17, 1, 16},   {33, 1, 16},     {34, 2, 33},
        {50, 3, 50}, {67, 4, 66}, {100, 6, 100}, {1000, 10, 983}, {5000, 10, 5000},
    };
    start();
    for (const Case& c : cases) {
        const int reference = app->prevFrameTime();
        const int ticks = app->tickNumber();
        frameAt(reference + c.elapsed);
        EXPECT_EQ(app->tickNumber() - ticks, c.ticks) << c.elapsed;
        EXPECT_EQ(a->ticks, app->tickNumber());
        EXPECT_EQ(app->prevFrameTime() - reference, c.advance) << c.elapsed;
    }
}

// A one-second stall runs 10 steps, not 60, and leaves the reference 17 ms behind the clock.
TEST_F(FrameLoop, DroppedStepsAreNeverMadeUp) {
    platform::Clock::set(500);
    start();
    EXPECT_EQ(app->prevFrameTime(), 500);
    frameAt(1500);
    EXPECT_EQ(app->tickNumber(), 10);
    EXPECT_EQ(app->prevFrameTime(), 1483);
    // 17 ms stay on account: one more step on the next frame, no burst.
    frameAt(1500);
    EXPECT_EQ(app->tickNumber(), 11);
    EXPECT_EQ(app->prevFrameTime(), 1499);
}

TEST_F(FrameLoop, FramesEveryTenMillisecondsRunOneStepPerSixteen) {
    start();
    int idle = 0;
    for (int frame = 1; frame <= 1000; ++frame) {
        const int before = app->tickNumber();
        frameAt(frame * 10);
        const int ran = app->tickNumber() - before;
        // At one frame per 10 ms a frame never has enough time for two steps, and some frames run
        // none.
        ASSERT_LE(ran, 1);
        idle += ran == 0;
    }
    EXPECT_GT(idle, 0);
    // One step per 16 ms of clock, the last unfinished 16 ms still on account.
    EXPECT_EQ(app->prevFrameTime(), 16 * app->tickNumber());
    EXPECT_LT(10000 - app->prevFrameTime(), 17);
    EXPECT_EQ(app->frameNumber(), 1000);
}

TEST_F(FrameLoop, EveryHundredthFrameHook) {
    start();
    // One frame per millisecond, so the 250 frames hold two full hundreds.
    for (int frame = 1; frame <= 250; ++frame)
        frameAt(frame);
    EXPECT_EQ(app->frameNumber(), 250);
    EXPECT_EQ(app->hundredths, 2);
}

// The app never joins the stage, so the dispatched frame runs neither a frame nor a step.
TEST_F(FrameLoop, NoFramesBeforeTheStage) {
    frameAt(1000);
    EXPECT_EQ(app->frameNumber(), 0);
    EXPECT_EQ(app->tickNumber(), 0);
}

TEST_F(FrameLoop, ASwitchDuringAStepTakesEffectAtOnce) {
    start();
    a->onTick = [this] {
        // a runs steps 0, 1 and 2 and switches during step 2, so modeSetTime records 2 and b runs
        // the rest of that frame's six steps.
        if (app->tickNumber() == 2) app->setMode("b");
    };
    frameAt(100);  // six steps: a runs steps 0..2, b the rest
    EXPECT_EQ(a->ticks, 3);
    EXPECT_EQ(b->ticks, 3);
    EXPECT_EQ(app->modeSetTime(), 2);
    EXPECT_EQ(app->mode(), "b");
}

TEST_F(FrameLoop, InputIsRefusedForSevenStepsAfterASwitch) {
    start();
    frameAt(400);
    app->setMode("b");
    // Input is refused right after the switch and after each of the next seven ticks, then
    // accepted after the eighth tick.
    for (int step = 0; step < 8; ++step) {
        EXPECT_FALSE(app->modeAcceptsInput()) << step;
        app->tick();
    }
    EXPECT_TRUE(app->modeAcceptsInput());
}

}  // namespace
