#include "support/BoundedChild.h"

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>

#include "support/TempFolder.h"

namespace {

// Enough for any file the game reads; a read without end stops at it.
constexpr rlim_t CHILD_MEMORY = 2ULL << 30;

// Under the address sanitizer the child's address space is already far past any such bound (its
// shadow memory), so only the time limit holds there.
#ifdef __SANITIZE_ADDRESS__
constexpr bool BOUND_MEMORY = false;
#else
constexpr bool BOUND_MEMORY = true;
#endif

}  // namespace

BoundedChild BoundedChild::run(const std::function<std::string()>& body, int seconds) {
    int fds[2];
    if (::pipe(fds) != 0) return {false, "no pipe"};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        if constexpr (BOUND_MEMORY) {
            const rlimit limit{CHILD_MEMORY, CHILD_MEMORY};
            ::setrlimit(RLIMIT_AS, &limit);
        }
        const std::string text = body();
        size_t done = 0;
        while (done < text.size()) {
            const ssize_t n = ::write(fds[1], text.data() + done, text.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(fds[1]);
    BoundedChild result;
    if (child < 0) {
        ::close(fds[0]);
        return {false, "no child"};
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool timedOut = false;
    char buffer[4096];
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd wait{fds[0], POLLIN, 0};
        const int ready = ::poll(&wait, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) {
            timedOut = ready == 0;
            break;
        }
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.output.append(buffer, static_cast<size_t>(n));
    }
    ::close(fds[0]);
    if (timedOut) ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    result.finished = !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

pid_t endedProcess() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

namespace {

// Device nodes are made only by root, and only inside a folder of the test's own, so that no test
// ever aims a write at a device the machine uses, even with a refusal undone. Elsewhere the
// device cases are left out.
bool makeDevice(const std::filesystem::path& path, unsigned minor) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
    return ::mknod(path.c_str(), S_IFCHR | 0666, ::makedev(1, minor)) == 0;
}

// The same devices as the machine's zero and random devices, made for this process alone.
const std::filesystem::path& ownDevices() {
    static const TempFolder folder("wf-devices");
    static const bool made = makeDevice(folder / "zero", 5) && makeDevice(folder / "urandom", 9);
    static const std::filesystem::path none;
    return made ? folder.path() : none;
}

}  // namespace

std::vector<NotAFile> notFiles(std::uintmax_t oversizedBytes) {
    namespace fs = std::filesystem;
    std::vector<NotAFile> things = {
        {"a pipe", [](const fs::path& path) { return ::mkfifo(path.c_str(), 0644) == 0; },
         "it is a pipe"},
        {"a folder",
         [](const fs::path& path) {
             std::error_code ec;
             return fs::create_directory(path, ec);
         },
         "it is a folder"},
        {"an oversized file",
         [oversizedBytes](const fs::path& path) {
             std::ofstream(path) << "{";
             std::error_code ec;
             fs::resize_file(path, oversizedBytes, ec);
             return !ec;
         },
         "bytes, more than"},
    };
    if (::geteuid() != 0 || ownDevices().empty()) return things;
    things.push_back({"a link to a zero device",
                      [](const fs::path& path) {
                          std::error_code ec;
                          fs::create_symlink(ownDevices() / "zero", path, ec);
                          return !ec;
                      },
                      "it is a device"});
    things.push_back({"a random device", [](const fs::path& path) { return makeDevice(path, 9); },
                      "it is a device"});
    return things;
}

void expectEachRefusedAtOnce(const std::filesystem::path& path, std::uintmax_t oversizedBytes,
                             const std::function<std::string()>& load) {
    for (const NotAFile& thing : notFiles(oversizedBytes)) {
        SCOPED_TRACE(thing.what);
        ASSERT_TRUE(thing.make(path));
        const BoundedChild loaded = BoundedChild::run(load);
        EXPECT_TRUE(loaded.finished) << loaded.output;
        EXPECT_NE(loaded.output.find(thing.reason), std::string::npos) << loaded.output;
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
}
