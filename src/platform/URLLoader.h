#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/EventDispatcher.h"

namespace platform {

// Form variables of a request, sent in the order given.
using URLVariables = std::vector<std::pair<std::string, std::string>>;

// An HTTP POST of form variables to an address.
struct URLRequest {
    std::string url;
    URLVariables data;
};

struct HTTPStatusEvent : Event {
    static constexpr const char* HTTP_STATUS = "httpStatus";
    explicit HTTPStatusEvent(long code) : Event(HTTP_STATUS), status(code) {}
    long status;
};

struct ProgressEvent : Event {
    static constexpr const char* PROGRESS = "progress";
    explicit ProgressEvent(size_t loaded) : Event(PROGRESS), bytesLoaded(loaded) {}
    size_t bytesLoaded;
};

struct ErrorEvent : Event {
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    ErrorEvent(std::string t, std::string what) : Event(std::move(t)), text(std::move(what)) {}
    std::string text;
};

// Posts a request in the background of the frame loop: load() returns at once, and the transfer
// advances a little on every frame, on the main thread, without ever waiting for the network.
// Events, all sent from the frame loop: "open" (the transfer started), "progress" (bytes
// arrived), "httpStatus" (the reply's status), then exactly one of "complete" (a 2xx reply,
// its body in data), "ioError" (no connection, a time-out, a reply other than 2xx, a body too
// large) or "securityError" (an address refused, a certificate that does not check out).
//
// Only https addresses are fetched, with the certificate and host name checked; plain http
// only on the loopback address. Redirects are not followed.
class URLLoader : public EventDispatcher {
  public:
    static constexpr const char* OPEN = "open";
    static constexpr long TIMEOUT_MS = 15000;
    static constexpr long CONNECT_TIMEOUT_MS = 10000;
    static constexpr size_t MAX_BODY_BYTES = 64 * 1024;

    URLLoader();
    ~URLLoader() override;
    URLLoader(const URLLoader&) = delete;
    URLLoader& operator=(const URLLoader&) = delete;

    // Starts posting the request, dropping one still in flight. Throws std::runtime_error when
    // the transfer cannot be set up at all; a refused address is reported by "securityError".
    void load(const URLRequest& request);
    // Drops the transfer in flight; no further event comes from it.
    void close();
    bool busy() const;

    // True for an https address, or an http one on the loopback address; why tells otherwise.
    static bool allowedUrl(const std::string& url, std::string* why = nullptr);
    // The variables as an "application/x-www-form-urlencoded" body.
    static std::string encodeForm(const URLVariables& variables);

    // The body of the last reply that completed.
    std::string data;

  private:
    struct Transfer;

    // One step of the transfer in flight, from the frame listener.
    void poll();
    void finish(std::shared_ptr<Event> last);
    void stopListening();

    std::unique_ptr<Transfer> transfer_;
    // Counts the transfers dropped, so a poll notices that its transfer was replaced.
    uint64_t generation_ = 0;
    ListenerId frameListener_ = 0;
    // Cleared when the loader goes, so a handler that destroys it ends the poll safely.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform
