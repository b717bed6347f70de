#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class SharedObject;
}

namespace velm {

// The one persistent store: string keys with loosely typed values, written to disk on every set.
// Every read names its default, returned while the store is not open or lacks the key.
class Settings {
  public:
    using Value = nlohmann::json;

    static Settings& getInstance();

    // Opens the store named appName + "Settings"; false when it cannot be used.
    bool init(const std::string& appName);
    Value get(const std::string& key, const Value& defaultValue) const;
    void set(const std::string& key, const Value& value);
    bool toggle(const std::string& key);
    void clearAll();
    std::string exportJson() const;
    // Replaces the whole store by the fields of one JSON object. A text that is not JSON, or JSON
    // that is not an object, is refused with the reason in *error and the store left as it was.
    bool importJson(const std::string& text, std::string* error = nullptr);
    bool available() const { return canUseLocalStorage; }
    std::string toString() const;

    // Convenience readers that convert what is stored, falling back to the default on a
    // value of another type.
    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    double getDouble(const std::string& key, double defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;

    bool trace = false;
    bool canUseLocalStorage = false;
    std::string storageVarName = "velmJsAppSettings";

  private:
    Settings() = default;
    // set, telling whether the store reached the disk.
    bool store(const std::string& key, const Value& value);
    std::shared_ptr<platform::SharedObject> settings;
};

}  // namespace velm
