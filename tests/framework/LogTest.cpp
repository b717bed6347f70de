/*
 * Exercises the Log singleton as a pane on the stage. initInstance builds a translucent background
 * and a word-wrapped text field at the stage's right edge. write appends a line to the full log
 * text and scrolls the field, and setShow or toggle fade the pane while recording the choice under
 * "showLogPane" in Settings. The fixture opens a Settings store before building the pane, turns
 * logging on for each test and turns it off again afterwards. The field only holds the lines in
 * view, while log().text() keeps every line written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "FrameworkFixture.h"
#include "framework/Log.h"
#include "framework/Settings.h"
#include "platform/Sprite.h"
#include "platform/TextField.h"

namespace {

using velm::Log;

class LogTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        velm::Settings::getInstance().init("VelmLogTest");
        Log::initInstance(*stage);
        log().skipLogging = false;
    }
    void TearDown() override {
        log().skipLogging = true;
        FrameworkFixture::TearDown();
    }
    static Log& log() { return Log::getInstance(); }
    // Returns the first text field among the pane's children, or null when there is none.
    static std::shared_ptr<platform::TextField> pane() {
        for (const auto& child : log().children()) {
            if (auto field = std::dynamic_pointer_cast<platform::TextField>(child)) return field;
        }
        return nullptr;
    }
    // Fills the pane past its height so that every further line scrolls.
    static void fill() {
        // linesInView comes from the field's layout, so the number of filler lines follows the
        // pane's height.
        const int inView = pane()->layout().linesInView;
        for (int i = 0; i < inView + 20; ++i)
            log().write("filler " + std::to_string(i));
    }
};

TEST_F(LogTest, PaneIsBuiltAtTheRightEdge) {
    ASSERT_TRUE(log().logReady);
    EXPECT_EQ(log().name(), "logPane");
    EXPECT_EQ(log().parent(), stage.get());
    // The pane's right edge meets x = 1280, and the background checked below is 800 high.
    EXPECT_DOUBLE_EQ(log().x(), 1280 - Log::PANE_WIDTH);
    EXPECT_DOUBLE_EQ(log().y(), 0);
    // Neither the pane nor its children take mouse input.
    EXPECT_FALSE(log().mouseEnabled());
    EXPECT_FALSE(log().mouseChildren());
    ASSERT_EQ(log().numChildren(), 2);
    auto background = std::dynamic_pointer_cast<platform::Shape>(log().getChildAt(0));
    ASSERT_TRUE(background);
    EXPECT_DOUBLE_EQ(background->alpha(), 0.8);
    const platform::Rectangle bounds = background->graphics().bounds();
    EXPECT_DOUBLE_EQ(bounds.width, Log::PANE_WIDTH);
    EXPECT_DOUBLE_EQ(bounds.height, 800);
    auto field = pane();
    ASSERT_TRUE(field);
    EXPECT_EQ(field->defaultTextFormat().color, 0xffffffu);
    EXPECT_TRUE(field->wordWrap());
    EXPECT_DOUBLE_EQ(field->boxWidth(), Log::PANE_WIDTH);
    EXPECT_TRUE(field->cacheAsBitmap());
    // rfind with start position 0 can only match at the front, so this checks that the log text
    // begins with a "Testing" line.
    EXPECT_EQ(log().text().rfind("Testing\n", 0), 0u);
}

TEST_F(LogTest, LinesAreAppendedOnlyInDebugMode) {
    const std::string before = log().text();
    log().skipLogging = true;
    log().write("dropped");
    EXPECT_EQ(log().text(), before);
    log().skipLogging = false;
    log().write("a");
    log().write("b");
    // Each write adds its text and a newline to the end of the log text.
    EXPECT_EQ(log().text(), before + "a\nb\n");
}

TEST_F(LogTest, EachLineScrollsOneLineOnceThePaneIsFull) {
    fill();
    const int start = log().scrollV();
    // After fill the view sits at the last scroll position, so each further write moves it on by
    // one.
    EXPECT_EQ(start, log().maxScrollV());
    log().write("a");
    log().write("b");
    EXPECT_EQ(log().scrollV(), start + 2);
    // scroll moves by a relative number of lines: start + 2 - 10 gives start - 8. Large moves are
    // clamped to the range 1 to maxScrollV.
    log().scroll(-10);
    EXPECT_EQ(log().scrollV(), start - 8);
    log().scroll(-1000000);
    EXPECT_EQ(log().scrollV(), 1);
    log().scroll(1000000);
    EXPECT_EQ(log().scrollV(), log().maxScrollV());
}

TEST_F(LogTest, TextFieldHoldsOnlyTheLinesInView) {
    fill();
    for (int i = 0; i < 500; ++i)
        log().write("line " + std::to_string(i));
    auto field = pane();
    const int inView = field->layout().linesInView;
    const std::string shown = field->text();
    // Exactly linesInView newline-ended lines are in the field, the newest last, and the "Testing"
    // line has left it.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), inView);
    EXPECT_NE(shown.find("line 499\n"), std::string::npos);
    EXPECT_EQ(shown.find("Testing"), std::string::npos);

    log().scroll(-1000000);
    // Scrolling to the top fills the field from the start of the kept log again.
    EXPECT_EQ(pane()->text().rfind("Testing\n", 0), 0u);
    // The whole log is still kept.
    EXPECT_NE(log().text().find("line 0\nline 1\n"), std::string::npos);
}

TEST_F(LogTest, ShowAndHideKeepThePaneAndStoreTheChoice) {
    auto sibling = std::make_shared<platform::Sprite>();
    // setShow returns the state it sets; hiding keeps the pane on the stage at alpha 0.
    EXPECT_FALSE(log().setShow(false));
    stage->addChild(sibling);
    EXPECT_EQ(log().parent(), stage.get());
    EXPECT_DOUBLE_EQ(log().alpha(), 0);
    EXPECT_FALSE(velm::Settings::getInstance().getBool("showLogPane", true));
    EXPECT_EQ(log().toString(), "LOG not active");

    // A hidden pane stays where it is when written to.
    const int index = stage->getChildIndex(&log());
    log().write("hidden");
    EXPECT_EQ(stage->getChildIndex(&log()), index);

    log().toggle();
    EXPECT_TRUE(log().show);
    EXPECT_DOUBLE_EQ(log().alpha(), 1);
    // Showing brings the pane to the top of the stage's children, above the sibling added while it
    // was hidden.
    EXPECT_EQ(stage->getChildIndex(&log()), stage->numChildren() - 1);
    EXPECT_TRUE(velm::Settings::getInstance().getBool("showLogPane", false));
    EXPECT_EQ(log().toString(), "LOG active");

    // A shown pane comes back on top of anything added later.
    stage->addChild(std::make_shared<platform::Sprite>());
    log().write("shown");
    EXPECT_EQ(stage->getChildIndex(&log()), stage->numChildren() - 1);
    // Leaves the shared pane hidden when the test ends.
    log().setShow(false);
}

}  // namespace
