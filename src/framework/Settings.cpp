/*
 * Keeps the game's settings as a JSON object in a SharedObject and writes it back after each
 * change. init opens the store and posts the notices the player must see about it. get and the
 * typed getters read keys with defaults, while set, store and remove change one key and commit it.
 * A Batch holds those writes back until the outermost batch ends, when one save covers them all. A
 * failed write is logged every time, but posted as a notice only once after each init.
 */
#include "framework/Settings.h"

#include <cmath>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "framework/Notices.h"
#include "framework/Velm.h"
#include "platform/JsonReader.h"
#include "platform/SharedObject.h"

namespace velm {

namespace {

constexpr const char* UNSUPPORTED = "Local storage not supported. Progress will not be saved.";
constexpr const char* NOT_SAVED = "Progress made in this copy will not be saved.";
constexpr const char* ANOTHER_COPY = "Another copy of the game is running.";
constexpr const char* NO_LOCK = "The settings file could not be locked against a second copy:";
constexpr const char* NO_NEW_FILE =
    "The folder of the settings file takes no new file, so nothing can be saved there:";
constexpr const char* CANNOT_BE_USED = "The settings file cannot be used: ";
constexpr const char* SET_ASIDE =
    "Your progress file could not be read, so the game started afresh. A copy of the file is "
    "kept at:";
constexpr const char* NOT_BEING_SAVED =
    "Your progress is not being saved: the settings file could not be written. The game tries "
    "again at every change.";

// Text of a value for logs and exports; invalid UTF-8 in a string must not stop anything.
std::string dumpText(const nlohmann::json& value) {
    // Indent -1 gives a single compact line.
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A value as a line of text shows it: strings bare, everything else as JSON.
std::string valueText(const nlohmann::json& value) {
    return value.is_string() ? value.get<std::string>() : dumpText(value);
}

// Why a store this copy opened is only read, as the lines of a notice.
std::vector<std::string> readOnlyReason(const platform::SharedObject& store) {
    // Checked in order: a folder that takes no new file, then a failed lock. Only when neither
    // applies is another running copy given as the reason.
    if (!store.folderFailure().empty()) return {NO_NEW_FILE, store.folderFailure()};
    if (!store.lockFailure().empty()) return {NO_LOCK, store.lockFailure()};
    return {ANOTHER_COPY};
}

}  // namespace

Settings::Batch::Batch() {
    ++getInstance().batchDepth_;
}

Settings::Batch::~Batch() {
    Settings& settings = getInstance();
    // Batches nest by counting. Only the destructor that brings the depth back to 0 saves, and
    // only if a commit was held back in the meantime.
    if (--settings.batchDepth_ > 0 || !settings.unsaved_) return;
    settings.save("the settings");
}

Settings& Settings::getInstance() {
    static Settings* instance = new Settings();
    return *instance;
}

bool Settings::init(const std::string& appName) {
    storageVarName = appName + "Settings";
    Velm::log("Detecting local storage...");
    canUseLocalStorage = false;
    // Resets the once-only save-failure notice, so that after a new init it can be posted again.
    toldSaveFailure_ = false;
    std::string unusable;
    settings = platform::SharedObject::getLocal(storageVarName, &unusable);
    // Notices are queued before the message boxes below. A store that opens writable and undamaged
    // posts none.
    postOpeningNotices(unusable);
    if (settings) {
        canUseLocalStorage = true;
        unsaved_ = false;
        Velm::log("Yes, found it");
        if (!settings->writable()) {
            std::string told;
            for (const std::string& line : readOnlyReason(*settings))
                told += line + " ";
            Velm::messageBox(told + NOT_SAVED, "information");
            Velm::log(told + NOT_SAVED);
        }
        // A read-only store still counts as usable: reads work, and commit declines to write.
        return true;
    }
    Velm::log("Nope, something's wrong");
    Velm::messageBox(UNSUPPORTED, "information");
    Velm::log(UNSUPPORTED);
    return false;
}

void Settings::postOpeningNotices(const std::string& unusable) const {
    Notices& notices = Notices::getInstance();
    if (!settings) {
        // The failure reason is appended to CANNOT_BE_USED, on the same line.
        notices.post({NOT_SAVED, CANNOT_BE_USED + unusable});
        return;
    }
    if (!settings->damagedCopy().empty()) notices.post({SET_ASIDE, settings->damagedCopy()});
    if (settings->writable()) return;
    std::vector<std::string> lines = readOnlyReason(*settings);
    // NOT_SAVED leads, followed by the reason and its detail, for example {NOT_SAVED, NO_LOCK, the
    // lock error}.
    lines.insert(lines.begin(), NOT_SAVED);
    notices.post(std::move(lines));
}

Settings::Value Settings::get(const std::string& key, const Value& defaultValue) const {
    if (!canUseLocalStorage) return defaultValue;
    // settings is non-null here: canUseLocalStorage is set only when getLocal returned a store.
    auto it = settings->data.find(key);
    return it == settings->data.end() ? defaultValue : *it;
}

void Settings::set(const std::string& key, const Value& value) {
    store(key, value);
}

bool Settings::store(const std::string& key, const Value& value) {
    if (!canUseLocalStorage) return false;
    // The value is set in memory even when the store cannot be written. commit then reports false,
    // but reads see the value for the rest of the run.
    settings->data[key] = value;
    if (trace) Velm::log("Storing '" + valueText(value) + "' in localStorage");
    return commit("'" + key + "'");
}

void Settings::remove(const std::string& key) {
    // Commits only when the key was present, so removing an absent key writes nothing.
    if (canUseLocalStorage && settings->data.erase(key) > 0) commit("'" + key + "'");
}

bool Settings::commit(const std::string& what) {
    if (!settings->writable()) return false;
    // Inside a batch, the write is only marked as pending and reported as done; the outermost
    // Batch destructor saves it.
    if (batchDepth_ > 0) {
        unsaved_ = true;
        return true;
    }
    return save(what);
}

bool Settings::save(const std::string& what) {
    std::string why;
    // unsaved_ mirrors the last flush. A failure leaves it set, so the end of a later batch tries
    // again.
    unsaved_ = !settings->flush(&why);
    if (!unsaved_) return true;
    Velm::log("Settings: could not save " + what + ": " + why);
    // Once a run: every later change tries again, and would only repeat it.
    if (!toldSaveFailure_) {
        toldSaveFailure_ = true;
        Notices::getInstance().post({NOT_BEING_SAVED, settings->path(), why});
    }
    return false;
}

bool Settings::savesToDisk() const {
    return canUseLocalStorage && settings->writable();
}

bool Settings::readFromDisk() const {
    return canUseLocalStorage && settings->readFromDisk();
}

std::optional<std::string> Settings::keepCopy(const std::string& kind, std::string& why) const {
    // A copy is kept only when this copy writes the store. Otherwise why is filled in and nothing
    // is returned.
    if (!savesToDisk()) {
        why = "the settings are not this copy's to write";
        return std::nullopt;
    }
    return settings->keepCopy(kind, why);
}

bool Settings::toggle(const std::string& key) {
    // A missing or non-boolean value counts as false, so the first toggle stores true.
    const bool value = !getBool(key, false);
    set(key, value);
    return value;
}

void Settings::clearAll() {
    // Changes memory only: nothing is written until the next commit or save.
    if (canUseLocalStorage) settings->data = Value::object();
}

std::string Settings::exportJson() const {
    // Without a store, the export is "{}".
    return canUseLocalStorage ? dumpText(settings->data) : "{}";
}

bool Settings::importJson(const std::string& text, std::string* error, const Value& marks) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::string why;
    std::optional<Value> parsed = platform::JsonReader::parse(text, why);
    if (!parsed) return fail(why);
    // The text is checked before the store, so a bad text is reported even when no store could
    // take it.
    if (!parsed->is_object()) return fail("not a JSON object");
    if (!canUseLocalStorage) return fail("the settings store is not available");
    if (!settings->writable()) return fail("this copy of the game does not save the settings");
    // Written with the keys, a mark is on disk exactly when they are.
    parsed->merge_patch(marks);
    {
        Batch batch;
        // Cleared and refilled inside the batch, so each store call only marks the change as
        // pending, and nothing is written until the save below.
        clearAll();
        for (const auto& [key, value] : parsed->items()) {
            store(key, value);
        }
        // Written below, however deep the batch: the caller may rely on the import being saved.
        unsaved_ = false;
    }
    // True only if this flush succeeds. On failure, error gets the reason, and save has already
    // logged it and may have posted a notice.
    return save("the imported settings") || fail("the settings could not be saved");
}

std::string Settings::toString() const {
    return "SETTINGS: " + (settings ? dumpText(settings->data) : std::string("null"));
}

bool Settings::getBool(const std::string& key, bool defaultValue) const {
    const Value value = get(key, defaultValue);
    // Only a JSON boolean counts: a stored 1 or "true" gives the default.
    return value.is_boolean() ? value.get<bool>() : defaultValue;
}

int Settings::getInt(const std::string& key, int defaultValue) const {
    const Value value = get(key, defaultValue);
    // Each kind of JSON number is checked against int's range. For example, 3000000000 gives the
    // default, while 2.9 gives 2 and -2.9 gives -2.
    if (value.is_number_unsigned()) {
        const auto n = value.get<uint64_t>();
        return n <= uint64_t(std::numeric_limits<int>::max()) ? static_cast<int>(n) : defaultValue;
    }
    if (value.is_number_integer()) {
        const auto n = value.get<int64_t>();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
            return static_cast<int>(n);
        }
        return defaultValue;
    }
    if (value.is_number_float()) {
        const double d = std::trunc(value.get<double>());
        if (d >= std::numeric_limits<int>::min() && d <= std::numeric_limits<int>::max()) {
            return static_cast<int>(d);
        }
    }
    return defaultValue;
}

