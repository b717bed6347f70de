#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// The progress file an older edition of the game left in the user's application-data folder
// (the folder named by APPDATA): one line, the whole settings store as one JSON object.
class OlderProgressFile {
  public:
    static constexpr const char* FILE_NAME = "wrenfold-progress.dat";
    // Settings keys: the digest of the file last imported, the stamp of the last file left
    // where it is whose notice the player has read, where the progress an import replaced is kept
    // while the player is still to be told of it, and where a file that could not be read was set
    // aside while the player is still to be told of that.
    static constexpr const char* IMPORTED_DIGEST_KEY = "progressFileImportedDigest";
    static constexpr const char* TOLD_KEY = "progressFileToldOf";
    static constexpr const char* UNTOLD_KEY = "progressFileImportUntold";
    static constexpr const char* DAMAGED_UNTOLD_KEY = "progressFileSetAsideUntold";
    // Room an imported store must leave below the most a store may hold, for what the game keeps
    // beside the imported keys: the stars of every level, the trophies, the counters, the stamp
    // of a file told of and the paths of a copy and a file set aside to tell of take a few
    // kilobytes at most. Without it every later save fails.
    static constexpr std::size_t ROOM_FOR_PLAY = 64 * 1024;

    enum class Found { NONE, NOT_A_FILE, REGULAR_FILE };
    enum class Read { LINE, EMPTY, UNREADABLE };

    // The file's place; nothing when APPDATA is unset or empty.
    static std::optional<std::filesystem::path> locate();
    // What lies at path: nothing, something other than a regular file (what it is in what), or a
    // regular file.
    static Found find(const std::filesystem::path& path, std::string& what);
    // The first line, without its line break, and the digest of the whole file; why tells a
    // failure. A file larger than the settings store may be is not read: the game never wrote
    // one.
    static Read readFirstLine(const std::filesystem::path& path, std::string& line,
                              std::string& digest, std::string& why);
    // The path, size and time of last change of the file, or of the link itself: another file put
    // in its place, or the file written again, has another stamp. Empty when the file cannot be
    // looked at. In the form the settings store gives it back, so that a stamp stored and read
    // again equals the one taken anew where a folder on the path is not named in UTF-8.
    static std::string stamp(const std::filesystem::path& path);
    static bool remove(const std::filesystem::path& path, std::string& why);
};
