#include "platform/SharedObject.h"

#include <SDL.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

#include "platform/DamagedFile.h"
#include "platform/FileLock.h"
#include "platform/JsonReader.h"
#include "platform/RegularFile.h"
#include "platform/System.h"
#include "platform/UserHome.h"
#include "platform/WholeFile.h"

namespace platform {

namespace {

constexpr const char* COMPANY = "Vantrel Games";
constexpr const char* APP_FILE_NAME = "wrenfold";

std::string& folderOverride() {
    static std::string folder;
    return folder;
}

void report(const std::string& line) {
    warn("SharedObject: " + line);
}

std::string errnoText() {
    return std::strerror(errno);
}

bool absolute(const char* path) {
    return path && path[0] == '/';
}

std::function<std::string()>& userRecordStandIn() {
    static std::function<std::string()> lookup;
    return lookup;
}

// The per-user data folder of the package, ending in '/'; empty, with the reason in why, when
// there is none. Only absolute places count, as the base-directory rule asks: a relative (or
// empty) XDG_DATA_HOME gives way to HOME, and a HOME that is not absolute to the home the
// system's user record gives. A relative one would move with the working folder, and the store
// and its lock with it.
std::string perUserFolder(std::string& why) {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (absolute(dataHome) || (!dataHome && absolute(home))) {
        char* pref = SDL_GetPrefPath(COMPANY, APP_FILE_NAME);
        if (!pref) {
            why = SDL_GetError();
            report("no per-user data folder: " + why);
            return "";
        }
        std::string folder = pref;
        SDL_free(pref);
        if (folder.back() != '/') folder += '/';
        return folder;
    }
    if (dataHome) {
        report(std::string("ignoring XDG_DATA_HOME \"") + dataHome +
               "\": it is not an absolute path");
    }
    std::string base = absolute(home) ? home : "";
    if (base.empty()) {
        const std::string homeText =
            home ? "HOME \"" + std::string(home) + "\" is not an absolute path" : "HOME is not set";
        base = userRecordStandIn() ? userRecordStandIn()() : userRecordHome();
        if (base.empty()) {
            why = homeText + " and the system's user record gives no home";
            report("no per-user data folder: " + why);
            return "";
        }
        report("ignoring " + homeText + "; using " + base +
               ", the home the system's user record gives");
    }
    const std::string folder = base + "/.local/share/" + COMPANY + "/" + APP_FILE_NAME + "/";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        why = folder + ": " + ec.message();
        report("no per-user data folder: " + why);
        return "";
    }
    return folder;
}

bool validName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

// Creates and removes a scratch file of its own, the only sure test that the folder takes new
// files (a read-only mount, a full table of files and a folder without write permission all
// refuse it); the error that refused it, 0 when none did.
int newFileRefusal(const std::string& storePath) {
    std::string scratch;
    const int fd = WholeFile::createOwn(storePath, ".check-", scratch);
    if (fd < 0) {
        const int error = errno;
        report("cannot write in the store's folder (" + scratch + ": " + std::strerror(error) +
               ")");
        return error;
    }
    ::close(fd);
    ::unlink(scratch.c_str());
    return 0;
}

// The PID of "PID-N" from position at on; nothing when the rest is not of that form.
std::optional<long> leftoverPid(const std::string& file, std::size_t at) {
    const std::size_t dash = file.find('-', at);
    const auto digits = [&file](std::size_t from, std::size_t to) {
        return to > from && to - from <= 9 &&
               std::all_of(file.begin() + static_cast<long>(from),
                           file.begin() + static_cast<long>(to),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (dash == std::string::npos || !digits(at, dash) || !digits(dash + 1, file.size()))
        return std::nullopt;
    const long pid = std::stol(file.substr(at, dash - at));
    return pid > 0 ? std::optional<long>(pid) : std::nullopt;
}

// Files of the store's own writes ("<store>.tmp-PID-N", "<store>.check-PID-N") that a copy
// killed while saving left behind. Only those of copies no longer running are removed.
void removeLeftovers(const std::string& storePath) {
    const std::filesystem::path store(storePath);
    std::error_code ec;
    std::filesystem::directory_iterator it(store.parent_path(), ec);
    if (ec) return;
    const std::string name = store.filename().string();
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) return;
        const std::string file = it->path().filename().string();
        std::optional<long> pid;
        for (const char* kind : {WholeFile::TEMPORARY, ".check-"}) {
            const std::string prefix = name + kind;
            if (file.compare(0, prefix.size(), prefix) == 0) pid = leftoverPid(file, prefix.size());
        }
        if (!pid || *pid == ::getpid()) continue;
        // ESRCH alone says the copy is gone; a process of another user still counts as running.
        if (::kill(static_cast<pid_t>(*pid), 0) == 0 || errno != ESRCH) continue;
        if (!it->is_regular_file(ec)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            report("removed " + it->path().string() + ", left by a copy killed while saving");
        }
    }
}

}  // namespace

