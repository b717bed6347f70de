/*
 * Checks NativeWindow::managerRuns, which uses _NET_SUPPORTING_WM_CHECK to decide whether a window
 * manager is running. The root must name a check window, and that window must name itself. checkOf
 * answers each property lookup from the case's map, returning nullopt for any window left out.
 */
#include "platform/NativeWindow.h"

#include <gtest/gtest.h>

#include <map>

namespace platform {
namespace {

TEST(NativeWindow, AWindowManagerRunsWhereTheRootNamesAWindowThatNamesItself) {
    constexpr unsigned long ROOT = 1, CHECK = 0x20020b, OTHER = 0x400008;
    // Each window's _NET_SUPPORTING_WM_CHECK; a window left out is gone or names none.
    const struct {
        const char* what;
        std::map<unsigned long, unsigned long> names;
        bool runs;
    } cases[] = {
        {"no check on the root", {}, false},
        {"the root names a window that is gone", {{ROOT, CHECK}}, false},
        {"the root names a window of another program", {{ROOT, CHECK}, {CHECK, OTHER}}, false},
        {"the root names a window that names itself", {{ROOT, CHECK}, {CHECK, CHECK}}, true},
    };
    for (const auto& c : cases) {
        const auto checkOf = [&](unsigned long window) -> std::optional<unsigned long> {
            const auto named = c.names.find(window);
            if (named == c.names.end()) return std::nullopt;
            return named->second;
        };
        // A root that names a window is not enough on its own. The named window must report the
        // same id back.
        EXPECT_EQ(NativeWindow::managerRuns(ROOT, checkOf), c.runs) << c.what;
    }
}

}  // namespace
}  // namespace platform
