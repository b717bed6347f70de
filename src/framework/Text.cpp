/*
 * Keeps the translation tables in one registry. get() tries the current table, then the default
 * table, then returns the key itself. addLanguageHash() stores a table under its name and appends
 * the name to languageNames, which nextLanguage() walks by position. The first table registered
 * becomes the default, and also becomes current whenever no current table is set. setLanguage()
 * switches the current table by name.
 */
#include "framework/Text.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace velm {

namespace {

// A null table finds nothing, so a look-up simply falls through to the next table.
const std::string* lookUp(const Text::TablePtr& table, const std::string& key) {
    if (!table) return nullptr;
    const auto it = table->find(key);
    return it == table->end() ? nullptr : &it->second;
}

}  // namespace

Text& Text::getInstance() {
    static Text instance;
    return instance;
}

std::string Text::T(const std::string& key) {
    return getInstance().get(key);
}

std::string Text::get(const std::string& key) const {
    if (const std::string* text = lookUp(currentLangStrings, key)) return *text;
    if (const std::string* text = lookUp(defaultLangStrings, key)) return *text;
    return key;
}

std::string Text::nextLanguage() {
    // With nothing registered, the current name is returned unchanged, or "" before any
    // setLanguage.
    if (languageNames.empty()) return language.value_or("");
    // Start from the entry last stepped to, so that a name listed twice is visited twice
    // instead of leading back to its first entry for ever.
    std::size_t at = languageIndex_;
    // Searches again when the language was set some other way since the last step. A name that is
    // not listed gives the list's size here, so the step wraps to entry 0.
    if (!language || at >= languageNames.size() || languageNames[at] != *language) {
        const auto first = language
                               ? std::find(languageNames.begin(), languageNames.end(), *language)
                               : languageNames.end();
        at = first == languageNames.end() ? languageNames.size()
                                          : std::size_t(first - languageNames.begin());
    }
    // With names [en, nl, en] and the index at 2, the next entry is 0; from 1 it is 2.
    const std::size_t next = at >= languageNames.size() ? 0 : (at + 1) % languageNames.size();
    setLanguage(languageNames[next]);
    languageIndex_ = next;
    return *language;
}

std::string Text::setLanguage(const std::string& name) {
    const auto it = languages.find(name);
    // An unregistered name clears the current table, so get() falls back to the default. The name
    // is still recorded as the language.
    currentLangStrings = it == languages.end() ? nullptr : it->second;
    language = name;
    return name;
}

void Text::addLanguageHash(const std::string& name, TablePtr table) {
    // Registering a name again replaces its table but appends the name once more, so it is listed
    // twice.
    languages.insert_or_assign(name, table);
    languageNames.push_back(name);
    if (!defaultLangStrings) defaultLangStrings = table;
    // Also true after setLanguage() was given an unknown name, so the next language added becomes
    // current.
    if (!currentLangStrings) {
        currentLangStrings = table;
        setLanguage(name);
    }
}

void Text::addLanguage(const std::string& name, TablePtr table) {
    addLanguageHash(name, std::move(table));
}

void Text::addLanguage(const std::string& name, const nlohmann::json& record) {
    auto table = std::make_shared<Table>();
    // A record that is not an object still registers its name, with an empty table.
    if (record.is_object()) {
        for (const auto& [field, value] : record.items()) {
            // A non-string value is kept as its JSON text: 3 becomes "3".
            table->insert_or_assign(field,
                                    value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    addLanguageHash(name, std::move(table));
}

// Gives "TEXT (null)" until some language has been set.
std::string Text::toString() const {
    return "TEXT (" + language.value_or("null") + ")";
}

}  // namespace velm
