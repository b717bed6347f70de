/*
 * Opens a path read-only without blocking. It then checks through the open descriptor that the
 * file is regular and within the size limit, and restores blocking mode before handing the
 * descriptor back. read makes the same checks and reads at most one byte past the limit, which
 * catches a file that grew. On any failure the descriptor is closed and outcome and why are set;
 * MISSING comes only from a path that does not exist, and every other failure is REFUSED.
 */
#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/BoundedRead.h"

namespace platform {

namespace {

std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device";
    if (S_ISSOCK(mode)) return "it is a socket";
    return "it is not a regular file";
}

}  // namespace

int RegularFile::open(const std::string& path, std::size_t maxBytes, Outcome& outcome,
                      std::string& why) {
    // Set first, so every failing return below leaves REFUSED unless a case changes it.
    outcome = Outcome::REFUSED;
    // Non-blocking: opening a pipe that no one writes would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) outcome = Outcome::MISSING;
        why = std::strerror(errno);
        return -1;
    }
    struct stat info {};
    // The descriptor is checked, not the path, so the file examined is the one that was opened.
    if (::fstat(fd, &info) != 0) {
        why = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        why = notAFile(info.st_mode);
    } else if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        why = "it holds " + std::to_string(info.st_size) + " bytes, more than the " +
              std::to_string(maxBytes) + " allowed";
    } else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        why = std::strerror(errno);
    } else {
        outcome = Outcome::OPENED;
        return fd;
    }
    ::close(fd);
    return -1;
}

std::optional<std::string> RegularFile::read(const std::string& path, std::size_t maxBytes,
                                             Outcome& outcome, std::string& why) {
    const int fd = open(path, maxBytes, outcome, why);
    if (fd < 0) return std::nullopt;
    // Bounded again while reading: the file may grow after it was measured.
    std::optional<std::string> text = BoundedRead::upTo(fd, maxBytes + 1, why);
    ::close(fd);
    // Receiving maxBytes + 1 bytes shows that the file grew after fstat measured it.
    if (text && text->size() <= maxBytes) return text;
    if (text)
        why = "it grew past the " + std::to_string(maxBytes) + " bytes allowed while being read";
    // Growth and a failed read both count as REFUSED, replacing the OPENED that open set.
    outcome = Outcome::REFUSED;
    return std::nullopt;
}

}  // namespace platform
