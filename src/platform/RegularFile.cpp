#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
    outcome = Outcome::REFUSED;
    // Non-blocking: opening a pipe that no one writes would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) outcome = Outcome::MISSING;
        why = std::strerror(errno);
        return -1;
    }
    struct stat info {};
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
    std::string text;
    char buffer[1 << 16];
    // Bounded again while reading: the file may grow after it was measured.
    while (text.size() <= maxBytes) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            outcome = Outcome::REFUSED;
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    if (text.size() > maxBytes) {
        why = "it grew past the " + std::to_string(maxBytes) + " bytes allowed while being read";
        outcome = Outcome::REFUSED;
        return std::nullopt;
    }
    return text;
}

}  // namespace platform
