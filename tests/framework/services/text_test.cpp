/*
 * These tests check how Text looks up translated strings. Languages are kept in the order they are
 * registered, and the first one becomes both the default and the current language. get() looks in
 * the current table first, then in the default table, and otherwise returns the key itself.
 * nextLanguage() steps through the registered names in order and wraps around. Text::T goes
 * through the process-wide instance.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "framework/Text.h"

namespace {

using velm::Text;

// Wrapping the entries in a shared const pointer lets the tests compare by identity with the
// tables Text stores.
std::shared_ptr<const Text::Table> table(Text::Table entries) {
    return std::make_shared<const Text::Table>(std::move(entries));
}

// The game's three languages as the application registers them.
class TextGame : public ::testing::Test {
  protected:
    void SetUp() override {
        // English holds only the story card, so every other key has to fall back to the key
        // itself.
        text.addLanguage("English", nlohmann::json{{"FINAL_STORY_CARD", "And so it ends."}});
        // The empty "Quit" entry checks that an empty string counts as a found translation.
        text.addLanguage("Nederlands", nlohmann::json{{"Play game", "Spelen"}, {"Quit", ""}});
        text.addLanguage("Deutsch", nlohmann::json{{"Play game", "Spielen"}});
    }
    Text text;
};

TEST_F(TextGame, FirstLanguageIsDefaultAndCurrent) {
    EXPECT_EQ(text.language, "English");
    EXPECT_EQ(text.toString(), "TEXT (English)");
    EXPECT_EQ(text.get("Play game"), "Play game");
    EXPECT_EQ(text.get("FINAL_STORY_CARD"), "And so it ends.");
}

TEST_F(TextGame, LookupFallsBackToFirstLanguageThenKey) {
    text.setLanguage("Nederlands");
    EXPECT_EQ(text.get("Play game"), "Spelen");
    EXPECT_EQ(text.get("FINAL_STORY_CARD"), "And so it ends.");
    EXPECT_EQ(text.get("Nowhere at all"), "Nowhere at all");
    // An empty translation is a translation.
    EXPECT_EQ(text.get("Quit"), "");
}

// Starting from English, the cycle visits Nederlands and Deutsch, then wraps back to English.
TEST_F(TextGame, NextLanguageCyclesInRegistrationOrder) {
    const char* expected[][2] = {{"Nederlands", "Spelen"},
                                 {"Deutsch", "Spielen"},
                                 {"English", "Play game"},
                                 {"Nederlands", "Spelen"}};
    for (const auto& [name, playGame] : expected) {
        EXPECT_EQ(text.nextLanguage(), name);
        EXPECT_EQ(text.get("Play game"), playGame);
    }
}

// "Klingon" has no table, so lookups go to English. It is also not in the name list, so the next
// language is the first one.
TEST_F(TextGame, UnknownCurrentLanguageFallsBackAndStepsToFirst) {
    text.setLanguage("Klingon");
    EXPECT_EQ(text.get("FINAL_STORY_CARD"), "And so it ends.");
    EXPECT_EQ(text.get("Play game"), "Play game");
    EXPECT_EQ(text.nextLanguage(), "English");
}

// With nothing registered, language stays empty, get() returns the key, and nextLanguage() returns
// an empty string.
TEST(Text, WithoutLanguagesGivesKeysAndNextLanguageDoesNothing) {
    Text text;
    EXPECT_EQ(text.get("Play game"), "Play game");
    EXPECT_EQ(text.nextLanguage(), "");
    EXPECT_FALSE(text.language.has_value());
    EXPECT_EQ(text.currentLangStrings, nullptr);
    EXPECT_EQ(text.toString(), "TEXT (null)");
}

TEST(Text, StringMapIsRegisteredOnceAndUnchanged) {
    Text text;
    const auto english = table({{"a", "A"}});
    const auto dutch = table({{"a", "Aa"}});
    text.addLanguage("English", english);
    text.addLanguage("Nederlands", dutch);
    EXPECT_EQ(text.languageNames, (std::vector<std::string>{"English", "Nederlands"}));
    EXPECT_EQ(text.languages.at("Nederlands"), dutch);
    // Later registrations leave the current language alone.
    EXPECT_EQ(text.currentLangStrings, english);
    EXPECT_EQ(text.defaultLangStrings, english);
}

// The name list grows on every registration, but the table for a repeated name is the later one.
// Starting from English, the cycle is Nederlands, Nederlands, English.
TEST(Text, NameRegisteredTwiceIsVisitedTwicePerCycle) {
    Text text;
    text.addLanguageHash("English", table({}));
    text.addLanguageHash("Nederlands", table({{"a", "old"}}));
    text.addLanguageHash("Nederlands", table({{"a", "new"}}));
    EXPECT_EQ(text.languageNames.size(), 3u);
    for (int cycle = 0; cycle < 2; ++cycle) {
        EXPECT_EQ(text.nextLanguage(), "Nederlands");
        EXPECT_EQ(text.get("a"), "new");
        EXPECT_EQ(text.nextLanguage(), "Nederlands");
        EXPECT_EQ(text.nextLanguage(), "English");
    }
}

// The singleton keeps its state for the whole test process, so this language stays registered
// after the test ends.
TEST(Text, StaticLookupUsesTheSingleton) {
    auto& text = Text::getInstance();
    text.addLanguage("English", nlohmann::json{{"Hello", "Hello there"}});
    EXPECT_EQ(Text::T("Hello"), "Hello there");
    EXPECT_EQ(Text::T("Bye"), "Bye");
}

}  // namespace
