/*
 * Checks the Key singleton. Key events from the stage, or from direct onKeyDown/onKeyUp calls, are
 * normalised by getKeyCode, tracked as pressed within a code range, queued for next() and handed
 * to the press and release handlers. The fixture attaches the singleton to the test stage, empties
 * its queue and points both handlers at the downs and ups vectors. So every test starts with an
 * empty queue, though pressed state carries over unless a test releases its keys.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FrameworkFixture.h"
#include "framework/Key.h"

namespace {

using velm::Key;

class KeyTest : public FrameworkFixture {
  protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        key().listenTo(*stage);
        // The singleton outlives each test, so codes queued by an earlier test are dropped here.
        key().emptyBuffer();
        key().press([this](int c) { downs.push_back(c); }).release([this](int c) {
            ups.push_back(c);
        });
    }
    void TearDown() override {
        // Both handlers capture this fixture, which is destroyed after the test; clearing them
        // stops the singleton from calling into it.
        key().press(nullptr).release(nullptr);
        FrameworkFixture::TearDown();
    }
    static Key& key() { return Key::getInstance(); }

    std::vector<int> downs;
    std::vector<int> ups;
};

TEST(KeyCode, NormalisesTheNumericPadAndF9OnlyWithoutACharacter) {
    struct Case {
        int keyCode, charCode, expected;
    };
    // With charCode 0 the five listed codes move up by 32 (66 becomes 98); with any nonzero
    // charCode, as in 88/88, or for any other code, the code comes back unchanged.
    const Case cases[] = {
        {66, 0, 98},  {68, 0, 100},  {70, 0, 102},  {72, 0, 104},  {88, 0, 120},
        {66, 98, 66}, {68, 100, 68}, {70, 102, 70}, {72, 104, 72}, {88, 120, 88},
        {65, 0, 65},  {38, 0, 38},   {120, 0, 120}, {88, 88, 88},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Key::getKeyCode(c.keyCode, c.charCode), c.expected)
            << c.keyCode << "/" << c.charCode;
    }
}

TEST_F(KeyTest, StageKeyEventsReachTheHandlersNormalised) {
    // 72 with no character is normalised to 104, and that is what the pressed table and both
    // handlers see; the raw 72 is never marked.
    stage->keyDown(72, 0);
    EXPECT_TRUE(key().isPressed(104));
    EXPECT_FALSE(key().isPressed(72));
    stage->keyUp(72, 0);
    EXPECT_FALSE(key().isPressed(104));
    EXPECT_EQ(downs, std::vector<int>{104});
    EXPECT_EQ(ups, std::vector<int>{104});
}

TEST_F(KeyTest, PressAndReleaseLeaveOneQueuedCode) {
    key().onKeyDown(65, 97);
    EXPECT_TRUE(key().isPressed(65));
    key().onKeyUp(65, 97);
    EXPECT_FALSE(key().isPressed(65));
    // next() hands queued codes oldest first and returns 0 once the queue is empty.
    EXPECT_EQ(key().next(), 65);
    EXPECT_EQ(key().next(), 0);
}

TEST_F(KeyTest, RepeatedKeyDownIsQueuedAndHandedOnAgain) {
    key().onKeyDown(39, 0);
    key().onKeyDown(39, 0);
    EXPECT_EQ(downs, (std::vector<int>{39, 39}));
    EXPECT_EQ(key().toString(), "KEY: buffer = [39,39]");
    // One release clears the key even after two presses.
    key().onKeyUp(39, 0);
    EXPECT_FALSE(key().isPressed(39));
}

TEST_F(KeyTest, QueueKeepsTheLastHundred) {
    // 105 codes overflow the queue of 100, so the first five (200 to 204) are dropped and next()
    // starts at 205.
    for (int i = 0; i < 105; ++i)
        key().onKeyDown(200 + i, 0);
    for (int i = 5; i < 105; ++i)
        ASSERT_EQ(key().next(), 200 + i);
    EXPECT_EQ(key().next(), 0);
    // Released again so the singleton's pressed table carries nothing into later tests.
    for (int i = 0; i < 105; ++i)
        key().onKeyUp(200 + i, 0);
}

TEST_F(KeyTest, CodesOutsideTheTableAreHandedOnButNotTracked) {
    EXPECT_FALSE(key().isPressed(500));
    EXPECT_FALSE(key().isPressed(-3));
    key().onKeyDown(100000, 0);
    EXPECT_FALSE(key().isPressed(100000));
    EXPECT_EQ(downs, std::vector<int>{100000});
    EXPECT_EQ(key().next(), 100000);
    // MAX_TRACKED_CODE - 1 is the highest code the pressed table keeps; larger and negative codes
    // only pass through to the handlers and the queue.
    key().onKeyDown(Key::MAX_TRACKED_CODE - 1, 0);
    EXPECT_TRUE(key().isPressed(Key::MAX_TRACKED_CODE - 1));
    key().onKeyUp(Key::MAX_TRACKED_CODE - 1, 0);
}

TEST_F(KeyTest, UnknownKeyReachesNobody) {
    // Code 0 is dropped before it reaches the handlers or the queue, which keeps it apart from the
    // 0 that next() returns on an empty queue.
    key().onKeyDown(0, 0);
    key().onKeyUp(0, 0);
    EXPECT_TRUE(downs.empty());
    EXPECT_TRUE(ups.empty());
    EXPECT_EQ(key().next(), 0);
    EXPECT_FALSE(key().isPressed(0));
}

TEST_F(KeyTest, ChainingAndEmptyBuffer) {
    // press, release and emptyBuffer each return the singleton itself, so calls chain; the no-op
    // handlers set here are cleared again by TearDown.
    Key& same = key().press([](int) {});
    EXPECT_EQ(&same, &key());
    EXPECT_EQ(&same.release([](int) {}), &key());
    key().onKeyDown(50, 50);
    key().onKeyUp(50, 50);
    EXPECT_EQ(&key().emptyBuffer(), &key());
    EXPECT_EQ(key().next(), 0);
    EXPECT_EQ(key().toString(), "KEY: buffer = []");
}

TEST(KeyArrows, IsArrowKey) {
    for (int code = 0; code < 300; ++code) {
        // The arrow set is the four codes 37 to 40 plus the four normalised codes 98, 100, 102 and
        // 104 that getKeyCode produces.
        const bool arrow = code == 37 || code == 38 || code == 39 || code == 40 || code == 98 ||
                           code == 100 || code == 102 || code == 104;
        EXPECT_EQ(Key::getInstance().isArrowKey(code), arrow) << code;
    }
}

}  // namespace
