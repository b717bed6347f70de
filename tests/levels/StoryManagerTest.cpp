/*
 * Tests the story overlay singleton against a headless stage. Once per suite the fixture makes the
 * harness, fonts and log. Before each test it resets the stage, tweens, settings, the log start
 * and the remote log, re-inits StoryManager, counts exits through exitStoryMode, and installs
 * services so that StoryScreen counts as the level screen. Tests drive the overlay by calling
 * initStory/advance, by key presses that GameInput routes to the screen, or by clicks on the
 * stage. They then check card frames and alpha, balloon placement, text, log and usage lines,
 * saved settings and pixels. TearDown dismisses any open dialog and uninstalls the services before
 * the next test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetManifest.h"
#include "app/RemoteLog.h"
#include "app/WrenfoldApp.h"
#include "framework/Log.h"
#include "framework/Settings.h"
#include "framework/SpriteSheet.h"
#include "framework/Velm.h"
#include "levels/StoryInputServices.h"
#include "levels/StoryLine.h"
#include "levels/StoryManager.h"
#include "levels/StoryScenes.h"
#include "platform/Headless.h"
#include "platform/KeyCodes.h"
#include "platform/SharedObject.h"
#include "platform/Stage.h"
#include "platform/Tween.h"
#include "support/TempFolder.h"
#include "widgets/ButtonText.h"
#include "widgets/DialogManager.h"
#include "world/GameInput.h"
#include "world/GameInputReceiver.h"
#include "world/LevelScreenServices.h"

using namespace platform::keys;

namespace {

// The level screen as the story sees it: it shows a story, gives Escape to the story player
// (or cancels an open dialog), and closes the overlay when told.
class StoryScreen : public GameInputReceiver {
  public:
    void goToNextLevel() override {}
    void startLevel(bool) override {}
    void nextLevel(bool, int) override {}
    // An open dialog takes Escape first: NoThanksIsKept relies on a second Escape cancelling the
    // question instead of reaching the story player.
    void actionEscape() override {
        if (DialogManager::getInstance()->dialogActive)
            DialogManager::getInstance()->onCancel();
        else
            StoryManager::getInstance()->actionEscape();
    }
    bool isStoryShowing() override { return showing; }

    bool showing = true;
};

// Answers true only for the receiver pointer it was built with; SetUp builds it with &screen.
class ThisScreenIsTheLevelScreen : public LevelScreenServices {
  public:
    explicit ThisScreenIsTheLevelScreen(const GameInputReceiver* screen) : screen_(screen) {}
    bool isLevelScreen(const GameInputReceiver* receiver) const override {
        return receiver == screen_;
    }

  private:
    const GameInputReceiver* screen_;
};

// Channels of a packed ARGB value, e.g. 0xFF336699 gives red 0x33 = 51, green 0x66 = 102, blue
// 0x99 = 153.
int red(uint32_t argb) {
    return static_cast<int>((argb >> 16) & 0xff);
}
int green(uint32_t argb) {
    return static_cast<int>((argb >> 8) & 0xff);
}
int blue(uint32_t argb) {
    return static_cast<int>(argb & 0xff);
}
bool black(uint32_t argb) {
    // Near-black, not exact black: (7, 8, 8) sums to 23 and counts, (8, 8, 8) sums to 24 and does
    // not.
    return red(argb) + green(argb) + blue(argb) < 24;
}
// The balloon's dark blue.
bool balloonBlue(uint32_t argb) {
    // E.g. (red 30, blue 90) passes all three tests; (red 70, blue 200) fails on red.
    return blue(argb) > red(argb) + 20 && blue(argb) > 50 && red(argb) < 60;
}

class StoryManagerTest : public ::testing::Test {
  protected:
    // Runs once for the whole suite: the fonts are loaded only while still empty, and the log is
    // bound to the harness root.
    static void SetUpTestSuite() {
        harness_ = new platform::Headless();
        AssetManifest::initialize();
        if (WrenfoldApp::komikaFont.empty())
            WrenfoldApp::komikaFont = velm::Velm::getFont("Komika_Text.ttf");
        if (WrenfoldApp::komikaBoldFont.empty())
            WrenfoldApp::komikaBoldFont = velm::Velm::getFont("Komika_Text_Bold.ttf");
        velm::Log::initInstance(harness_->root());
    }

    void SetUp() override {
        ASSERT_TRUE(harness().ok());
        harness().reset();
        platform::Tween::reset();
        // Shared objects go to this test's temp folder before Settings is initialised and cleared,
        // so each test starts with no saved answer such as askedShowStory.
        platform::SharedObject::setFolder(folder_.path().string());
        ASSERT_TRUE(velm::Settings::getInstance().init("StoryManagerTest"));
        velm::Settings::getInstance().clearAll();
        velm::Log::getInstance().skipLogging = false;
        // logLines starts here, so log lines from earlier tests are not seen.
        logStart_ = velm::Log::getInstance().lines().size();
        // Enabled and emptied so that usageLines counts only the events of this test.
        RemoteLog::getInstance().enabled = true;
        RemoteLog::getInstance().unsentData.clear();

        story = StoryManager::getInstance();
        // The overlay is a singleton: init runs again for each test, and exits counts each call to
        // exitStoryMode.
        story->init();
        story->exitStoryMode = [this] { ++exits; };
        // On the stage root, so harness frames, pixels and clicks reach the overlay.
        harness().root().addChild(story);
        DialogStoryServices::install(std::make_shared<StoryInputServices>());
        LevelScreenServices::install(std::make_shared<ThisScreenIsTheLevelScreen>(&screen));
        // Keys go through GameInput to this screen, whose actionEscape decides between the dialog
        // and the story.
        input.owner = &screen;
        input.editMode = false;
        input.reset();
    }

    void TearDown() override {
        // A test may end with the show-story question still open; dismissing it and clearing the
        // lambda that captures this keeps them out of the next test.
        DialogManager::getInstance()->dismissDialog();
        story->exitStoryMode = nullptr;
        input.owner = nullptr;
        DialogStoryServices::install(nullptr);
        LevelScreenServices::install(nullptr);
        RemoteLog::getInstance().enabled = false;
        RemoteLog::getInstance().unsentData.clear();
        velm::Settings::getInstance().clearAll();
        harness().reset();
    }

    static platform::Headless& harness() { return *harness_; }

    // With this set, reaching the end of a scene opens no question (see TheFirstEndAsks…).
    void answeredBefore() { velm::Settings::getInstance().set("askedShowStory", true); }
    // A key as the level screen passes it on: to the input mapper.
    void key(int code) {
        input.keyPressed(code);
        input.keyReleased(code);
    }
    // Counts every occurrence, overlapping ones included, because the search restarts one
    // character after each hit: "aa" occurs twice in "aaa".
    int usageLines(const std::string& message) const {
        const std::string& data = RemoteLog::getInstance().unsentData;
        int count = 0;
        for (size_t at = data.find(message); at != std::string::npos;
             at = data.find(message, at + 1))
            ++count;
        return count;
    }
    std::vector<std::string> logLines() const {
        const auto& lines = velm::Log::getInstance().lines();
        // The min keeps the start inside the vector if the log holds fewer lines than when the
        // test began; the result is then empty.
        return {lines.begin() + static_cast<long>(std::min(logStart_, lines.size())), lines.end()};
    }
    bool logged(const std::string& line) const {
        const auto lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Indexed by character number: 0 Vud, 1 Virovave, 2 Vuzeve, as LettersAndNames maps them.
    const velm::BitmapAnimation& card(int character) const {
        return *story->charSprites[static_cast<size_t>(character)];
    }
    // Frames enough for a button's press to run its action.
    void pressTime() { harness().frames(30); }

    std::shared_ptr<StoryManager> story;
    StoryScreen screen;
    GameInput& input = GameInput::getInstance();
    int exits = 0;

  private:
    static inline platform::Headless* harness_ = nullptr;
    TempFolder folder_{"wf-story-manager"};
    size_t logStart_ = 0;
};

TEST_F(StoryManagerTest, LettersAndNames) {
    struct Case {
        std::string letter;
        int number;
        std::string name;
    };
    const Case cases[] = {{"b", 0, "Vud"},      {"B", 0, "Vud"},    {"i", 1, "Virovave"},
                          {"I", 1, "Virovave"}, {"m", 2, "Vuzeve"}, {"M", 2, "Vuzeve"},
                          {"x", -1, "???"},     {"", -1, "???"},    {"é", -1, "???"}};
    for (const Case& c : cases) {
        EXPECT_EQ(story->charNum(c.letter), c.number) << c.letter;
        EXPECT_EQ(story->charName(c.letter), c.name) << c.letter;
    }
}

// Frame k of each card must show sheet cell cells[k], counted from 1 in a grid four cells wide.
TEST_F(StoryManagerTest, CardsShowTheCellsTheirFrameNumbersMapTo) {
    struct Sheet {
        const char* name;
        std::vector<int> cells;
    };
    const Sheet sheets[] = {
        {"story/character-storycards-vud.jpg",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"story/character-storycards-virovave.jpg",
         {1, 4, 3, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"story/character-storycards-vuzeve.jpg", {2, 4, 5, 6, 7, 3, 1, 8}},
    };
    for (int c = 0; c < 3; ++c) {
        const Sheet& sheet = sheets[c];
        const velm::SpriteSheet cards(sheet.name, StoryManager::CARD_WIDTH,
                                      StoryManager::CARD_HEIGHT);
        ASSERT_EQ(card(c).numberOfFrames(), static_cast<int>(sheet.cells.size()));
        for (size_t frame = 0; frame < sheet.cells.size(); ++frame) {
            // E.g. cell 6 becomes index 5, so column 5 % 4 = 1 and row 5 / 4 = 1.
            const int cell = sheet.cells[frame] - 1;
            const auto expected = cards.tile(cell % 4, cell / 4);
            const auto& shown = card(c).frames[frame];
            // The cards differ in the face: compare a row of points across it.
            for (int x = 60; x < 300; x += 20) {
                EXPECT_EQ(shown->getPixel32(x, 150), expected->getPixel32(x, 150))
                    << sheet.name << " frame " << frame + 1 << " x " << x;
            }
        }
    }
}

// Cards cut ahead, a piece at a time, leave the overlay as building it at once makes it: each
// character's card once, in order, beneath the balloon, showing the same frames.
TEST_F(StoryManagerTest, CardsCutAheadLeaveTheOverlayAsBuildingItAtOnce) {
    // The card sheets hold 16 + 16 + 8 = 40 frames, so at most 40 calls cut a frame; 41 checks
    // that the extra call cuts nothing, and 0 leaves all the cutting to init.
    for (const int ahead : {0, 1, 17, 40, 41}) {
        auto overlay = std::make_shared<StoryManager>();
        int cut = 0;
        for (int i = 0; i < ahead; ++i)
            cut += overlay->prepareCardFrame();
        EXPECT_EQ(cut, std::min(ahead, 40));
        overlay->init();
        // After init every frame is cut, so nothing is left to prepare.
        EXPECT_FALSE(overlay->prepareCardFrame());
        ASSERT_EQ(overlay->charSprites.size(), 3u) << ahead;
        for (int c = 0; c < 3; ++c) {
            const auto& made = *overlay->charSprites[static_cast<size_t>(c)];
            ASSERT_EQ(made.numberOfFrames(), card(c).numberOfFrames()) << ahead;
            const auto last = static_cast<size_t>(made.numberOfFrames() - 1);
            EXPECT_EQ(made.frames[last]->getPixel32(160, 150),
                      card(c).frames[last]->getPixel32(160, 150))
                << ahead << " card " << c;
            // Cards sit at child indices 0 to 2 in character order, and the balloon above them so
            // it draws on top.
            EXPECT_EQ(overlay->getChildIndex(&made), c) << ahead;
        }
        EXPECT_GT(overlay->getChildIndex(overlay->balloon.get()), 2) << ahead;
    }
}

TEST_F(StoryManagerTest, DirectivesSetTheStageAndLeaveUnnamedFramesAsTheyWere) {
    // Frame numbers in scripts count from 1: B13 shows frame 12, I4 frame 3, M8 frame 7. A name
    // without a number (the bare B) keeps its frame, and a card left off stage gets alpha 0.
    story->initStory({"char B13 I4", "B: one", "char B M8", "M: two", "char I4 M2", "I: three"});
    EXPECT_EQ(story->characters, (std::vector<int>{0, 1}));
    EXPECT_EQ(card(0).getFrame(), 12);
    EXPECT_EQ(card(1).getFrame(), 3);
    story->advance();
    EXPECT_EQ(story->characters, (std::vector<int>{0, 2}));
    EXPECT_EQ(card(0).getFrame(), 12);
    EXPECT_EQ(card(2).getFrame(), 7);
    EXPECT_EQ(card(1).alpha(), 0);
    story->advance();
    EXPECT_EQ(story->characters, (std::vector<int>{1, 2}));
    EXPECT_EQ(card(1).getFrame(), 3);
    EXPECT_EQ(card(2).getFrame(), 1);
    EXPECT_EQ(card(0).alpha(), 0);

    // A new script starts every card on its first frame.
    answeredBefore();
    story->initStory({"char B", "B: again"});
    EXPECT_EQ(card(0).getFrame(), 0);
    EXPECT_EQ(card(2).getFrame(), 0);
}

// currentSpeaker is the speaker's place in characters, not the character number: with B and M on
// stage, B is 0 and M is 1. The lit card has alpha 1 and the other 0.7; a left speaker mirrors the
// balloon (scaleX -1) at x 940, otherwise it stays at x 340.
TEST_F(StoryManagerTest, TheSpeakerLightsUpAndTheBalloonPointsAtThem) {
    struct Case {
        const char* speaker;
        int currentSpeaker;
        double vudAlpha, vuzeveAlpha, balloonScale, balloonX;
    };
    const Case cases[] = {
        {"B", 0, 1.0, 0.7, -1, 940},
        {"m", 1, 0.7, 1.0, 1, 340},
        // Not on stage, or nobody at all: nobody lights up and the balloon points right.
        {"I", -1, 0.7, 0.7, 1, 340},
        {"", -1, 0.7, 0.7, 1, 340},
        {"Q", -1, 0.7, 0.7, 1, 340},
    };
    for (const Case& c : cases) {
        // Builds "B: words", or just "words" when the speaker is empty.
        const std::string said = std::string(c.speaker) + (*c.speaker ? ": " : "") + "words";
        story->initStory({"char B1 M1", said});
        EXPECT_EQ(story->currentSpeaker, c.currentSpeaker) << said;
        EXPECT_DOUBLE_EQ(card(0).alpha(), c.vudAlpha) << said;
        EXPECT_DOUBLE_EQ(card(2).alpha(), c.vuzeveAlpha) << said;
        EXPECT_DOUBLE_EQ(story->balloon->scaleX(), c.balloonScale) << said;
        EXPECT_DOUBLE_EQ(story->balloon->x(), c.balloonX) << said;
        EXPECT_EQ(story->tf->text(), "words") << said;
    }
    // Where the cards stand: the left one mirrored, reaching left of its x.
    EXPECT_DOUBLE_EQ(card(0).scaleX(), -1);
    EXPECT_DOUBLE_EQ(card(0).x(), 615);
    EXPECT_DOUBLE_EQ(card(2).scaleX(), 1);
    EXPECT_DOUBLE_EQ(card(2).x(), 665);
    EXPECT_DOUBLE_EQ(card(0).y(), 273.5);
    EXPECT_DOUBLE_EQ(card(2).y(), 273.5);
}

TEST_F(StoryManagerTest, ASpeakerOffStageStillChangesTheirCard) {
    // M is not on stage, yet M8 still moves Vuzeve's card to frame 7; nobody lights up and that
    // card stays hidden.
    story->initStory({"char B1 I1", "M8: from the wings"});
    EXPECT_EQ(card(2).getFrame(), 7);
    EXPECT_EQ(story->currentSpeaker, -1);
    EXPECT_DOUBLE_EQ(card(2).alpha(), 0);
}

TEST_F(StoryManagerTest, TheTextAsShown) {
    struct Case {
        std::string said, shown;
        bool balloon;
    };
    // **word** shows uppercased without stars, an unclosed ** uppercases the rest (é to É), a
    // straight apostrophe becomes ’ and three dots become …. A single-star aside stays as written,
    // and NOBALLOON hides both text and balloon.
    const Case cases[] = {
        {"B: It should have been **me** humming.", "It should have been ME humming.", true},
        {"B: I can't... *sniff*", "I can’t… *sniff*", true},
        {"B: **don't™ café", "DON’T™ CAFÉ", true},
        {"I: NOBALLOON", "NOBALLOON", false},
    };
    for (const Case& c : cases) {
        story->initStory({"char B1 I1", c.said});
        EXPECT_EQ(story->tf->text(), c.shown) << c.said;
        EXPECT_EQ(story->tf->visible(), c.balloon) << c.said;
        EXPECT_EQ(story->balloon->visible(), c.balloon) << c.said;
        // The last line of text ends at y 170; longer texts grow upwards.
        EXPECT_DOUBLE_EQ(story->tf->y() + story->tf->textHeight(), 170) << c.said;
    }
    // Without a balloon the speaker still lights up.
    EXPECT_EQ(story->currentSpeaker, 1);
    EXPECT_DOUBLE_EQ(card(1).alpha(), 1.0);
}

TEST_F(StoryManagerTest, BadTokensAreSkippedWithALogLineAndTheRestPlays) {
    // Bad tokens are logged and skipped: Q has no card; B17 and B0 fall outside frames 1 to 16; Mx
    // has no number. B and M still come on stage, and characters keeps the duplicate B. A bad
    // frame on a speaker is logged as character number, a dash and the frame.
    story->initStory({"char Q3 B17 Mx I2 B0", "B17: hello", "Mz: still here"});
    // Q has no card; B and M come on stage with their frames as they were; I shows frame 2.
    EXPECT_EQ(story->characters, (std::vector<int>{0, 2, 1, 0}));
    EXPECT_TRUE(logged("Illegal char: Q3"));
    EXPECT_TRUE(logged("Illegal char frame: 16"));
    EXPECT_TRUE(logged("Illegal char frame: x"));
    EXPECT_TRUE(logged("Illegal char frame: -1"));
    EXPECT_TRUE(logged("Illegal char frame: 0-16"));
    EXPECT_EQ(card(0).getFrame(), 0);
    EXPECT_EQ(card(1).getFrame(), 1);
    EXPECT_EQ(story->tf->text(), "hello");
    story->advance();
    EXPECT_TRUE(logged("Illegal char frame: 2-z"));
    EXPECT_EQ(card(2).getFrame(), 0);
    EXPECT_EQ(story->tf->text(), "still here");
}

TEST_F(StoryManagerTest, ADirectiveAtTheEndEndsTheSceneInTheSameAdvance) {
    answeredBefore();
    // The advance past the only spoken line also runs the trailing directive (M3 sets frame 2) and
    // ends the scene, with one "Read story" entry.
    story->initStory({"char B1", "B: only line", "char B2 M3"});
    EXPECT_FALSE(story->storyDone);
    story->advance();
    EXPECT_TRUE(story->storyDone);
    EXPECT_EQ(card(2).getFrame(), 2);
    EXPECT_EQ(usageLines("Read story"), 1);
}

TEST_F(StoryManagerTest, TheFirstEndAsksOnceAndKeysThatKeepComingEndItOnlyOnce) {
    // Space moves to "M: two"; Enter past the end opens the question. Further advances while it is
    // open must neither move currentLine past 4 (the script length) nor log or exit again.
    story->initStory({"char B1 M1", "B: one", "char B1 M1", "M: two"});
    key(KEY_SPACE);
    // Past the end: the question opens and the scene waits for the answer.
    key(KEY_ENTER);
    ASSERT_TRUE(DialogManager::getInstance()->dialogActive);
    EXPECT_FALSE(story->storyDone);
    for (int i = 0; i < 5; ++i)
        story->advance();
    EXPECT_EQ(story->currentLine, 4);
    EXPECT_EQ(usageLines("Read story"), 1);
    EXPECT_EQ(exits, 0);

    // Space answers the question "Yes, please!".
    key(KEY_SPACE);
    EXPECT_FALSE(DialogManager::getInstance()->dialogActive);
    EXPECT_TRUE(story->storyDone);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(usageLines("Show story: yes"), 1);
    EXPECT_TRUE(velm::Settings::getInstance().getBool("showStory", false));
    EXPECT_TRUE(velm::Settings::getInstance().getBool("askedShowStory", false));

    // Asked once: the next scene ends without a question.
    story->initStory({"char B1", "B: later"});
    // askedShowStory is now saved, so this end opens no question.
    key(KEY_SPACE);
    EXPECT_TRUE(story->storyDone);
    EXPECT_FALSE(DialogManager::getInstance()->dialogActive);
    EXPECT_EQ(exits, 1);
}

TEST_F(StoryManagerTest, NoThanksIsKept) {
    story->initStory({"char B1", "B: one"});
    // Escape before the question was ever answered logs a skip and opens the question instead of
    // ending the scene.
    key(KEY_ESCAPE);
    ASSERT_TRUE(DialogManager::getInstance()->dialogActive);
    EXPECT_EQ(usageLines("Skipped story"), 1);
    // Escape with the question open cancels it: "No, thanks."
    key(KEY_ESCAPE);
    EXPECT_TRUE(story->storyDone);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(usageLines("Show story: no"), 1);
    EXPECT_EQ(usageLines("Skipped story"), 1);
    EXPECT_FALSE(velm::Settings::getInstance().getBool("showStory", true));
}

TEST_F(StoryManagerTest, EscapeAfterTheQuestionWasAnsweredEndsTheSceneAtOnce) {
    answeredBefore();
    story->initStory({"char B1", "B: one", "char B1", "B: two"});
    // Once the question is answered, Escape ends the scene straight away and logs only a skip; the
    // second Escape finds the scene done and does not exit again.
    key(KEY_ESCAPE);
    EXPECT_TRUE(story->storyDone);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(usageLines("Skipped story"), 1);
    EXPECT_EQ(usageLines("Read story"), 0);
    key(KEY_ESCAPE);
    EXPECT_EQ(exits, 1);
}

// A real scene played headless by keys, by the Next button and skipped with the Skip button,
// checked in the picture.
TEST_F(StoryManagerTest, ASceneByKeysAndByMouse) {
    answeredBefore();
    const StoryScene& first = *StoryScenes::of(0);
    story->initStory(first.story);
    harness().frames(2);
    // The picture is saved to the build folder so a failing pixel check can be looked at.
    ASSERT_TRUE(harness().savePng(std::string(WF_BINARY_DIR) + "/story_scene.png"));
    // Vud's card on the left, Vuzeve's on the right, nothing beyond them.
    EXPECT_FALSE(black(harness().pixel(450, 470)));
    EXPECT_FALSE(black(harness().pixel(830, 470)));
    EXPECT_TRUE(black(harness().pixel(1100, 470)));
    EXPECT_TRUE(black(harness().pixel(200, 470)));
    // Vuzeve speaks: the balloon's tail points right; text shows in its body.
    EXPECT_TRUE(balloonBlue(harness().pixel(786, 250)));
    EXPECT_FALSE(balloonBlue(harness().pixel(494, 250)));
    EXPECT_TRUE(balloonBlue(harness().pixel(360, 150)));
    // Vud's card while dimmed, to compare once he speaks.
    const uint32_t vudShown = harness().pixel(450, 470);

    key(KEY_SPACE);
    harness().frames(2);
    // Vud speaks: the balloon turns to him, and his card is no longer dimmed.
    EXPECT_TRUE(balloonBlue(harness().pixel(494, 250)));
    EXPECT_FALSE(balloonBlue(harness().pixel(786, 250)));
    EXPECT_NE(harness().pixel(450, 470), vudShown);

    // The Next button plays the last line, and once more ends the scene.
    harness().click(520, 725);
    pressTime();
    EXPECT_EQ(story->tf->text(), StoryLine::splitDialogue(first.story[5]).second);
    EXPECT_FALSE(story->storyDone);
    harness().click(520, 725);
    pressTime();
    EXPECT_TRUE(story->storyDone);
    EXPECT_EQ(usageLines("Read story"), 1);

    // Skip ends the next scene at its first line.
    story->initStory(StoryScenes::of(1)->story);
    harness().click(720, 725);
    pressTime();
    EXPECT_TRUE(story->storyDone);
    // Skip at the first spoken line leaves currentLine at 1, and the Next button fades out.
    EXPECT_EQ(story->currentLine, 1);
    EXPECT_EQ(usageLines("Skipped story"), 1);
    EXPECT_DOUBLE_EQ(story->buttNext->alpha(), 0);
}

TEST_F(StoryManagerTest, NoBalloonInThePicture) {
    answeredBefore();
    const auto& after = StoryScenes::of(54)->storyAfter;
    story->initStory(after);
    for (size_t line = 3; line < after.size(); line += 2)
        key(KEY_SPACE);
    harness().frames(2);
    EXPECT_FALSE(story->storyDone);
    EXPECT_FALSE(balloonBlue(harness().pixel(360, 150)));
    EXPECT_FALSE(balloonBlue(harness().pixel(786, 250)));
    EXPECT_TRUE(black(harness().pixel(640, 120)));
}

// Every spoken line of the story fits inside the balloon's body at the player's font size.
TEST_F(StoryManagerTest, EveryLineFitsItsBalloon) {
    answeredBefore();
    constexpr double BALLOON_BODY_TOP = 20;
    int measured = 0;
    for (const StoryScene& scene : StoryScenes::all())
        for (const auto* part : {&scene.story, &scene.storyMiddle, &scene.storyAfter})
            for (size_t k = 1; k < part->size(); k += 2) {
                // Each spoken line is played with the directive just before it, so the cards and
                // balloon side match the script.
                story->initStory({(*part)[k - 1], (*part)[k]});
                if (!story->tf->visible()) continue;
                ++measured;
                EXPECT_GE(story->tf->y(), BALLOON_BODY_TOP) << (*part)[k];
                EXPECT_LE(story->tf->textWidth(), 500) << (*part)[k];
                EXPECT_LE(story->tf->numLines(), 3) << (*part)[k];
            }
    // Every line but the one that shows no balloon.
    EXPECT_EQ(measured, 244);
}

}  // namespace
