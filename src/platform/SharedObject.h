#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

// One named persistent store: a JSON object kept as the file "<name>.json" in the per-user data
// folder. Writes go to a temporary file that is then renamed over the store, so a crash while
// saving leaves either the old or the new store, never a broken one.
class SharedObject {
  public:
    // Opens the store, reading what an earlier run saved. A file that is not a JSON object is
    // renamed aside ("<name>.json.damaged-<n>") and the store starts empty. nullptr (with a line
    // on standard error) when the name is unusable, the folder cannot be written, or a damaged
    // file cannot be set aside.
    static std::shared_ptr<SharedObject> getLocal(const std::string& name);

    // The folder stores live in; empty (the default) means the per-user data folder of the
    // package identity. Tests and headless runs point it elsewhere.
    static void setFolder(const std::string& folder);
    // The folder in use, ending in '/'; empty when the per-user folder cannot be had.
    static std::string folder();

    // Writes data to disk; false (and a line on standard error) when the store could not be
    // written. A failure does not stop later flushes from trying again.
    bool flush();

    const std::string& path() const { return path_; }

    // Always a JSON object.
    nlohmann::json data = nlohmann::json::object();

  private:
    explicit SharedObject(std::string path) : path_(std::move(path)) {}

    std::string path_;
};

}  // namespace platform
