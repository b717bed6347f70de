/*
 * Covers the static helpers of Velm: direction indices 0 to 3 with their unit steps and arrow-key
 * mapping, text shortening and counting in UTF-8, capitalising, rectangle tests, sleeping on a
 * manual clock, and the version parameter. The VelmLogTest fixture builds the Log pane on the
 * stage and turns logging on. Helpers that write log lines can then be checked through lastLine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameworkFixture.h"
#include "framework/Log.h"
#include "framework/Velm.h"
#include "platform/Clock.h"

namespace {

using velm::StepVector;
using velm::Velm;

TEST(Velm, OrthoDirIndexOfEveryUnitStep) {
    struct Case {
        int dx, dy, index;
    };
    // A longer step is not classed by its larger component alone: (-2, 5) faces left, not down.
    const Case cases[] = {
        {-1, -1, 0}, {0, -1, 0}, {1, -1, 1},  // upper row: up-left faces up, up-right right
        {-1, 0, 3},  {0, 0, 2},  {1, 0, 1},   // the zero step faces down
        {-1, 1, 3},  {0, 1, 2},  {1, 1, 2},   // down-left faces left, down-right down
        {2, -3, 0},  {-2, 5, 3}, {0, -4, 0},  // longer steps
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Velm::orthoDirIndex(c.dx, c.dy), c.index) << c.dx << "," << c.dy;
    }
}

TEST(Velm, OrthoDirFromIndexInvertsTheUnitSteps) {
    // Index order is up, right, down, left.
    const StepVector steps[] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Velm::orthoDirFromIndex(i), steps[i]);
        EXPECT_EQ(Velm::orthoDirFromIndex(Velm::orthoDirIndex(steps[i][0], steps[i][1])), steps[i]);
    }
}

TEST(Velm, OrthoDirFromKey) {
    struct Case {
        int key;
        StepVector step;
    };
    // Both the plain arrow codes and their normalised pad codes map to steps; any other code, 0
    // included, gives the zero step.
    const Case cases[] = {
        {38, {0, -1}}, {104, {0, -1}}, {39, {1, 0}},   {102, {1, 0}}, {40, {0, 1}},
        {98, {0, 1}},  {37, {-1, 0}},  {100, {-1, 0}}, {65, {0, 0}},  {0, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Velm::orthoDirFromKey(c.key), c.step) << c.key;
}

TEST(Velm, Abbrev) {
    struct Case {
        std::string text;
        int max;
        std::string expected;
    };
    // The text is cut at the last blank within max characters where there is one, else after max
    // characters. "..." is added whenever the text is not shorter than max, and newlines become
    // blanks.
    const Case cases[] = {
        {"one two three", 8, "one two..."},
        {"abcdefghij", 4, "abcd..."},
        {"a\nb", 10, "a b"},
        {"abcd", 4, "abcd..."},    // exactly max is shortened too
        {" abcdef", 3, " ab..."},  // a leading blank is no cut point
        {"abc", -2, "..."},
        {"Grüße aus", 3, "Grü..."},  // counts characters, never cuts one in half
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Velm::abbrev(c.text, c.max), c.expected) << c.text << " / " << c.max;
    }
}

TEST(Velm, TextLengthCountsCharactersNotBytes) {
    EXPECT_EQ(Velm::textLength(""), 0);
    EXPECT_EQ(Velm::textLength("Help"), 4);
    EXPECT_EQ(Velm::textLength("Grüße"), 5);
    // "Weiter " is seven characters and the ellipsis one more, though the ellipsis takes three
    // bytes.
    EXPECT_EQ(Velm::textLength("Weiter \u2026"), 8);
}

TEST(Velm, CapitalizeAndInside) {
    EXPECT_EQ(Velm::capitalize("hello"), "Hello");
    EXPECT_EQ(Velm::capitalize("Hello world"), "Hello world");
    // Only a plain ASCII first letter is raised; "ü" stays as it is.
    EXPECT_EQ(Velm::capitalize("über"), "über");
    EXPECT_EQ(Velm::capitalize(""), "");

    // The entries are the left, top, right and bottom edges. Left and top are inside and right and
    // bottom are not, so (9, 9) is in and (10, 5) is out.
    const std::vector<int> rect = {0, 0, 10, 10};
    EXPECT_TRUE(Velm::inside(rect, 0, 0));
    EXPECT_TRUE(Velm::inside(rect, 9, 9));
    EXPECT_FALSE(Velm::inside(rect, 10, 5));
    EXPECT_FALSE(Velm::inside(rect, 5, 10));
    EXPECT_FALSE(Velm::inside(rect, -1, 5));
    // Missing edges count as 0.
    EXPECT_FALSE(Velm::inside({5}, 7, 0));
    EXPECT_FALSE(Velm::inside({}, 0, 0));
    // Read as left -5, top -5, right 5 and bottom 0, so (0, -1) lies inside.
    EXPECT_TRUE(Velm::inside({-5, -5, 5}, 0, -1));
}

TEST(Velm, SleepMovesAHandDrivenClock) {
    // With the clock driven by hand, sleep advances it by the given milliseconds; 0 and negative
    // values leave it at 1250.
    platform::Clock::setManual(true);
    platform::Clock::set(1000);
    Velm::sleep(250);
    EXPECT_EQ(platform::getTimer(), 1250);
    Velm::sleep(0);
    Velm::sleep(-5);
    EXPECT_EQ(platform::getTimer(), 1250);
}

class VelmLogTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        velm::Log::initInstance(*stage);
        velm::Log::getInstance().skipLogging = false;
    }
    void TearDown() override {
        velm::Log::getInstance().skipLogging = true;
        FrameworkFixture::TearDown();
    }
    static std::string lastLine() {
        // Drops the final newline, then returns everything after the last remaining one; the log
        // text has to end with a newline.
        std::string text = velm::Log::getInstance().text();
        text.pop_back();
        return text.substr(text.rfind('\n') + 1);
    }
};

TEST_F(VelmLogTest, IllegalDirectionIndexIsLoggedAndConvertedByTheSameRule) {
    const struct {
        int index;
        StepVector step;
    } cases[] = {{5, {-3, 0}}, {-1, {3, 0}}, {4, {0, 3}}, {-2, {0, -3}}};
    for (const auto& c : cases) {
        EXPECT_EQ(Velm::orthoDirFromIndex(c.index), c.step) << c.index;
        EXPECT_EQ(lastLine(),
                  "UTIL.orthoDirFromIndex: Illegal direction index " + std::to_string(c.index));
    }
}

TEST_F(VelmLogTest, WriteFailMessageGoesToStandardOutputAndTheLog) {
    // The message is checked both in the captured standard output and in the last log line.
    testing::internal::CaptureStdout();
    Velm::writeFailMessage("Tried to set unknown mode nowhere");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Tried to set unknown mode nowhere"), std::string::npos);
    EXPECT_EQ(lastLine(), "Tried to set unknown mode nowhere");
}

TEST_F(VelmLogTest, LogIsDroppedOutsideDebugMode) {
    const std::string before = velm::Log::getInstance().text();
    velm::Log::getInstance().skipLogging = true;
    // Velm::log goes through the Log pane and keeps nothing while skipLogging is set.
    Velm::log("not kept");
    EXPECT_EQ(velm::Log::getInstance().text(), before);
}

TEST(Velm, VersionUrlParam) {
    // The parameter is "v=" followed by the version string set just before.
    Velm::setAppVersion("2.5");
    EXPECT_EQ(Velm::getVersionUrlParam(), "v=2.5");
}

}  // namespace
