#pragma once

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {
class SharedObject;
}

namespace velm {

// The one persistent store: string keys with loosely typed values, written to disk on every set
// (or once for a batch of sets). Every read names its default, returned while the store is not
// open or lacks the key. What the player must know of it (a damaged file set aside, progress
// that is not kept) is posted as a notice.
class Settings {
  public:
    using Value = nlohmann::json;

    // While one lives, sets change the store in memory only; the store is written once when the
    // outermost batch ends, so writes made together (start-up, a reset) cost one save.
    class Batch {
      public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };

    static Settings& getInstance();

    // Opens the store named appName + "Settings"; false when it cannot be used.
    bool init(const std::string& appName);
    Value get(const std::string& key, const Value& defaultValue) const;
    void set(const std::string& key, const Value& value);
    // Takes the key out of the store, written as a set is.
    void remove(const std::string& key);
    bool toggle(const std::string& key);
    void clearAll();
    std::string exportJson() const;
    // Replaces the whole store by the fields of one JSON object and writes it at once (also
    // within a batch). A text that is not JSON, JSON that is not an object or nests too deep, or
    // a store this copy does not save, is refused with the reason in *error and nothing changed.
    // The fields of marks go into the same write, over those of the text; a null one leaves its
    // key out.
    bool importJson(const std::string& text, std::string* error = nullptr,
                    const Value& marks = Value::object());
    bool available() const { return canUseLocalStorage; }
    // False while the store is not open, and in a copy of the game that could not lock the
    // store (a second copy among them) or whose store's folder takes no new file, which reads
    // the store but never writes it.
    bool savesToDisk() const;
    std::string toString() const;
    // Whether the store holds what an earlier run saved (false before init).
    bool readFromDisk() const;
    // Writes the store, as it is now, to a new file beside it named by kind, so that what is
    // about to be replaced stays; the file's path, or nothing (with the reason in why) when the
    // store is not this copy's to write or the copy could not be written.
    std::optional<std::string> keepCopy(const std::string& kind, std::string& why) const;

    // Convenience readers that convert what is stored, falling back to the default on a
    // value of another type.
    bool getBool(const std::string& key, bool defaultValue) const;
    int getInt(const std::string& key, int defaultValue) const;
    // A whole number from lo to hi as stored. Anything else stored there is damaged (a count
    // beyond what play reaches among it): the default, with a log line naming the key.
    int getIntIn(const std::string& key, int defaultValue, int lo, int hi) const;
    double getDouble(const std::string& key, double defaultValue) const;
    std::string getString(const std::string& key, const std::string& defaultValue) const;

    bool trace = false;
    bool canUseLocalStorage = false;
    std::string storageVarName = "velmJsAppSettings";

  private:
    Settings() = default;
    // set, telling whether the store reached the disk (or will, at the end of the batch).
    bool store(const std::string& key, const Value& value);
    // Writes a change now, or at the end of the batch; what names it for the log.
    bool commit(const std::string& what);
    // Writes the store now; what failed is logged with the description, and the first failure
    // of the run is told to the player.
    bool save(const std::string& what);
    // Tells the player, once init has opened the store, what of it they must know.
    void postOpeningNotices(const std::string& unusable) const;

    std::shared_ptr<platform::SharedObject> settings;
    int batchDepth_ = 0;
    bool unsaved_ = false;
    bool toldSaveFailure_ = false;
};

}  // namespace velm
