#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/EventDispatcher.h"

// Binds a new socket, kept in `fd`, to a free port on 127.0.0.1; the port, or 0 when that
// fails.
inline int bindLoopback(int& fd) {
    fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return 0;
    }
    return ntohs(address.sin_port);
}

inline std::string loopbackUrl(int port, const std::string& path) {
    return "http://127.0.0.1:" + std::to_string(port) + path;
}

// A tiny HTTP server on 127.0.0.1 for the tests: answers every request with one status and
// body, optionally after a delay, and keeps the request bodies it received.
class LoopbackServer {
  public:
    LoopbackServer(int status, std::string body, int delayMs = 0)
        : status_(status), body_(std::move(body)), delayMs_(delayMs) {
        const int port = bindLoopback(listener_);
        if (port == 0 || ::listen(listener_, 8) != 0) return;
        port_ = port;
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) ::close(listener_);
    }

    bool ok() const { return port_ != 0; }
    std::string url(const std::string& path = "/") const { return loopbackUrl(port_, path); }
    std::vector<std::string> requests() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return requests_;
    }
    // Replies wait for release(), so that the test, not the clock, decides when the network
    // answers. A reply held for HOLD_LIMIT_MS goes out anyway: a client that blocks until it has
    // its answer then fails its test instead of hanging it. The limit is far above the few frames
    // a test runs meanwhile, which a busy machine may stretch to seconds.
    void hold() { held_ = true; }
    void release() { held_ = false; }
    static constexpr int HOLD_LIMIT_MS = 30000;

  private:
    void serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            answer(client);
            ::close(client);
        }
    }

    void answer(int client) {
        std::string request;
        char buffer[4096];
        size_t headerEnd = std::string::npos;
        size_t expected = 0;
        while (!stop_) {
            pollfd waiting{client, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0) continue;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
            if (headerEnd == std::string::npos) {
                headerEnd = request.find("\r\n\r\n");
                if (headerEnd == std::string::npos) continue;
                const size_t length = request.find("Content-Length: ");
                if (length != std::string::npos && length < headerEnd) {
                    expected = std::stoul(request.substr(length + 16));
                }
            }
            if (request.size() >= headerEnd + 4 + expected) break;
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            requests_.push_back(request.substr(headerEnd + 4));
        }
        const auto received = std::chrono::steady_clock::now();
        const auto until = received + std::chrono::milliseconds(delayMs_);
        const auto holdLimit = received + std::chrono::milliseconds(HOLD_LIMIT_MS);
        while (!stop_) {
            const auto now = std::chrono::steady_clock::now();
            if (now >= until && (!held_ || now >= holdLimit)) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        const std::string reply = "HTTP/1.1 " + std::to_string(status_) +
                                  " Test\r\nContent-Length: " + std::to_string(body_.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body_;
        ::send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
    }

    int status_;
    std::string body_;
    int delayMs_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> held_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::vector<std::string> requests_;
};

// An address on which nothing listens, so a connection is refused. The port stays bound, never
// listened on, for the object's life: a port merely closed again could be taken meanwhile by
// another test running alongside.
class RefusedPort {
  public:
    RefusedPort() : port_(bindLoopback(socket_)) {}
    ~RefusedPort() {
        if (socket_ >= 0) ::close(socket_);
    }
    RefusedPort(const RefusedPort&) = delete;
    RefusedPort& operator=(const RefusedPort&) = delete;

    bool ok() const { return port_ != 0; }
    std::string url() const { return loopbackUrl(port_, "/"); }

  private:
    int socket_ = -1;
    int port_ = 0;
};

// Runs frames, a few milliseconds apart, until done() or the time limit; false on the limit.
inline bool runFramesUntil(const std::function<bool()>& done, int limitMs = 10000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        platform::EventDispatcher::broadcastEnterFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}
