#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/StoryLine.h"

namespace {

using Kind = StoryLine::Frame::Kind;

TEST(StoryLine, DirectivesAndTheirTokens) {
    struct Case {
        std::string line;
        bool directive;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        {"char B13 M1", true, {"B13", "M1"}},
        {"char   b \t i4  ", true, {"b", "i4"}},
        {"char ", true, {}},
        {"Char B1", false, {}},
        {"char", false, {}},
        {"charB1", false, {}},
        {" char B1", false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoryLine::isDirective(c.line), c.directive) << c.line;
        if (c.directive) {
            EXPECT_EQ(StoryLine::directiveTokens(c.line), c.tokens) << c.line;
        }
    }
}

TEST(StoryLine, SpeakerAndTextSplitAtTheFirstColonAndBlank) {
    struct Case {
        std::string line, speaker, text;
    };
    const std::vector<Case> cases = {
        {"B: Errr...", "B", "Errr..."},
        {"M8: Walk with me: now.", "M8", "Walk with me: now."},
        {"I:NOBALLOON", "", "I:NOBALLOON"},
        {"Just words", "", "Just words"},
        {": starts with a colon", "", "starts with a colon"},
        {"B: ", "B", ""},
    };
    for (const Case& c : cases) {
        const auto [speaker, text] = StoryLine::splitDialogue(c.line);
        EXPECT_EQ(speaker, c.speaker) << c.line;
        EXPECT_EQ(text, c.text) << c.line;
    }
}

TEST(StoryLine, FrameNumbersAfterTheLetter) {
    struct Case {
        std::string token;
        Kind kind;
        int index;
    };
    const std::vector<Case> cases = {
        {"B13", Kind::NUMBER, 12},
        {"m8", Kind::NUMBER, 7},
        {"B", Kind::NONE, -1},
        {"B0", Kind::NUMBER, -1},
        {"I007", Kind::NUMBER, 6},
        {"Bx", Kind::NOT_A_NUMBER, -1},
        {"B1x", Kind::NOT_A_NUMBER, -1},
        {"B-3", Kind::NOT_A_NUMBER, -1},
        {"B+3", Kind::NOT_A_NUMBER, -1},
        {"", Kind::NONE, -1},
        // Far too many digits for a card, but not a wrapped-around small number.
        {"B99999999999", Kind::NUMBER, 999999999},
        // The letter is a whole character, so what follows an "é" is read from after it.
        {"é5", Kind::NUMBER, 4},
        // A stray byte is a letter of its own: the digit after it is not taken into it.
        {"\xC3"
         "5",
         Kind::NUMBER, 4},
    };
    for (const Case& c : cases) {
        const StoryLine::Frame frame = StoryLine::frameOf(c.token);
        EXPECT_EQ(frame.kind, c.kind) << c.token;
        EXPECT_EQ(frame.index, c.index) << c.token;
    }
    EXPECT_EQ(StoryLine::frameOf("Bx").written, "x");
    EXPECT_EQ(StoryLine::letterOf("éB"), "é");
    EXPECT_EQ(StoryLine::letterOf(""), "");
}

TEST(StoryLine, DoubleAsterisksShoutTheWordsBetween) {
    struct Case {
        std::string text, shown;
    };
    const std::vector<Case> cases = {
        {"It should have been **me** humming.", "It should have been ME humming."},
        {"a *single* aside", "a *single* aside"},
        {"ends in a star*", "ends in a star*"},
        {"**open to the end", "OPEN TO THE END"},
        {"two **loud** and **louder** words", "two LOUD and LOUDER words"},
        {"***", "*"},
        {"****", ""},
        {"", ""},
        // Capitals by character: typographic signs survive and accented letters have capitals.
        {"**don’t™ café ß**", "DON’T™ CAFÉ ß"},
        {"**ÿ ä ö ü è ñ**", "Ÿ Ä Ö Ü È Ñ"},
        // Overlong forms of NUL and "i" are no characters: their bytes stay as they are.
        {"**\xC0\x80"
         "a\xC1\xA9**",
         "\xC0\x80"
         "A\xC1\xA9"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoryLine::shownText(c.text), c.shown) << c.text;
}

TEST(StoryLine, CapitalsKeepBrokenBytes) {
    // A lone first byte of a two-byte character, then a plain letter: the letter still counts.
    EXPECT_EQ(StoryLine::upperCase(std::string("\xC3") + "a"), std::string("\xC3") + "A");
    EXPECT_EQ(StoryLine::upperCase("\xE2\x84"), "\xE2\x84");
}

}  // namespace
