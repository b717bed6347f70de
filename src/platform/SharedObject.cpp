#include "platform/SharedObject.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <optional>

#include "platform/FileLock.h"
#include "platform/JsonReader.h"

namespace platform {

namespace {

constexpr const char* COMPANY = "Vantrel Games";
constexpr const char* APP_FILE_NAME = "wrenfold";
constexpr int MAX_DAMAGED_COPIES = 1000;
constexpr int MAX_NAME_TRIES = 100;

std::string& folderOverride() {
    static std::string folder;
    return folder;
}

void warn(const std::string& line) {
    std::cerr << "SharedObject: " << line << std::endl;
}

std::string errnoText() {
    return std::strerror(errno);
}

bool validName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Creates a new file beside base, named after it, this process and a counter: no other copy of
// the game, and no other write of this one, ever opens the same file.
int createOwnFile(const std::string& base, const char* kind, std::string& made) {
    static unsigned counter = 0;
    int fd = -1;
    for (int tries = 0; fd < 0 && tries < MAX_NAME_TRIES; ++tries) {
        made = base + kind + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    return fd;
}

// Creates and removes a scratch file of its own, the only sure test that the folder takes new
// files.
bool canWriteIn(const std::string& storePath) {
    std::string scratch;
    const int fd = createOwnFile(storePath, ".check-", scratch);
    if (fd < 0) {
        warn("cannot write in the store's folder (" + scratch + ": " + errnoText() + ")");
        return false;
    }
    ::close(fd);
    ::unlink(scratch.c_str());
    return true;
}

bool writeAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// The whole file; nothing when there is none. why tells why a file that is there was not read.
std::optional<std::string> readWhole(const std::string& path, bool& present, std::string& why) {
    present = true;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        present = errno != ENOENT;
        why = errnoText();
        return std::nullopt;
    }
    std::string text;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        why = "it is a folder";
        ::close(fd);
        return std::nullopt;
    }
    if (info.st_size > 0) text.reserve(static_cast<size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = errnoText();
            ::close(fd);
            return std::nullopt;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return text;
}

// Renames a damaged store to the first free "<path>.damaged-<n>" so it stays for recovery.
bool setAside(const std::string& path, std::string& aside) {
    for (int n = 1; n <= MAX_DAMAGED_COPIES; ++n) {
        aside = path + ".damaged-" + std::to_string(n);
        std::error_code ec;
        if (std::filesystem::exists(aside, ec) || ec) continue;
        if (std::rename(path.c_str(), aside.c_str()) == 0) return true;
        warn("cannot move " + path + " aside to " + aside + ": " + errnoText());
        return false;
    }
    warn("cannot move " + path + " aside: too many damaged copies already");
    return false;
}

}  // namespace

SharedObject::SharedObject(std::string path, std::shared_ptr<FileLock> lock, bool writable)
    : path_(std::move(path)), lock_(std::move(lock)), writable_(writable) {}

void SharedObject::setFolder(const std::string& folder) {
    folderOverride() = folder;
}

std::string SharedObject::folder() {
    std::string folder = folderOverride();
    if (folder.empty()) {
        char* pref = SDL_GetPrefPath(COMPANY, APP_FILE_NAME);
        if (!pref) {
            warn(std::string("no per-user data folder: ") + SDL_GetError());
            return "";
        }
        folder = pref;
        SDL_free(pref);
    } else {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
    }
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
    if (!validName(name)) {
        warn("refused store name '" + name + "'");
        return nullptr;
    }
    std::string dir = folder();
    if (dir.empty()) return nullptr;
    std::string path = dir + name + ".json";
    if (!canWriteIn(path)) return nullptr;

    FileLock::Outcome outcome = FileLock::Outcome::FAILED;
    std::string why;
    std::shared_ptr<FileLock> lock = FileLock::take(path + ".lock", outcome, why);
    const bool writable = outcome != FileLock::Outcome::HELD_ELSEWHERE;
    if (!writable) {
        warn(path + " is in use by another copy of the game; this copy reads it and saves nothing");
    } else if (!lock) {
        warn("cannot lock " + path + " (" + why + "); saving without the lock");
    }
    std::shared_ptr<SharedObject> store(new SharedObject(path, lock, writable));

    bool present = false;
    const std::optional<std::string> text = readWhole(path, present, why);
    if (!present) return store;
    if (!text) {
        warn(path + " cannot be read (" + why + "); left as it is, and nothing will be saved");
        return nullptr;
    }
    if (text->size() > LARGE_BYTES) {
        warn(path + " holds " + std::to_string(text->size()) +
             " bytes, far more than settings need; it is read once and saved as seldom as "
             "possible");
    }
    std::optional<nlohmann::json> parsed = JsonReader::parse(*text, why);
    if (parsed && parsed->is_object()) {
        store->data = std::move(*parsed);
        return store;
    }
    const std::string reason = parsed ? "JSON but not an object" : why;
    if (!writable) {
        warn(path + " is damaged (" + reason + "); left to the copy that has it open");
        return store;
    }
    std::string aside;
    if (!setAside(path, aside)) {
        warn(path + " is damaged (" + reason + ") and stays in place; nothing will be saved");
        return nullptr;
    }
    warn(path + " is damaged (" + reason + "); moved it to " + aside +
         " and started a fresh store");
    return store;
}

bool SharedObject::flush() {
    if (!writable_) {
        warn("not saving " + path_ + ": another copy of the game has it open");
        return false;
    }
    if (!data.is_object()) {
        warn("not saving " + path_ + ": its data is no longer a JSON object");
        return false;
    }
    const std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string tmp;
    const int fd = createOwnFile(path_, ".tmp-", tmp);
    if (fd < 0) {
        warn("cannot save " + path_ + ": " + tmp + ": " + errnoText());
        return false;
    }
    bool written = writeAll(fd, text) && ::fsync(fd) == 0;
    std::string error = written ? "" : errnoText();
    if (::close(fd) != 0 && written) {
        written = false;
        error = errnoText();
    }
    if (written && std::rename(tmp.c_str(), path_.c_str()) != 0) {
        written = false;
        error = errnoText();
    }
    if (!written) {
        ::unlink(tmp.c_str());
        warn("cannot save " + path_ + ": " + error);
    }
    return written;
}

}  // namespace platform
