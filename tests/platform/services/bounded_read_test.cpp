#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/BoundedRead.h"
#include "support/TempFolder.h"

using platform::BoundedRead;

namespace {

constexpr std::size_t LIMIT = 100;

// What reading the descriptor gives, as one line: the text or the reason.
std::string readOf(int fd) {
    std::string why;
    const std::optional<std::string> text = BoundedRead::upTo(fd, LIMIT, why);
    return text ? "read: " + *text : "failed: " + why;
}

// A pipe holding the text, its writing end closed: a whole input, as from a shell's pipe.
std::string readOfPipe(const std::string& text) {
    int fds[2];
    if (::pipe(fds) != 0) return "no pipe";
    const bool written =
        ::write(fds[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fds[1]);
    const std::string read = written ? readOf(fds[0]) : "not written";
    ::close(fds[0]);
    return read;
}

TEST(BoundedRead, ReadsToTheEndUpToTheLimitAndFailsOnlyWhenAReadDoes) {
    const TempFolder temp("wf-bounded-read");
    const int zero = ::open("/dev/zero", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(zero, 0);
    const int folder = ::open(temp.path().c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(folder, 0);
    const int closed = ::dup(zero);
    ASSERT_EQ(::close(closed), 0);
    const struct {
        const char* what;
        std::function<std::string()> read;
        std::string result;
    } cases[] = {
        {"a pipe", [] { return readOfPipe("Vud up\n"); }, "read: Vud up\n"},
        {"an empty pipe", [] { return readOfPipe(""); }, "read: "},
        {"endless", [zero] { return readOf(zero); }, "read: " + std::string(LIMIT, '\0')},
        {"a folder", [folder] { return readOf(folder); }, "failed: Is a directory"},
        {"a closed descriptor", [closed] { return readOf(closed); }, "failed: Bad file descriptor"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.read(), c.result) << c.what;
    ::close(zero);
    ::close(folder);
}

// A pipe that another process shares and left non-blocking gives nothing for a while: that is
// waited out, not taken for its end or for an error.
TEST(BoundedRead, WaitsOnAPipeLeftNonBlocking) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    ASSERT_EQ(::fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
    std::thread writer([fd = fds[1]] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(::write(fd, "Vud up\n", 7), 7);
        ::close(fd);
    });
    EXPECT_EQ(readOf(fds[0]), "read: Vud up\n");
    writer.join();
    ::close(fds[0]);
}

}  // namespace
