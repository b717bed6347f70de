#include "platform/SharedObject.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace platform {

namespace {

constexpr const char* COMPANY = "Vantrel Games";
constexpr const char* APP_FILE_NAME = "wrenfold";
constexpr int MAX_DAMAGED_COPIES = 1000;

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

// Creates and removes a scratch file, the only sure test that the folder takes new files.
bool canWriteIn(const std::string& scratchPath) {
    int fd = ::open(scratchPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        warn("cannot write in the store's folder (" + scratchPath + ": " + errnoText() + ")");
        return false;
    }
    ::close(fd);
    ::unlink(scratchPath.c_str());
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

// Reads the stored object; false with a reason when the file holds no JSON object.
bool readStore(const std::string& path, nlohmann::json& out, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (!in || !(text << in.rdbuf())) {
        reason = "cannot be read";
        return false;
    }
    nlohmann::json parsed = nlohmann::json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) {
        reason = "not JSON";
        return false;
    }
    if (!parsed.is_object()) {
        reason = "JSON but not an object";
        return false;
    }
    out = std::move(parsed);
    return true;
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
    if (!canWriteIn(path + ".tmp")) return nullptr;

    std::shared_ptr<SharedObject> store(new SharedObject(path));
    std::error_code ec;
    bool present = std::filesystem::exists(path, ec);
    if (ec) {
        warn("cannot look for " + path + ": " + ec.message());
        return nullptr;
    }
    std::string reason;
    if (present && !readStore(path, store->data, reason)) {
        std::string aside;
        if (!setAside(path, aside)) {
            warn(path + " is damaged (" + reason + ") and stays in place; nothing will be saved");
            return nullptr;
        }
        warn(path + " is damaged (" + reason + "); moved it to " + aside +
             " and started a fresh store");
    }
    return store;
}

bool SharedObject::flush() {
    if (!data.is_object()) {
        warn("not saving " + path_ + ": its data is no longer a JSON object");
        return false;
    }
    std::string text = data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::string tmp = path_ + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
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
