/*
 * Checks ResizeRequests, which gathers sizes through asked and hands out at most one Resize per
 * take. That Resize holds the last size asked and that size fitted to the RenderLimit given to
 * take. Each case asks a run of sizes and takes once, then checks that a second take is empty. It
 * then asks 800x600 and takes it again.
 */
#include "platform/ResizeRequests.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

TEST(ResizeRequests, GivesOnlyTheLatestSizeAskedForOnceWithinTheLimit) {
    struct Case {
        const char* what;
        std::vector<NativeWindow::Size> asked;
        RenderLimit limit;
        std::optional<NativeWindow::Size> given;
    };
    // The same limit on both sides stands for a GL renderer.
    const RenderLimit gl{16384, 16384};
    // In the flood cases only the last of four asks counts: ending at 32767x32767 gives
    // 16384x16384 under gl, whatever came before it.
    const Case cases[] = {
        {"nothing asked", {}, gl, std::nullopt},
        {"a size within the limit", {{1600, 1000}}, gl, NativeWindow::Size{1600, 1000}},
        {"the X maximum", {{32767, 32767}}, gl, NativeWindow::Size{16384, 16384}},
        {"one side beyond", {{640, 20000}}, RenderLimit{8192, 4096}, NativeWindow::Size{640, 4096}},
        {"a flood ending at the canvas",
         {{32767, 32767}, {1280, 800}, {32767, 32767}, {1280, 800}},
         gl,
         NativeWindow::Size{1280, 800}},
        {"a flood ending beyond the limit",
         {{1280, 800}, {32767, 32767}, {1280, 800}, {32767, 32767}},
         gl,
         NativeWindow::Size{16384, 16384}},
    };
    for (const Case& c : cases) {
        ResizeRequests requests;
        for (const NativeWindow::Size& size : c.asked)
            requests.asked(size);
        // The limit is applied at take, since asked receives none; so the clamp always follows the
        // latest size alone.
        const std::optional<ResizeRequests::Resize> resize = requests.take(c.limit);
        ASSERT_EQ(resize.has_value(), c.given.has_value()) << c.what;
        if (resize) {
            // asked keeps the size as it was requested, before clamping; given holds the clamped
            // one.
            EXPECT_TRUE(resize->asked == c.asked.back()) << c.what;
            EXPECT_TRUE(resize->given == *c.given) << c.what;
        }
        // Carried out once: the next frame has nothing to do until another size is asked for.
        EXPECT_FALSE(requests.take(c.limit).has_value()) << c.what;
        // 800x600 fits within every limit in the table, so after the queue is emptied a new ask
        // must come back unchanged.
        requests.asked({800, 600});
        const std::optional<ResizeRequests::Resize> next = requests.take(c.limit);
        ASSERT_TRUE(next.has_value()) << c.what;
        EXPECT_TRUE((next->given == NativeWindow::Size{800, 600})) << c.what;
    }
}

}  // namespace
}  // namespace platform
