#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class FileLock;

// One named persistent store: a JSON object kept as the file "<name>.json" in the per-user data
// folder. Each write goes to a temporary file of its own that is then renamed over the store, so
// a crash while saving leaves either the old or the new store, never a broken one. One process
// writes a store: it holds "<name>.json.lock" while the store is open, and a second copy of the
// game started meanwhile reads the store but never writes it.
class SharedObject {
  public:
    // Larger stores are reported: settings never need so much, and every save rewrites it all.
    static constexpr std::size_t LARGE_BYTES = 1024 * 1024;
    // No store is read or written beyond this: a larger file is not one this game wrote.
    static constexpr std::size_t MAX_BYTES = 16 * LARGE_BYTES;

    // Opens the store, reading what an earlier run saved. A file that is not a JSON object (or
    // nests deeper than JsonReader allows) is renamed aside ("<name>.json.damaged-<n>") and the
    // store starts empty. nullptr (with a line on standard error, and the reason in *unusable)
    // when the name is unusable, the folder cannot be written, the file is there but cannot be
    // read (it is left as it is: so is anything but a regular file of at most MAX_BYTES, which
    // is never waited on), or a damaged file cannot be set aside. The copy that holds the lock
    // removes the temporary files that copies killed while saving left behind.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name,
                                                  std::string* unusable = nullptr);

    // The folder stores live in; empty (the default) means the per-user data folder of the
    // package identity. Tests and headless runs point it elsewhere.
    static void setFolder(const std::string& folder);
    // The folder in use, ending in '/'; empty when the per-user folder cannot be had.
    static std::string folder();

    // Writes data to disk; false (and a line on standard error) when the store could not be
    // written, would exceed MAX_BYTES or is not this process's to write. A failure does not stop
    // later flushes from trying again.
    bool flush();
    // False when another process had the store open first: this one only reads it.
    bool writable() const { return writable_; }

    const std::string& path() const { return path_; }

    // Always a JSON object.
    nlohmann::json data = nlohmann::json::object();

  private:
    SharedObject(std::string path, std::shared_ptr<FileLock> lock, bool writable);

    std::string path_;
    std::shared_ptr<FileLock> lock_;
    bool writable_;
};

}  // namespace platform
