/*
 * Reads a descriptor in 64 KiB chunks until end of file or the limit, retrying interrupted reads
 * and waiting on non-blocking ones.
 */
#include "platform/BoundedRead.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

std::optional<std::string> BoundedRead::upTo(int fd, std::size_t limit, std::string& why) {
    std::string text;
    char buffer[1 << 16];
    while (text.size() < limit) {
        // Each read asks for no more than what remains under the limit, so text stops exactly at
        // limit.
        const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - text.size()));
        if (n == 0) break;
        if (n > 0) {
            text.append(buffer, static_cast<std::size_t>(n));
            continue;
        }
        if (errno == EINTR) continue;
        // With no timeout, poll blocks until data arrives, and then the read is retried.
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd wait{fd, POLLIN, 0};
            ::poll(&wait, 1, -1);
            continue;
        }
        why = std::strerror(errno);
        return std::nullopt;
    }
    return text;
}

}  // namespace platform
