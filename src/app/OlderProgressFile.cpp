/*
 * Finds, inspects, reads and removes the progress file. locate builds its path from APPDATA. find
 * reports what lies there without following a link. readFirstLine gives the first line and an MD5
 * hex digest of the whole file. stamp describes the file from lstat, so it reads the link itself
 * and not its target.
 */
#include "app/OlderProgressFile.h"

#include <sys/stat.h>

#include <cstdlib>

#include "platform/Md5.h"
#include "platform/RegularFile.h"
#include "platform/SharedObject.h"

std::optional<std::filesystem::path> OlderProgressFile::locate() {
    const char* folder = std::getenv("APPDATA");
    // An empty APPDATA counts as unset, so no path is built relative to the current folder.
    if (!folder || !*folder) return std::nullopt;
    return std::filesystem::path(folder) / FILE_NAME;
}

OlderProgressFile::Found OlderProgressFile::find(const std::filesystem::path& path,
                                                 std::string& what) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // A link is not followed: only a file that is itself a regular file is ours to read.
    const fs::file_status status = fs::symlink_status(path, ec);
    // An error from symlink_status is treated the same as nothing being there.
    if (ec || !fs::exists(status)) return Found::NONE;
    switch (status.type()) {
        case fs::file_type::regular:
            return Found::REGULAR_FILE;
        case fs::file_type::symlink: {
            // If the link's target cannot be read, what still says it is a link.
            const fs::path target = fs::read_symlink(path, ec);
            what = ec ? "it is a link" : "it is a link to " + target.string();
            break;
        }
        case fs::file_type::directory:
            what = "it is a folder";
            break;
        case fs::file_type::fifo:
            what = "it is a pipe";
            break;
        case fs::file_type::socket:
            what = "it is a socket";
            break;
        case fs::file_type::block:
        case fs::file_type::character:
            what = "it is a device";
            break;
        default:
            what = "it is not a regular file";
            break;
    }
    // Every case that is not a regular file ends here, with what set.
    return Found::NOT_A_FILE;
}

OlderProgressFile::Read OlderProgressFile::readFirstLine(const std::filesystem::path& path,
                                                         std::string& line, std::string& digest,
                                                         std::string& why) {
    platform::RegularFile::Outcome outcome = platform::RegularFile::Outcome::MISSING;
    const std::optional<std::string> text =
        platform::RegularFile::read(path.string(), platform::SharedObject::MAX_BYTES, outcome, why);
    if (!text) return Read::UNREADABLE;
    // A file that reads as empty has no first line and no digest.
    if (text->empty()) return Read::EMPTY;
    // The digest covers the whole text, so a change past the first line also changes it.
    digest = platform::md5Hex(*text);
    // Without a newline, npos takes the whole text. "abc\r\ndef" gives "abc" once the carriage
    // return is dropped below.
    line = text->substr(0, text->find('\n'));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return Read::LINE;
}

std::string OlderProgressFile::stamp(const std::filesystem::path& path) {
    struct stat info {};
    // Any lstat failure, such as a missing file, gives the empty stamp.
    if (::lstat(path.c_str(), &info) != 0) return "";
    // Seconds and nanoseconds of the last change are joined by a dot after the size.
    return platform::SharedObject::asSaved(
        path.string() + ", " + std::to_string(info.st_size) + " bytes, modified " +
        std::to_string(info.st_mtim.tv_sec) + "." + std::to_string(info.st_mtim.tv_nsec));
}

bool OlderProgressFile::remove(const std::filesystem::path& path, std::string& why) {
    std::error_code ec;
    // Nothing at the path is not an error for std::filesystem::remove, so that case returns true.
    std::filesystem::remove(path, ec);
    if (ec) why = ec.message();
    return !ec;
}
