#include "platform/FullScreenFollower.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace platform {
namespace {

// What SDL believes, what the window manager holds (nothing while the window is out of sight),
// when, and the state to take over then.
struct Look {
    bool believed;
    std::optional<bool> holds;
    Uint32 now;
    std::optional<bool> follow;
};

TEST(FullScreenFollower, FollowsTheManagerOnlyWhereNoSwitchOfOursIsUnderWay) {
    constexpr Uint32 LATE = FullScreenFollower::CARRY_OUT_MS;
    const struct {
        const char* what;
        std::vector<Look> looks;
    } cases[] = {
        {"a switch of ours carried out late, then the manager leaves full screen",
         {{false, false, 0, {}},
          {true, false, 10, {}},
          {true, false, 10 + LATE - 1, {}},
          {true, true, 10 + LATE, {}},
          {true, false, 10 + LATE + 1, false}}},
        {"the manager takes a window into full screen",
         {{false, false, 0, {}}, {false, true, 100, true}, {true, true, 116, {}}}},
        {"our leaving full screen before the manager has carried it out",
         {{true, true, 0, {}},
          {false, true, 50, {}},
          {false, false, 80, {}},
          {false, true, 90, true}}},
        // At the start the manager may carry out our switch and undo it before the first look.
        {"the manager undoes our switch before the first look",
         {{true, false, 500, {}},
          {true, false, 500 + LATE - 1, {}},
          {true, false, 500 + LATE, false}}},
        {"a switch of ours the manager never carries out",
         {{false, false, 0, {}}, {true, false, 100, {}}, {true, false, 100 + LATE, false}}},
        // SDL drops the state of a window minimized or on another desktop, and asks for it again
        // once the window is shown.
        {"a window out of sight, shown again before the manager has taken up SDL's state",
         {{true, true, 0, {}},
          {true, {}, 100, {}},
          {true, {}, 100 + LATE, {}},
          {true, false, 200 + LATE, {}},
          {true, true, 250 + LATE, {}},
          {true, false, 300 + LATE, false}}},
        {"a window shown again that the manager keeps out of full screen",
         {{true, true, 0, {}},
          {true, {}, 100, {}},
          {true, false, 200, {}},
          {true, false, 200 + LATE - 1, {}},
          {true, false, 200 + LATE, false}}},
        {"the clock wraps while a switch is under way",
         {{false, false, 0xFFFFFF00u, {}},
          {true, false, 0xFFFFFF10u, {}},
          {true, false, 0x10u, {}},
          {true, false, LATE, false}}},
    };
    for (const auto& c : cases) {
        FullScreenFollower follower;
        for (std::size_t i = 0; i < c.looks.size(); ++i) {
            const Look& l = c.looks[i];
            EXPECT_EQ(follower.look(l.believed, l.holds, l.now), l.follow)
                << c.what << ", look " << i + 1;
        }
    }
}

}  // namespace
}  // namespace platform
