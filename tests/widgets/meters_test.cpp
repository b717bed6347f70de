/*
 * Tests for the level's three-star meter and the all-stars total, which check where each star
 * stands by reading its transform through placed(). Each StarsMeter test builds a fresh meter
 * under the harness root, advances time with run() in milliseconds, and counts star sounds with
 * playsOf(). SetUp sets the world's last broken tile to (300, 500), where reached stars begin
 * their flight. A StoryShowing service installed through LevelScreenServices silences the sound,
 * and TearDown uninstalls it so later tests hear stars again. The AllStarsMeter tests check which
 * icons are lit for a balance and the fixed winding layout of the icons.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "platform/Headless.h"
#include "platform/RecordingSoundBackend.h"
#include "widgets/AllStarsMeter.h"
#include "widgets/StarsMeter.h"
#include "world/GameWorld.h"
#include "world/LevelScreenServices.h"

namespace widgets_test {
namespace {

constexpr double PI = std::numbers::pi;

// Reports a story as always showing, to check that the meter stays silent while one is.
class StoryShowing : public LevelScreenServices {
  public:
    bool isStoryShowing() const override { return true; }
};

struct Placed {
    double x, y, angle, scale;
};

// Where a picture's centre (75, 75) stands, how far it is turned (radians, within one turn)
// and scaled.
Placed placed(const platform::DisplayObject& star) {
    // The angle comes from the matrix's first column, and the scale is that column's length, which
    // holds only for an even scale without shear.
    const platform::Matrix m = star.matrix();
    const platform::Point centre = m.apply(75, 75);
    double angle = std::atan2(m.b, m.a);
    // Brought into [0, 2π), so a turn of -0.3 reads as about 5.98 and can be compared with the
    // expected table values.
    if (angle < 0) angle += 2 * PI;
    return {centre.x, centre.y, angle, std::hypot(m.a, m.b)};
}

class MetersTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Reached stars start here, so the first test expects (300, 500) as the starting centre.
        GameWorld::getInstance()->lastTileBreakPoint = {300, 500};
        meter = std::make_shared<StarsMeter>();
        harness().root().addChild(meter);
        // Cleared so that each count of star sounds starts from zero.
        sounds().plays.clear();
    }
    void TearDown() override {
        LevelScreenServices::install(nullptr);
        WidgetTest::TearDown();
    }

    const StarInLevel& star(int i) const { return *meter->stars[static_cast<std::size_t>(i)]; }

    std::shared_ptr<StarsMeter> meter;
};

TEST_F(MetersTest, AReachedStarFliesInFromTheLastBrokenTileAndStandsFaint) {
    meter->setTentativeStatus(2);
    EXPECT_EQ(playsOf("WF-star.ogg"), 2);
    for (int i = 0; i < 2; ++i) {
        const Placed start = placed(star(i));
        EXPECT_NEAR(start.x, 300, 1e-9) << i;
        EXPECT_NEAR(start.y, 500, 1e-9) << i;
        EXPECT_NEAR(start.angle, PI, 1e-9) << i;
        // Every expected scale in these tests is a multiple of 1/2.3: 4 at the start, 1 in a slot,
        // 0.75 when not reached, 2 at the middle.
        EXPECT_NEAR(start.scale, 4 / 2.3, 1e-9) << i;
    }
    run(200);
    EXPECT_GT(placed(star(0)).x, 40);
    EXPECT_LT(placed(star(0)).x, 300);
    run(250);
    const double meterX[] = {40, 90};
    // The second slot is 50 pixels right of the first and turned 0.3 radians.
    const double meterAngle[] = {0, 0.3};
    for (int i = 0; i < 2; ++i) {
        const Placed slot = placed(star(i));
        EXPECT_NEAR(slot.x, meterX[i], 1e-9) << i;
        EXPECT_NEAR(slot.y, 420, 1e-9) << i;
        EXPECT_NEAR(slot.angle, meterAngle[i], 1e-9) << i;
        EXPECT_NEAR(slot.scale, 1 / 2.3, 1e-9) << i;
        EXPECT_DOUBLE_EQ(star(i).alpha(), 0.4) << i;
        EXPECT_EQ(star(i).getFrame(), 0) << i;
    }
    // A star never reached stays hidden on its second frame.
    EXPECT_DOUBLE_EQ(star(2).alpha(), 0);
    EXPECT_EQ(star(2).getFrame(), 1);
    // Not reached, it is drawn smaller.
    EXPECT_NEAR(placed(star(2)).scale, 0.75 / 2.3, 1e-9);
}

TEST_F(MetersTest, OnlyReachingAStarFromNothingPlaysAndFlies) {
    struct Case {
        const char* name;
        int tentative;
        int status;
        int sounds;
        std::vector<double> alphas;
    };
    const Case cases[] = {
        {"reached, then earned", 3, 3, 3, {1, 1, 1}},
        {"earned at once", 0, 2, 2, {1, 1, 0}},
        {"earned stars limited to three", 0, 5, 3, {1, 1, 1}},
        {"reached above three", 7, 0, 3, {0.4, 0.4, 0.4}},
        {"earned below reached", 3, 1, 3, {1, 0.4, 0.4}},
    };
    // Calling SetUp again replaces the meter and clears the recorded plays, so each case starts
    // from nothing.
    for (const Case& c : cases) {
        SetUp();
        meter->setTentativeStatus(c.tentative);
        run(500);
        meter->setStatus(c.status);
        // The case with status 5 checks that the earned count is clamped to three.
        EXPECT_LE(meter->status, 3) << c.name;
        EXPECT_EQ(playsOf("WF-star.ogg"), c.sounds) << c.name;
        for (int i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(star(i).alpha(), c.alphas[static_cast<std::size_t>(i)])
                << c.name << " " << i;
            // Stars already in the meter stay there.
            if (c.tentative > i) {
                EXPECT_NEAR(placed(star(i)).y, 420, 1e-9) << c.name << i;
            }
        }
    }
}

TEST_F(MetersTest, TheStarSoundIsSilentDuringAStoryOrWhenSwitchedOff) {
    meter->setPlaySound(false);
    meter->setTentativeStatus(1);
    EXPECT_EQ(playsOf("WF-star.ogg"), 0);
    // Turning the sound off on the meter reaches its stars as well.
    EXPECT_FALSE(star(2).playSound);
    meter->setPlaySound(true);
    LevelScreenServices::install(std::make_shared<StoryShowing>());
    meter->setTentativeStatus(2);
    EXPECT_EQ(playsOf("WF-star.ogg"), 0);
    LevelScreenServices::install(nullptr);
    meter->setTentativeStatus(3);
    EXPECT_EQ(playsOf("WF-star.ogg"), 1);
}

TEST_F(MetersTest, TheEarnedStarsFlyToTheMiddleOneAfterAnother) {
    struct Case {
        int status;
        std::vector<double> xs;
    };
    // The earned stars centre on x = 640, 150 apart: one gives 640, two give 565 and 715, three
    // give 490, 640 and 790.
    const Case cases[] = {{1, {640}}, {2, {565, 715}}, {3, {490, 640, 790}}};
    for (const Case& c : cases) {
        SetUp();
        meter->setStatus(c.status);
        run(500);
        // Starts the flight to the middle, after run(500) has let the fly-in finish.
        meter->endAnimation();
        // Star i sets off 0.07 s after star i - 1.
        for (int i = 0; i < c.status; ++i) {
            // After 30 ms the first star has set off, and each later star sets off 70 ms after the
            // one before it. The check on star i + 1 shows that it is still waiting.
            run(i == 0 ? 30 : 70);
            EXPECT_GT(star(i).endRatio, 0) << c.status << " " << i;
            if (i + 1 < c.status) {
                EXPECT_DOUBLE_EQ(star(i + 1).endRatio, 0) << c.status << i;
            }
        }
        run(1200);
        for (int i = 0; i < 3; ++i) {
            const Placed end = placed(star(i));
            if (i >= c.status) {
                EXPECT_NEAR(end.y, 420, 1e-9) << c.status << " " << i;
                continue;
            }
            EXPECT_NEAR(end.x, c.xs[static_cast<std::size_t>(i)], 1e-9) << c.status << i;
            EXPECT_NEAR(end.y, 400, 1e-9) << c.status << " " << i;
            EXPECT_NEAR(end.scale, 2 / 2.3, 1e-9) << c.status << " " << i;
            // A cosine of 1 accepts any whole number of turns, because placed() folds the angle
            // into one turn.
            EXPECT_NEAR(std::cos(end.angle), 1, 1e-9) << c.status << " " << i;
        }
        // Reset puts them back at their slots, earned as before.
        meter->reset();
        EXPECT_NEAR(placed(star(0)).x, 40, 1e-9) << c.status;
        EXPECT_NEAR(placed(star(0)).y, 420, 1e-9) << c.status;
        EXPECT_DOUBLE_EQ(star(0).alpha(), 1) << c.status;
    }
}

// The reset comes 20 ms after endAnimation, while the stars are in flight; 1.5 s later they must
// still be in their slots.
TEST_F(MetersTest, AResetDuringAFlightKeepsTheStarsInTheirSlots) {
    meter->setStatus(2);
    run(100);  // the fly-in is under way
    meter->endAnimation();
    run(20);
    meter->reset();
    run(1500);
    EXPECT_NEAR(placed(star(0)).x, 40, 1e-9);
    EXPECT_NEAR(placed(star(1)).x, 90, 1e-9);
    EXPECT_NEAR(placed(star(1)).y, 420, 1e-9);
}

TEST_F(MetersTest, AMeterWhoseScreenHasGoneStopsItsFlights) {
    meter->setStatus(3);
    run(500);
    meter->endAnimation();
    run(30);
    // Once the meter is off the screen, the star in flight stops where it was, and the third star,
    // which had not set off by 30 ms, never starts.
    harness().root().removeChild(meter.get());
    const double stopped = star(0).endRatio;
    run(1500);
    EXPECT_DOUBLE_EQ(star(0).endRatio, stopped);
    EXPECT_DOUBLE_EQ(star(2).endRatio, 0);
}

class AllStarsTest : public WidgetTest {};

TEST_F(AllStarsTest, OneIconIsLitForEvery25StarsAndTheTextStandsAboveThem) {
    struct Case {
        int balance;
        int lit;
        double textY;
    };
    // The cases pin the edges: any positive balance lights one icon and 50 lights two. At 325 the
    // text rises further although twelve icons stay lit. A negative balance lights none and puts
    // the text lowest.
    const Case cases[] = {{0, 0, 684.2},    {1, 1, 660},    {49, 1, 660},
                          {50, 2, 632.2},   {74, 2, 632.2}, {300, 12, 156.2},
                          {324, 12, 156.2}, {325, 12, 150}, {-5, 0, 704.8}};
    // A single meter is reused for every case, so each setBalance must redraw the icons and text,
    // including going back down.
    AllStarsMeter meter(0);
    for (const Case& c : cases) {
        meter.setBalance(c.balance);
        for (int i = 0; i < AllStarsMeter::DISPLAY_STARS; ++i) {
            const auto& icon = *meter.stars[static_cast<std::size_t>(i)];
            const bool lit = i < c.lit;
            EXPECT_EQ(icon.getFrame(), lit ? 0 : 1) << c.balance << " " << i;
            EXPECT_DOUBLE_EQ(icon.alpha(), lit ? 1.0 : 0.4) << c.balance << " " << i;
        }
        EXPECT_EQ(meter.tfStars->text(), "Stars: " + std::to_string(c.balance));
        EXPECT_NEAR(meter.tfStars->y(), c.textY, 1e-9) << c.balance;
    }
    // A reset returns the text to a zero balance.
    meter.reset();
    EXPECT_EQ(meter.tfStars->text(), "Stars: 0");
}

TEST_F(AllStarsTest, TheIconsWindUpwards) {
    struct Case {
        double x, y, angle, scale;
    };
    // The expected values per icon are centre, turn and scale, read through placed().
    const Case table[] = {
        {109.0, 730.0, 0.0, 0.250},  {131.75, 702.2, 0.2, 0.228}, {107.5, 670.8, 0.4, 0.350},
        {133.25, 635.8, 0.6, 0.386}, {106.0, 597.2, 0.8, 0.306},  {134.75, 555.0, 1.0, 0.408},
        {104.5, 509.2, 1.4, 0.525},  {136.25, 459.8, 1.4, 0.418}, {103.0, 406.8, 1.6, 0.577},
        {137.75, 350.2, 1.8, 0.638}, {101.5, 290.0, 2.0, 0.570},  {152.25, 241.2, 2.2, 0.800},
    };
    AllStarsMeter meter(100);
    for (int i = 0; i < AllStarsMeter::DISPLAY_STARS; ++i) {
        const Case& want = table[i];
        const Placed got = placed(*meter.stars[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(got.x, want.x, 1e-9) << i;
        EXPECT_NEAR(got.y, want.y, 1e-9) << i;
        EXPECT_NEAR(got.angle, want.angle, 1e-9) << i;
        // The scales are given to three decimals, hence the looser tolerance.
        EXPECT_NEAR(got.scale, want.scale, 5e-4) << i;
    }
}

}  // namespace
}  // namespace widgets_test
