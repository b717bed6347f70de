#pragma once

#include <filesystem>
#include <string>

// A new, empty folder under the system's temporary folder that no other test, process or run
// shares, removed with everything in it when the object goes.
class TempFolder {
  public:
    // The folder's name starts with the prefix, so that a leftover one says whose it was.
    explicit TempFolder(const std::string& prefix = "wf-test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const {
        return path_ / name;
    }

  private:
    std::filesystem::path path_;
};
