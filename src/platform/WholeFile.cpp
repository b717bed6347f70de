/*
 * Replaces a file as one step. Its chain of links is followed to the real file, and a new file
 * with a name of its own is made beside it. The text is written and synced to that new file, which
 * is then renamed over the real one. On any failure the new file is unlinked, the target is left
 * untouched, and why holds errno's text or the link's error.
 */
#include "platform/WholeFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace platform {

namespace {

// The most names tried while each one in turn already exists.
constexpr int MAX_NAME_TRIES = 100;

std::string errnoText() {
    return std::strerror(errno);
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            // A write interrupted by a signal is tried again, and a short write goes on from where
            // it stopped.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool WholeFile::replace(const std::string& path, const std::string& text, std::string& why) {
    const std::optional<std::string> target = linkTarget(path, why);
    if (!target) return false;
    std::string tmp;
    const int fd = createOwn(*target, TEMPORARY, tmp);
    if (fd < 0) {
        why = errnoText();
        return false;
    }
    bool written = writeAndClose(fd, text, why);
    // The rename comes only after a full write, sync and close, so the target never holds part of
    // the text. Because the new file is beside the target, the rename stays within one file
    // system.
    if (written && std::rename(tmp.c_str(), target->c_str()) != 0) {
        written = false;
        why = errnoText();
    }
    if (!written) ::unlink(tmp.c_str());
    return written;
}

int WholeFile::createOwn(const std::string& base, const char* kind, std::string& made) {
    static unsigned counter = 0;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < MAX_NAME_TRIES; ++tries) {
        // For "save.dat" in process 4242, the third name made is "save.dat.tmp-4242-3". The
        // counter is shared by every call, so each call gets a fresh name.
        made = base + kind + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // Only a name that is already taken moves on to the next counter. Any other error stops
        // the search, and errno still holds what open set.
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

std::optional<std::string> WholeFile::linkTarget(const std::string& path, std::string& why) {
    constexpr int MAX_LINKS = 40;
    std::filesystem::path at = path;
    for (int links = 0; links < MAX_LINKS; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, ec)))
            return at.string();
        const std::filesystem::path target = std::filesystem::read_symlink(at, ec);
        if (ec) {
            why = at.string() + ": " + ec.message();
            return std::nullopt;
        }
        // A relative link leads from the folder the link is in.
        at = target.is_absolute() ? target : at.parent_path() / target;
    }
    // Forty links in a row are treated as a loop.
    why = path + ": " + std::strerror(ELOOP);
    return std::nullopt;
}

bool WholeFile::writeAndClose(int fd, const std::string& text, std::string& why) {
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    // why is cleared on success, so a later close failure is the only thing that can set it.
    why = written ? "" : errnoText();
    if (::close(fd) != 0 && written) {
        written = false;
        why = errnoText();
    }
    return written;
}

}  // namespace platform