SharedObject::SharedObject(std::string path, std::string written, std::shared_ptr<FileLock> lock,
                           bool writable)
    : path_(std::move(path)),
      written_(std::move(written)),
      lock_(std::move(lock)),
      writable_(writable) {}

void SharedObject::setFolder(const std::string& folder) {
    folderOverride() = folder;
}

void SharedObject::setUserRecordHome(std::function<std::string()> lookup) {
    userRecordStandIn() = std::move(lookup);
}

std::string SharedObject::folder(std::string* why) {
    std::string folder = folderOverride();
    if (folder.empty()) {
        std::string reason;
        folder = perUserFolder(reason);
        if (why) *why = reason;
        return folder;
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (folder.back() != '/') folder += '/';
    return folder;
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name,
                                                     std::string* unusable) {
    const auto refuse = [unusable](const std::string& why) -> std::shared_ptr<SharedObject> {
        report(why);
        if (unusable) *unusable = why;
        return nullptr;
    };
    if (!validName(name)) return refuse("refused store name '" + name + "'");
    std::string noFolder;
    std::string dir = folder(&noFolder);
    if (dir.empty()) return refuse("there is no per-user data folder: " + noFolder);
    std::string path = dir + name + ".json";
    // A folder that takes no new file cannot be saved in, but what it holds is still the
    // player's progress: it is read, and nothing is written. A folder that is not there holds
    // nothing to read.
    const int refused = newFileRefusal(path);
    const std::string noNewFile = refused != 0 ? std::strerror(refused) : "";
    if (refused == ENOENT || refused == ENOTDIR)
        return refuse("the folder of " + path + " cannot be written (" + noNewFile + ")");

    std::string why;
    const auto unreadable = [&path](const std::string& reason) {
        return path + " cannot be read (" + reason + "); left as it is, and nothing will be saved";
    };
    // The lock lies beside the file saves replace, so that every path to one store (a link in
    // another home among them) meets the one lock. What is there is looked at first: nothing is
    // made beside a folder, a pipe or a device, nor beside a file the store cannot be.
    const std::string written = WholeFile::linkTarget(path, why).value_or(path);
    RegularFile::Outcome found = RegularFile::Outcome::MISSING;
    const int probe = RegularFile::open(written, MAX_BYTES, found, why);
    if (probe >= 0) ::close(probe);
    if (found == RegularFile::Outcome::REFUSED) return refuse(unreadable(why));
    FileLock::Outcome outcome = FileLock::Outcome::FAILED;
    std::shared_ptr<FileLock> lock =
        noNewFile.empty() ? FileLock::take(written + ".lock", outcome, why) : nullptr;
    // Without the lock nothing keeps a second copy from saving over this one's progress, so a
    // copy that cannot take it only reads.
    const bool locked = lock != nullptr;
    std::shared_ptr<SharedObject> store(new SharedObject(path, written, std::move(lock), locked));
    // The store may still turn out unusable (changed since it was looked at, or damaged past
    // setting aside): the lock made for it goes too.
    const auto refuseLocked = [&store, &refuse](const std::string& reason) {
        FileLock::giveUpAndRemove(store->lock_);
        return refuse(reason);
    };
    if (!noNewFile.empty()) {
        store->folderFailure_ =
            std::filesystem::path(path).parent_path().string() + ": " + noNewFile;
        report("the folder of " + path + " takes no new file (" + noNewFile +
               "); this copy reads the store and saves nothing");
    } else if (outcome == FileLock::Outcome::HELD_ELSEWHERE) {
        report(path +
               " is in use by another copy of the game; this copy reads it and saves nothing");
    } else if (!locked) {
        store->lockFailure_ = written + ".lock: " + why;
        report("cannot lock " + store->lockFailure_ +
               "; this copy reads the store and saves nothing");
    } else {
        removeLeftovers(path);
        if (written != path) removeLeftovers(written);
    }

    RegularFile::Outcome read = RegularFile::Outcome::MISSING;
    const std::optional<std::string> text = RegularFile::read(path, MAX_BYTES, read, why);
    if (read == RegularFile::Outcome::MISSING) return store;
    if (!text) return refuseLocked(unreadable(why));
    if (text->size() > LARGE_BYTES) {
        report(path + " holds " + std::to_string(text->size()) +
               " bytes, far more than settings need; it is read once and saved as seldom as "
               "possible");
    }
    std::optional<nlohmann::json> parsed = JsonReader::parse(*text, why);
    if (parsed && parsed->is_object()) {
        store->data = std::move(*parsed);
        store->readFromDisk_ = true;
        return store;
    }
    const std::string reason = parsed ? "JSON but not an object" : why;
    if (!store->writable_) {
        report(path + " is damaged (" + reason + "); left as it is for the copy that saves it");
        return store;
    }
    const std::optional<std::string> aside = DamagedFile::setAside(path, why);
    if (!aside) {
        return refuseLocked(path + " is damaged (" + reason + ") and stays in place (" + why +
                            "); nothing will be saved");
    }
    report(path + " is damaged (" + reason + "); moved it to " + *aside +
           " and started a fresh store");
    store->damagedCopy_ = *aside;
    return store;
}

std::string SharedObject::textOf(const nlohmann::json& data) {
    // Invalid UTF-8 in a string must not stop a save.
    return data.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string SharedObject::asSaved(const std::string& text) {
    return nlohmann::json::parse(textOf(text)).get<std::string>();
}

bool SharedObject::flush(std::string* why) {
    const auto fail = [this, why](const std::string& reason, const std::string& line) {
        report(line);
        if (why) *why = reason;
        return false;
    };
    if (!writable_) {
        const std::string reason = !folderFailure_.empty() ? "its folder takes no new file"
                                   : !lockFailure_.empty() ? "it could not be locked"
                                                           : "another copy of the game has it open";
        return fail(reason, "not saving " + path_ + ": " + reason);
    }
    if (!data.is_object()) {
        return fail("its data is no longer a JSON object",
                    "not saving " + path_ + ": its data is no longer a JSON object");
    }
    const std::string text = textOf(data);
    if (text.size() > MAX_BYTES) {
        return fail("it would be larger than a store may be",
                    "not saving " + path_ + ": " + std::to_string(text.size()) +
                        " bytes, more than a store may hold");
    }
    std::string error;
    const std::optional<std::string> target = WholeFile::linkTarget(path_, error);
    if (!target) return fail(error, "cannot save " + path_ + ": " + error);
    // The lock guards only the file the store led to when it was opened; another copy may hold
    // the one beside where it leads now.
    if (*target != written_) {
        error = "it now leads to " + *target + ", not to " + written_ + " that this copy locked";
        return fail(error, "not saving " + path_ + ": " + error);
    }
    if (WholeFile::replace(*target, text, error)) return true;
    return fail(error, "cannot save " + path_ + ": " + error);
}

std::optional<std::string> SharedObject::keepCopy(const std::string& kind, std::string& why) const {
    const std::string text = textOf(data);
    for (int n = 1; n <= DamagedFile::MAX_COPIES; ++n) {
        const std::string copy = path_ + "." + kind + "-" + std::to_string(n);
        // Never over a file of that name.
        const int fd = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0 && WholeFile::writeAndClose(fd, text, why)) return copy;
        if (fd < 0) {
            why = errnoText();
        } else {
            ::unlink(copy.c_str());
        }
        report("cannot keep a copy of " + path_ + " as " + copy + ": " + why);
        return std::nullopt;
    }
    why = "the names " + path_ + "." + kind + "-1 to -" + std::to_string(DamagedFile::MAX_COPIES) +
          " are all taken";
    report("cannot keep a copy of " + path_ + ": " + why);
    return std::nullopt;
}

}  // namespace platform
