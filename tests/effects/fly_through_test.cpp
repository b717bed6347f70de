/*
 * Checks that startFlyThrough moves a camera's depth from 0 to 3000 over a two-second flight while
 * fading the scene in. It checks that the end callback runs exactly once after an uninterrupted
 * flight. It also checks that the callback never runs when the scene's tween is stopped, or the
 * scene released, midway or during the fade-out. Each case drives 80 frames through the fixture
 * and then expects no tween to be left registered.
 */
#include <gtest/gtest.h>

#include <memory>

#include "EffectsFixture.h"
#include "effects/FlyThrough.h"
#include "effects/ThreeDeeScene.h"
#include "platform/Tween.h"

namespace {

// The getter and setter are handed to platform::prop, so every tween write lands in depth_ and the
// test reads it back through depth().
struct Camera {
    double depth() const { return depth_; }
    void setDepth(double d) { depth_ = d; }
    double depth_ = 0;
};

class FlyThroughTest : public EffectsFixture {
  protected:
    // Clears every registered tween before the base teardown, so none can still run in the next
    // test.
    void TearDown() override {
        platform::Tween::reset();
        EffectsFixture::TearDown();
    }
};

TEST_F(FlyThroughTest, EndsOnceAfterTheFlightAndNeverWhenStoppedOrDroppedMidway) {
    // A two-second flight of 20 frames of 50 ms: the fade-out begins at frame 20.
    enum class Cut { NONE, STOP, DROP };
    struct Case {
        Cut cut;
        int atFrame;
        int ends;
    };
    // Frame 10 is halfway through the flight and frame 30 lies inside the fade-out, which starts
    // at frame 20; only the uncut case expects the callback.
    for (const Case& c : {Case{Cut::NONE, 0, 1}, Case{Cut::STOP, 10, 0}, Case{Cut::STOP, 30, 0},
                          Case{Cut::DROP, 10, 0}, Case{Cut::DROP, 30, 0}}) {
        auto scene = std::make_shared<ThreeDeeScene>(640, 400, 0);
        auto camera = std::make_shared<Camera>();
        int ends = 0;
        startFlyThrough(scene, platform::prop(camera, &Camera::depth, &Camera::setDepth, 3000), 2,
                        [&ends] { ++ends; });
        EXPECT_EQ(scene->alpha(), 0);
        double depthAtCut = 0;
        for (int n = 1; n <= 80; ++n) {
            frame();
            if (n == 10) {
                // Half the time, 1000 of 2000 ms, gives only a quarter of the distance, 750 of
                // 3000, so the depth does not grow linearly.
                EXPECT_NEAR(camera->depth(), 750, 1);
                EXPECT_GT(scene->alpha(), 0.2);
            }
            if (n != c.atFrame) continue;
            depthAtCut = camera->depth();
            if (c.cut == Cut::STOP) platform::Tween::stop(scene.get());
            // After the release the loop keeps calling frame() with no scene left, and the checks
            // below read the scene only in the uncut case.
            if (c.cut == Cut::DROP) scene.reset();
        }
        EXPECT_EQ(ends, c.ends) << c.atFrame;
        EXPECT_EQ(platform::Tween::activeCount(), 0) << c.atFrame;
        if (c.cut == Cut::NONE) {
            EXPECT_DOUBLE_EQ(camera->depth(), 3000);
            EXPECT_NEAR(scene->alpha(), 0.01, 1e-9);
        } else {
            // A cut freezes the camera at the depth read in the cut frame, with no further tween
            // writes.
            EXPECT_DOUBLE_EQ(camera->depth(), depthAtCut) << c.atFrame;
        }
    }
}

}  // namespace
