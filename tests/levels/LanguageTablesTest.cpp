/*
 * Checks the three string tables and the Text singleton's lookups. Each table's language name, its
 * entry count and the English closing card are fixed. Lookups in every language return the table's
 * own entry, else the English one, else the key itself. English is restored at the end because
 * Text is shared with other tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/Text.h"
#include "levels/StringsDE.h"
#include "levels/StringsEN.h"
#include "levels/StringsNL.h"

namespace {

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. For example
// "é" is two bytes but counts as one.
size_t characters(const std::string& text) {
    size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

TEST(LanguageTables, TheThreeTables) {
    EXPECT_EQ(StringsEN::langName, "English");
    EXPECT_EQ(StringsNL::langName, "Nederlands");
    EXPECT_EQ(StringsDE::langName, "Deutsch");
    EXPECT_EQ(StringsEN::data.size(), 1u);
    EXPECT_EQ(StringsNL::data.size(), 26u);
    EXPECT_EQ(StringsDE::data.size(), 9u);
    const std::string closing = StringsEN::data.at("FINAL_STORY_CARD");
    // The closing card is measured in characters, not bytes, so multi-byte letters or signs in it
    // count once each.
    EXPECT_EQ(characters(closing), 76u);
    EXPECT_EQ(closing.substr(closing.size() - 9), "Wrenfold.");
}

TEST(LanguageTables, LookUpsFallBackToEnglishAndThenTheKey) {
    velm::Text& text = velm::Text::getInstance();
    text.addLanguage(StringsEN::langName, StringsEN::data);
    text.addLanguage(StringsNL::langName, StringsNL::data);
    text.addLanguage(StringsDE::langName, StringsDE::data);
    const std::string closing = StringsEN::data.at("FINAL_STORY_CARD");
    const struct {
        const char* language;
        const char* key;
        std::string text;
    } cases[] = {
        {"Nederlands", "Music", "Muziek"},
        {"Nederlands", "Credits", "Credits"},
        {"Nederlands", "NOTE: %NAME% is standing on the wrong exit!",
         "LET OP: %NAME% staat op de verkeerde uitgang!"},
        {"Nederlands", "FINAL_STORY_CARD", closing},
        {"Deutsch", "sparks", "sparks"},
        {"Deutsch", "Select level", "W\u00e4hlen Sie eine Ebene"},
        {"Deutsch", "FINAL_STORY_CARD", closing},
        {"English", "Play game", "Play game"},
        {"English", "FINAL_STORY_CARD", closing},
    };
    // German has no entry for "FINAL_STORY_CARD", so the English card comes back. For "sparks" no
    // table has an entry, so the key itself comes back.
    for (const auto& c : cases) {
        text.setLanguage(c.language);
        EXPECT_EQ(velm::Text::T(c.key), c.text) << c.language << ": " << c.key;
    }
    text.setLanguage("English");
}

}  // namespace
