#pragma once

#include <filesystem>
#include <optional>
#include <string>

// The progress file an older edition of the game left in the user's application-data folder
// (the folder named by APPDATA): one line, the whole settings store as one JSON object.
class OlderProgressFile {
  public:
    static constexpr const char* FILE_NAME = "wrenfold-progress.dat";

    enum class Found { NONE, NOT_A_FILE, REGULAR_FILE };
    enum class Read { LINE, EMPTY, UNREADABLE };

    // The file's place; nothing when APPDATA is unset or empty.
    static std::optional<std::filesystem::path> locate();
    // What lies at path: nothing, something other than a regular file, or a regular file.
    static Found find(const std::filesystem::path& path);
    // The first line, without its line break; why tells a failure. A file larger than the
    // settings store may be is not read: the game never wrote one.
    static Read readFirstLine(const std::filesystem::path& path, std::string& line,
                              std::string& why);
    static bool remove(const std::filesystem::path& path, std::string& why);
};