int Settings::getIntIn(const std::string& key, int defaultValue, int lo, int hi) const {
    if (!canUseLocalStorage) return defaultValue;
    const auto it = settings->data.find(key);
    if (it == settings->data.end()) return defaultValue;
    const Value& value = *it;
    std::optional<long long> whole;
    // Unlike getInt, a float must be whole: 2.5 counts as damaged, while 2.0 counts as 2.
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= uint64_t(std::numeric_limits<long long>::max()))
            whole = value.get<long long>();
    } else if (value.is_number_integer()) {
        whole = value.get<long long>();
    } else if (value.is_number_float()) {
        const double d = value.get<double>();
        // Compared as doubles first: only a number within int's range is cast.
        if (d == std::trunc(d) && d >= lo && d <= hi) whole = static_cast<long long>(d);
    }
    // Example: with lo 0 and hi 10, a stored 12 logs the damage and returns the default. A missing
    // key, or no store at all, returns the default without a log line.
    if (whole && *whole >= lo && *whole <= hi) return static_cast<int>(*whole);
    Velm::log("Stored '" + key + "' " + dumpText(value) + " is damaged (not a whole number from " +
              std::to_string(lo) + " to " + std::to_string(hi) + "); using " +
              std::to_string(defaultValue));
    return defaultValue;
}

double Settings::getDouble(const std::string& key, double defaultValue) const {
    const Value value = get(key, defaultValue);
    // Any number, integer or float, is read as a double.
    return value.is_number() ? value.get<double>() : defaultValue;
}

std::string Settings::getString(const std::string& key, const std::string& defaultValue) const {
    const Value value = get(key, defaultValue);
    // Only a JSON string counts: a number stored under the key gives the default.
    return value.is_string() ? value.get<std::string>() : defaultValue;
}

}  // namespace velm
