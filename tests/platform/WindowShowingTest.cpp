#include "platform/WindowShowing.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

using Step = WindowShowing::Step;

// Whether the window is shown and taken up by a manager, when, and what is to be done then.
struct Look {
    bool shown;
    bool takenUp;
    Uint32 now;
    Step step;
};

TEST(WindowShowing, AsksAgainAtACalmPaceUntilShownThenSettlesOnceAManagerTakesTheWindowUp) {
    constexpr Uint32 AGAIN = WindowShowing::ASK_AGAIN_MS;
    constexpr Uint32 TAKE = WindowShowing::TAKE_UP_MS;
    const struct {
        const char* what;
        Uint32 asked;
        std::vector<Look> looks;
    } cases[] = {
        {"shown by a manager at the first look",
         0,
         {{true, true, 3, Step::SHOWN},
          {true, true, 20, Step::SETTLED},
          {true, true, 40, Step::WAIT}}},
        {"a request the manager misses, then one it carries out",
         100,
         {{false, false, 105, Step::WAIT},
          {false, false, 100 + AGAIN - 1, Step::WAIT},
          {false, false, 100 + AGAIN, Step::ASK_AGAIN},
          {false, false, 100 + AGAIN + 16, Step::WAIT},
          {false, false, 100 + 2 * AGAIN - 1, Step::WAIT},
          {false, false, 100 + 2 * AGAIN, Step::ASK_AGAIN},
          {true, true, 100 + 2 * AGAIN + 16, Step::SHOWN},
          {true, true, 100 + 2 * AGAIN + 32, Step::SETTLED},
          {false, false, 100 + 9 * AGAIN, Step::WAIT}}},
        // Between two managers the display server shows the window itself; the next takes it
        // up as it stands, however long the window was waited for.
        {"shown by nobody, then taken up by a manager starting",
         0,
         {{false, false, 60 * AGAIN, Step::ASK_AGAIN},
          {true, false, 60 * AGAIN + 16, Step::SHOWN},
          {true, false, 60 * AGAIN + 16 + TAKE - 1, Step::WAIT},
          {true, true, 60 * AGAIN + 16 + TAKE - 1, Step::SETTLED}}},
        // A manager that comes any time later is met as one that took the window up at once.
        {"shown where no manager runs, until one starts much later",
         0,
         {{true, false, 10, Step::SHOWN},
          {true, false, 10 + TAKE - 1, Step::WAIT},
          {true, false, 10 + TAKE, Step::UNHELD},
          {true, false, 10 + TAKE + AGAIN, Step::WAIT},
          {true, true, 10 + TAKE + 60 * AGAIN, Step::SETTLED},
          {true, true, 10 + TAKE + 61 * AGAIN, Step::WAIT}}},
        // Looks once a frame or more seldom: a late look asks at once, and the pace runs on
        // from there.
        {"looks further apart than the pace",
         0,
         {{false, false, 3 * AGAIN, Step::ASK_AGAIN},
          {false, false, 4 * AGAIN - 1, Step::WAIT},
          {false, false, 4 * AGAIN, Step::ASK_AGAIN}}},
        {"the tick count wrapping round meanwhile",
         0xffffff00u,
         {{false, false, 0xffffff00u + 100, Step::WAIT},
          {false, false, AGAIN - 0x100, Step::ASK_AGAIN},
          {true, false, 0xfffffff0u, Step::SHOWN},
          {true, false, TAKE - 0x11, Step::WAIT},
          {true, false, TAKE - 0x10, Step::UNHELD},
          {true, true, TAKE - 0x10 + AGAIN, Step::SETTLED}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowShowing showing;
        EXPECT_EQ(showing.look(false, false, c.asked), Step::WAIT) << "before any request";
        EXPECT_FALSE(showing.pending());
        showing.asked(c.asked);
        bool shown = false, judged = false, settled = false;
        for (const Look& look : c.looks) {
            SCOPED_TRACE(look.now);
            EXPECT_EQ(showing.asking(), !shown);
            EXPECT_EQ(showing.pending(), !judged);
            EXPECT_EQ(showing.settled(), settled);
            EXPECT_EQ(showing.look(look.shown, look.takenUp, look.now), look.step);
            shown = shown || look.step == Step::SHOWN;
            settled = settled || look.step == Step::SETTLED;
            judged = judged || settled || look.step == Step::UNHELD;
        }
        EXPECT_EQ(showing.pending(), !judged);
        EXPECT_EQ(showing.settled(), settled);
    }
}

// The display server is asked at every look while the window is asked for or settling; once
// judged as held by no manager, only at the pace of the requests, and no more once settled.
TEST(WindowShowing, AWindowNoManagerHoldsIsLookedAtAtACalmPace) {
    constexpr Uint32 AGAIN = WindowShowing::ASK_AGAIN_MS;
    constexpr Uint32 TAKE = WindowShowing::TAKE_UP_MS;
    WindowShowing showing;
    EXPECT_FALSE(showing.due(0)) << "before any request";
    showing.asked(0);
    EXPECT_TRUE(showing.due(1));
    ASSERT_EQ(showing.look(true, false, 1), Step::SHOWN);
    EXPECT_TRUE(showing.due(2));
    ASSERT_EQ(showing.look(true, false, 1 + TAKE), Step::UNHELD);
    EXPECT_FALSE(showing.due(1 + TAKE + AGAIN - 1));
    EXPECT_TRUE(showing.due(1 + TAKE + AGAIN));
    ASSERT_EQ(showing.look(true, false, 1 + TAKE + AGAIN), Step::WAIT);
    EXPECT_FALSE(showing.due(1 + TAKE + 2 * AGAIN - 1));
    EXPECT_TRUE(showing.due(1 + TAKE + 2 * AGAIN));
    ASSERT_EQ(showing.look(true, true, 1 + TAKE + 2 * AGAIN), Step::SETTLED);
    EXPECT_FALSE(showing.due(1 + TAKE + 9 * AGAIN));
}

// Settled where a manager has taken the window up; judged as unheld where none has, and settled
// still by a manager that takes it up later.
TEST(WindowShowing, ASwitchOnceShownEndsTheWaitAtOnce) {
    constexpr Uint32 AGAIN = WindowShowing::ASK_AGAIN_MS;
    for (const bool takenUp : {true, false}) {
        SCOPED_TRACE(takenUp ? "taken up" : "held by no manager");
        WindowShowing showing;
        EXPECT_FALSE(showing.settle(takenUp, 0)) << "before any request";
        showing.asked(0);
        EXPECT_FALSE(showing.settle(takenUp, 5)) << "while the window is not shown yet";
        EXPECT_TRUE(showing.asking());
        ASSERT_EQ(showing.look(true, false, 10), Step::SHOWN);
        EXPECT_TRUE(showing.settling());
        EXPECT_TRUE(showing.settle(takenUp, 20));
        EXPECT_FALSE(showing.pending());
        EXPECT_EQ(showing.settled(), takenUp);
        EXPECT_FALSE(showing.settle(true, 30)) << "the wait is over already";
        EXPECT_EQ(showing.due(20 + AGAIN), !takenUp);
        EXPECT_EQ(showing.look(true, true, 20 + AGAIN), takenUp ? Step::WAIT : Step::SETTLED);
        EXPECT_TRUE(showing.settled());
    }
}

}  // namespace
}  // namespace platform
