/*
 * Tests the credits roll, the list of lines it shows, and Vuzeve's closing speech. Plain tests
 * call creditsText, creditsWebAddress and the VuzeveSpeech statics directly. Fixture tests start
 * the credits singleton, step frames through run or framesUntil, and read its public state:
 * scroll, creditsX, terminatorAtPos, alpha and the speech object. A roll ends by setting
 * creditsTerminated, fading for about two seconds and returning to the menu. Because the singleton
 * outlives each test, several cases check that a new roll discards what the previous one left
 * behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "StoryScreensFixture.h"
#include "framework/Text.h"
#include "levels/CreditsText.h"
#include "levels/StringsNL.h"
#include "levels/VuzeveSpeech.h"
#include "platform/KeyCodes.h"
#include "platform/TextField.h"
#include "world/WorldRandom.h"

using namespace platform::keys;

namespace {

class CreditsTest : public StoryScreensFixture {
  protected:
    // The credits screen outlives the test: leaving it drops its frame listener, which would
    // otherwise roll the next test's credits twice a frame.
    void TearDown() override {
        app->setMode("menu");
        StoryScreensFixture::TearDown();
    }
    ModeCredits& credits() { return *ModeCredits::getInstance(); }
    void roll() { ModeCredits::start(); }
    // Frames until the condition holds, at most the limit; the frames it took.
    template <class Condition>
    int framesUntil(Condition done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            this->step(i);
        }
        return -1;
    }
};

TEST(CreditsText, KeepsItsLineKindsInPlaceAndDrawsTheMakerOrder) {
    for (const bool artFirst : {true, false}) {
        const auto lines = creditsText(artFirst);
        // Both maker orders give 141 lines; only the two role lines change place, and every
        // heading stays at a fixed line number.
        ASSERT_EQ(lines.size(), 141u);
        // Lines counted from 1, as a reader of the roll would.
        const auto at = [&](int line) { return lines[static_cast<size_t>(line - 1)]; };
        EXPECT_EQ(at(1), "!WRENFOLD: SUNDERCOVE");
        EXPECT_EQ(at(23), "@");
        EXPECT_EQ(at(26), "!Music");
        EXPECT_EQ(at(37), "!Sound effects");
        EXPECT_EQ(at(81), "!Testing");
        EXPECT_EQ(at(89), "!Software");
        EXPECT_EQ(at(100), "!Special thanks");
        EXPECT_EQ(at(115), "!");
        EXPECT_EQ(at(119), "@");
        EXPECT_EQ(at(7), artFirst ? "Art, Design" : "Code, Design, Puzzles");
        EXPECT_EQ(at(12), artFirst ? "Code, Design, Puzzles" : "Art, Design");
        for (int line = 40; line <= 76; ++line) {
            EXPECT_EQ(at(line).rfind("soundgen - ", 0), 0u) << line;
        }
        std::set<std::string> effects(lines.begin() + 39, lines.begin() + 76);
        EXPECT_EQ(effects.size(), 37u) << "every effect is credited once";
    }
}

TEST_F(CreditsTest, EveryLineFitsTheColumnInItsOwnSize) {
    roll();
    const auto& c = credits();
    for (const bool artFirst : {true, false}) {
        bool small = false;
        // Once an "@" line has passed, small stays true for the rest of the list, mirroring the
        // roll's switch to the small formats. A leading "!" picks the bold format and is cut off
        // before measuring, and every line must fit within 700.
        for (const std::string& line : creditsText(artFirst)) {
            small = small || line == "@";
            const bool bold = !line.empty() && line[0] == '!';
            platform::TextField field;
            field.setText(bold ? line.substr(1) : line);
            field.setTextFormat(small ? (bold ? c.formatBoldSmall : c.formatNormalSmall)
                                      : (bold ? c.formatBold : c.formatNormal));
            EXPECT_LE(field.textWidth(), 700) << line;
        }
    }
}

// A placeholder host is no address to show a player; the line stays, so the roll keeps its time.
TEST(CreditsText, TheStudioLineShowsOnlyARealAddress) {
    const struct {
        const char* host;
        const char* shown;
    } cases[] = {
        {"https://games.wrenfold.test", "games.wrenfold.test"},
        {"http://games.wrenfold.test:8080/mirror", "games.wrenfold.test:8080/mirror"},
        {"https://wrenfold.example", ""},
        {"https://www.example.com/", ""},
        {"file:///home/player", ""},
        {"", ""},
    };
    // Each host must come back with its scheme removed, or as an empty string when it is a
    // placeholder domain, a local file or empty.
    for (const auto& c : cases)
        EXPECT_EQ(creditsWebAddress(c.host), c.shown) << c.host;
    const auto lines = creditsText(true);
    ASSERT_EQ(lines.size(), 141u);
    // Index 14 is the bold studio line, and index 15 must hold whatever creditsWebAddress makes of
    // the build's WF_WEB_HOST.
    EXPECT_EQ(lines[14].rfind("!", 0), 0u) << "the studio's name stands above it";
    EXPECT_EQ(lines[15], creditsWebAddress(WF_WEB_HOST));
    EXPECT_EQ(lines[15].find("example"), std::string::npos);
}

TEST_F(CreditsTest, TheMakersRolesAreTranslated) {
    // The lines are built while Dutch is active, and English is restored straight away because
    // Text is shared with later tests. The captured lines stay Dutch, so creditsText translates at
    // the moment it is called.
    auto& text = velm::Text::getInstance();
    text.addLanguage(StringsNL::langName, StringsNL::data);
    text.setLanguage(StringsNL::langName);
    const auto lines = creditsText(true);
    text.setLanguage(StringsEN::langName);
    EXPECT_EQ(lines[6], "Tekeningen, Ontwerp");
    EXPECT_EQ(lines[11], "Code, Ontwerp, Levels");
    EXPECT_EQ(lines[25], "!Muziek");
}

TEST_F(CreditsTest, WithoutTheTrophyTheRollIsCentredAndEndsInTheMenu) {
    // Without gameComplete the column starts at x 290 and no speech is created.
    roll();
    EXPECT_EQ(app->mode(), "credits");
    EXPECT_FALSE(credits().showVuzeve);
    EXPECT_EQ(credits().creditsX, 290);
    run(1);
    EXPECT_FALSE(credits().vuzeveSpeech);
    EXPECT_EQ(credits().textFields[0]->text(), "WRENFOLD: SUNDERCOVE");
    EXPECT_TRUE(anyPixel(400, 600, 880, 780, [](uint32_t p) { return blue(p) > 90; }))
        << "the bold title line rises in its blue";

    // Up to 4000 frames are allowed for the end. The scroll at that moment must lie about 601.5
    // past the end marker's position, within 1.6.
    const int toEnd = framesUntil([&] { return credits().creditsTerminated; }, 4000);
    ASSERT_GT(toEnd, 0);
    // The end marker enters when 114 lines have risen and fades the roll when 600 px higher.
    EXPECT_NEAR(credits().scroll, credits().terminatorAtPos + 601.5, 1.6);
    EXPECT_TRUE(credits().smallText);
    EXPECT_EQ(credits().creditsX, 290) << "without Vuzeve the column stays centred";
    // 2.2 s of fade reach the menu with alpha under 0.05. 0.6 s later alpha is back to 1 and the
    // terminated flag is cleared, ready for the next roll.
    run(2.2);
    EXPECT_EQ(app->mode(), "menu");
    EXPECT_LT(credits().alpha(), 0.05);
    run(0.6);
    EXPECT_EQ(credits().alpha(), 1);
    EXPECT_FALSE(credits().creditsTerminated);
}

// Escape mid-roll leaves at once. It also does so after the roll has terminated, and the end fade
// then pending must neither switch the mode back nor leave the alpha lowered.
TEST_F(CreditsTest, EscapeLeavesAtOnceEvenDuringTheEndFade) {
    roll();
    run(2);
    harness.press(KEY_ESCAPE);
    EXPECT_EQ(app->mode(), "menu");

    roll();
    framesUntil([&] { return credits().creditsTerminated; }, 4000);
    credits().keyPressed(KEY_ESCAPE);
    EXPECT_EQ(app->mode(), "menu");
    run(3);
    EXPECT_EQ(app->mode(), "menu");
    EXPECT_EQ(credits().alpha(), 1);
}

// A completed roll with the speech is left for the menu and rolled again. smallText, the speech
// and alpha must be reset, and the first roll's pending fade must not end the new roll within 3 s.
TEST_F(CreditsTest, ASecondRunStartsCleanAndTheFirstRunsFadeIsGone) {
    services->gameComplete = true;
    roll();
    framesUntil([&] { return credits().creditsTerminated; }, 4000);
    ASSERT_TRUE(credits().vuzeveSpeech);
    app->setMode("menu");
    roll();
    EXPECT_EQ(app->mode(), "credits");
    EXPECT_FALSE(credits().smallText);
    EXPECT_FALSE(credits().vuzeveSpeech) << "the previous run's Vuzeve is gone";
    EXPECT_EQ(credits().alpha(), 1);
    run(3);
    EXPECT_EQ(app->mode(), "credits") << "the old fade must not end this roll";
}

TEST_F(CreditsTest, VuzeveJoinsTheRollOnceTheGameIsComplete) {
    services->gameComplete = true;
    roll();
    EXPECT_TRUE(credits().showVuzeve);
    // With gameComplete the column starts at x 580. The test later waits for it to reach x 0
    // before checking where the speech stands.
    EXPECT_EQ(credits().creditsX, 580);
    run(0.1);
    ASSERT_TRUE(credits().vuzeveSpeech);
    EXPECT_EQ(credits().vuzeveSpeech->alpha(), 0);
    run(10);
    EXPECT_GT(credits().vuzeveSpeech->alpha(), 0.0) << "he fades in after 9.3 s";
    framesUntil([&] { return credits().creditsX == 0; }, 2000);
    run(8);
    EXPECT_NEAR(credits().vuzeveSpeech->x(), 960, 1) << "he glides to the right at the first '@'";
    // The speech object itself holds at x 960 while its sprite is expected to move within half a
    // second.
    const double first = credits().vuzeveSpeech->spr->x();
    run(0.5);
    EXPECT_NE(credits().vuzeveSpeech->spr->x(), first) << "he drifts";
}

TEST_F(CreditsTest, WithVuzeveTheRollEndsOnlyOnceHisLastLineHasFadedOut) {
    services->gameComplete = true;
    roll();
    run(0.1);
    const auto speech = credits().vuzeveSpeech;
    ASSERT_TRUE(speech);
    // last is the index of the final speech line; the line before it must be empty, a pause.
    const int last = static_cast<int>(speech->text.size()) - 1;
    // Where his lines stand once he has glided to the centre: white text, nothing else.
    const auto lineShown = [&] {
        harness.render();
        return anyPixel(400, 0, 880, 140, [](uint32_t p) { return red(p) > 80 && blue(p) > 80; });
    };
    ASSERT_TRUE(speech->text[last - 1].empty());
    ASSERT_GT(framesUntil([&] { return speech->currentLine == last - 1; }, 4000), 0);
    EXPECT_FALSE(lineShown()) << "the pause before his last line shows nothing there";
    const int toLastLine = framesUntil(
        [&] { return speech->currentLine == last && speech->tfBitmap->alpha() >= 1; }, 600);
    ASSERT_GT(toLastLine, 0);
    // The end marker is already more than 600 past its position, beyond where a roll without the
    // speech would have terminated, yet the roll goes on because the speech still holds.
    EXPECT_GT(credits().scroll, credits().terminatorAtPos + 600) << "the end marker is long gone";
    EXPECT_EQ(app->mode(), "credits");
    EXPECT_FALSE(credits().creditsTerminated);
    EXPECT_EQ(credits().alpha(), 1);
    EXPECT_TRUE(lineShown()) << "his last line is on screen";

    const int toEnd = framesUntil([&] { return credits().creditsTerminated; }, 600);
    ASSERT_GT(toEnd, 0);
    EXPECT_TRUE(speech->finished());
    // The expected wait is the last line's hold time plus 0.5 divided by SPEED. Frames are turned
    // into seconds at 60 per second and compared within 0.1 s.
    const double lastLineLeft =
        VuzeveSpeech::holdSeconds(speech->text[last], true) + 0.5 / ModeCredits::SPEED;
    EXPECT_NEAR(toEnd / 60.0, lastLineLeft, 0.1) << "the fade follows his last line at once";
    run(2.2);
    EXPECT_EQ(app->mode(), "menu");
}

TEST_F(CreditsTest, TheRollAndTheSpeechShowTheScenesTypography) {
    roll();
    // The roll's own list is replaced with one text line and a closing "!" line before adding the
    // first line. The straight apostrophe and the three dots must come out as a right quotation
    // mark and an ellipsis.
    credits().credits = {"Vuzeve's bowl...", "!"};
    credits().addLine();
    EXPECT_EQ(credits().textFields[0]->text(), "Vuzeve\u2019s bowl\u2026");

    auto speech = VuzeveSpeech::create();
    harness.root().addChild(speech);
    run(11.5);
    ASSERT_EQ(speech->currentLine, 1);
    EXPECT_EQ(speech->tf->text(), "Ah, good, you\u2019re still here.");
    // The substitution is made only for display; the stored line keeps its 28 bytes.
    EXPECT_EQ(speech->text[1].size(), 28u) << "the line as written keeps its length";
}

TEST(VuzeveSpeechText, LinesKeepTheirLengthsAndHoldForThem) {
    // Byte lengths of each speech line, where 0 marks an empty pause line.
    const std::vector<size_t> bytes = {0, 28, 54, 0, 30, 60, 65, 79, 80, 0, 44, 0, 39};
    const auto& lines = VuzeveSpeech::speech();
    ASSERT_EQ(lines.size(), bytes.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].size(), bytes[i]) << i;
    EXPECT_EQ(lines[1], "Ah, good, you're still here.");
    EXPECT_EQ(lines[12], "I think you'll be pleasantly surprised.");
    EXPECT_NEAR(VuzeveSpeech::holdSeconds(lines[1], false), 2.667, 0.001);
    EXPECT_NEAR(VuzeveSpeech::holdSeconds(lines[12], true), 4.982, 0.001);
    // An empty line holds for exactly 1.0 s. The other two values pin the hold time for lines of
    // 28 and 39 bytes, with the second argument false and true respectively.
    EXPECT_NEAR(VuzeveSpeech::holdSeconds("", false), 1.0, 1e-9);
}

TEST_F(CreditsTest, ThePausesOfTheSpeechDrawNoPicture) {
    auto speech = VuzeveSpeech::create();
    harness.root().addChild(speech);
    run(9.5);
    EXPECT_EQ(speech->currentLine, 0);
    EXPECT_FALSE(speech->tfBitmap->bitmapData()) << "an empty line is a pause, not a picture";
    run(2);
    EXPECT_EQ(speech->currentLine, 1);
    ASSERT_TRUE(speech->tfBitmap->bitmapData());
    EXPECT_GT(speech->tfBitmap->bitmapData()->width(), 100);
}

}  // namespace
