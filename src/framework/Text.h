#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace velm {

// The translations of every player-visible text, one table per language, keyed by the English
// wording (or a key word for a few long texts). A look-up tries the current language, then the
// first language registered, and finally gives back the key itself.
class Text {
  public:
    using Table = std::unordered_map<std::string, std::string>;
    using TablePtr = std::shared_ptr<const Table>;

    static Text& getInstance();
    // The current language's text for a key.
    static std::string T(const std::string& key);

    std::string get(const std::string& key) const;
    // Steps to the language registered after the current one, wrapping round; does nothing
    // while no language is registered. Returns the current language's name.
    std::string nextLanguage();
    std::string setLanguage(const std::string& name);
    void addLanguageHash(const std::string& name, TablePtr table);
    // Registers the very table given.
    void addLanguage(const std::string& name, TablePtr table);
    // Registers a copy of a record's fields (field name to text).
    void addLanguage(const std::string& name, const nlohmann::json& record);
    std::string toString() const;

    TablePtr defaultLangStrings;
    std::optional<std::string> language;
    TablePtr currentLangStrings;
    std::vector<std::string> languageNames;
    std::unordered_map<std::string, TablePtr> languages;

  private:
    // Position in languageNames that nextLanguage last chose.
    std::size_t languageIndex_ = 0;
};

}  // namespace velm
