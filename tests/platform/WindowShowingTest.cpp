#include "platform/WindowShowing.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

using Step = WindowShowing::Step;

// Whether the window is shown, when, and what is to be done then.
struct Look {
    bool shown;
    Uint32 now;
    Step step;
};

TEST(WindowShowing, AsksAgainAtACalmPaceUntilTheWindowIsShownThenTellsOnce) {
    constexpr Uint32 AGAIN = WindowShowing::ASK_AGAIN_MS;
    const struct {
        const char* what;
        Uint32 asked;
        std::vector<Look> looks;
    } cases[] = {
        {"shown at the first look", 0, {{true, 3, Step::SHOWN}, {true, 20, Step::WAIT}}},
        {"a request the manager misses, then one it carries out",
         100,
         {{false, 105, Step::WAIT},
          {false, 100 + AGAIN - 1, Step::WAIT},
          {false, 100 + AGAIN, Step::ASK_AGAIN},
          {false, 100 + AGAIN + 16, Step::WAIT},
          {false, 100 + 2 * AGAIN - 1, Step::WAIT},
          {false, 100 + 2 * AGAIN, Step::ASK_AGAIN},
          {true, 100 + 2 * AGAIN + 16, Step::SHOWN},
          {false, 100 + 9 * AGAIN, Step::WAIT}}},
        // Looks once a frame or more seldom: a late look asks at once, and the pace runs on
        // from there.
        {"looks further apart than the pace",
         0,
         {{false, 3 * AGAIN, Step::ASK_AGAIN},
          {false, 4 * AGAIN - 1, Step::WAIT},
          {false, 4 * AGAIN, Step::ASK_AGAIN}}},
        {"the tick count wrapping round meanwhile",
         0xffffff00u,
         {{false, 0xffffff00u + 100, Step::WAIT}, {false, AGAIN - 0x100, Step::ASK_AGAIN}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WindowShowing showing;
        EXPECT_EQ(showing.look(false, c.asked), Step::WAIT) << "before any request";
        showing.asked(c.asked);
        bool seen = false;
        for (const Look& look : c.looks) {
            SCOPED_TRACE(look.now);
            EXPECT_EQ(showing.pending(), !seen);
            EXPECT_EQ(showing.look(look.shown, look.now), look.step);
            seen = seen || look.step == Step::SHOWN;
        }
        EXPECT_EQ(showing.pending(), !seen);
    }
}

}  // namespace
}  // namespace platform
