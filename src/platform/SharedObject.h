#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class FileLock;

// One named persistent store: a JSON object kept as the file "<name>.json" in the per-user data
// folder. Each write goes to a temporary file of its own that is then renamed over the store, so
// a crash while saving leaves either the old or the new store, never a broken one; a store that
// is a link is written where the link leads, so it stays a link. One process writes a store: it
// holds the lock file beside the file saves replace ("<name>.json.lock", or beside where the
// store's link leads) while the store is open, and a second copy of the game started meanwhile,
// through this path or any other to that file, reads the store but never writes it.
class SharedObject {
  public:
    // Larger stores are reported: settings never need so much, and every save rewrites it all.
    static constexpr std::size_t LARGE_BYTES = 1024 * 1024;
    // No store is read or written beyond this: a larger file is not one this game wrote.
    static constexpr std::size_t MAX_BYTES = 16 * LARGE_BYTES;

    // Opens the store, reading what an earlier run saved. A file that is not a JSON object (or
    // nests deeper than JsonReader allows, or holds a number no double can hold) is renamed
    // aside ("<name>.json.damaged-<n>", see damagedCopy) and the store starts empty. nullptr
    // (with a line on standard error, and the reason in *unusable) when the name is unusable,
    // there is no per-user folder, the file is there but cannot be read (it is left as it is:
    // so is anything but a regular file of at most MAX_BYTES, which is never waited on), or a
    // damaged file cannot be set aside; nothing is then left beside the store, nor beside where
    // its link leads. In a folder that takes no new file, or without the lock (beside the file
    // saves replace), the store is only read. The copy that holds the lock removes the temporary
    // files that copies killed while saving left behind.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name,
                                                  std::string* unusable = nullptr);

    // The folder stores live in; empty (the default) means the per-user data folder of the
    // package identity. Tests and headless runs point it elsewhere.
    static void setFolder(const std::string& folder);
    // Tests stand in for the system's user record with lookup, which gives the home it would
    // or nothing; an empty lookup (the default) asks the system.
    static void setUserRecordHome(std::function<std::string()> lookup);
    // The folder in use, ending in '/'; empty, with the reason in *why, when the per-user folder
    // cannot be had. XDG_DATA_HOME and HOME count only when they are absolute paths, as the
    // base-directory rule asks: a relative one would move with the working folder, and the lock
    // with it. Without either, the home of the system's user record is used.
    static std::string folder(std::string* why = nullptr);

    // The text data is saved as; no store is written whose text is larger than MAX_BYTES.
    static std::string textOf(const nlohmann::json& data);
    // A string as the store gives it back once saved: what is not UTF-8 in it comes back as
    // U+FFFD.
    static std::string asSaved(const std::string& text);

    // Writes data to disk; false (with a line on standard error, and the reason in *why) when
    // the store could not be written, would exceed MAX_BYTES or is not this process's to write
    // (a store whose link now leads to another file than the one locked among them).
    // The store on disk is then the one last written. A failure does not stop later flushes
    // from trying again.
    bool flush(std::string* why = nullptr);
    // False when this process does not write the store: its folder takes no new file
    // (folderFailure tells why), another copy of the game had it open first, or the lock could
    // not be taken (lockFailure tells why).
    bool writable() const { return writable_; }
    // Why the lock could not be taken; empty when it was, or when another copy holds it.
    const std::string& lockFailure() const { return lockFailure_; }
    // The store's folder and why it takes no new file, so that nothing can be saved there;
    // empty when it takes them.
    const std::string& folderFailure() const { return folderFailure_; }
    // Where a damaged file found at opening was set aside; empty when none was.
    const std::string& damagedCopy() const { return damagedCopy_; }
    // Whether data came from the file an earlier run saved.
    bool readFromDisk() const { return readFromDisk_; }
    // Writes data, as it is now, to a new file beside the store ("<name>.json.<kind>-<n>"),
    // leaving the store as it is; the file's path, or nothing (with the reason in why).
    std::optional<std::string> keepCopy(const std::string& kind, std::string& why) const;

    const std::string& path() const { return path_; }

    // Always a JSON object.
    nlohmann::json data = nlohmann::json::object();

  private:
    SharedObject(std::string path, std::string written, std::shared_ptr<FileLock> lock,
                 bool writable);

    std::string path_;
    // The file saves replace, as the store's path led when the lock beside it was taken.
    std::string written_;
    std::shared_ptr<FileLock> lock_;
    bool writable_;
    std::string lockFailure_;
    std::string folderFailure_;
    std::string damagedCopy_;
    bool readFromDisk_ = false;
};

}  // namespace platform
