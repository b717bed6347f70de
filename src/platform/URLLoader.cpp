/*
 * Fetches one address at a time with a curl multi handle stepped once per frame, and reports the
 * fetch as events. load() checks the address (https anywhere, http only on the loopback host,
 * placeholder hosts never) and either stores a refusal or sets up a POST of the form-encoded
 * variables. The frame listener then calls poll(), which sends OPEN, the HTTP status and progress,
 * and ends with exactly one completion or error event through finish(). close() drops the transfer
 * and the listener and bumps a generation counter, so a poll() interrupted by a handler can tell
 * that the loader changed under it.
 */
#include "platform/URLLoader.h"

#include <cctype>

#include <curl/curl.h>

#include <cstdint>
#include <stdexcept>

namespace platform {

namespace {

void startCurl() {
    // The static runs curl_global_init once; a failed start is remembered and every later load
    // throws.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!started) throw std::runtime_error("URLLoader: the network library did not start");
}

bool isLoopbackHost(const std::string& host) {
    // Only these three exact spellings count as loopback.
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

// Results that mean the other side could not be trusted, rather than could not be reached.
bool isSecurityFailure(CURLcode code) {
    switch (code) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        // The transfer is limited to the checked scheme with CURLOPT_PROTOCOLS_STR, so a refused
        // protocol counts as a security failure too.
        case CURLE_UNSUPPORTED_PROTOCOL:
            return true;
        default:
            return false;
    }
}

std::string urlPart(CURLU* url, CURLUPart part) {
    char* text = nullptr;
    // A failure or a missing part gives an empty string, which checkUrl takes as not a web address
    // when it is the host.
    if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return "";
    std::string out(text);
    curl_free(text);
    return out;
}

// The build's placeholder host lives under the reserved "example" top-level domain; such a name
// is never looked up, so an unconfigured build sends nothing, not even a name query.
bool isReservedPlaceholder(std::string host) {
    // Lowercased with any trailing dot removed: "a.EXAMPLE." becomes "a.example", whose last eight
    // characters are ".example", so it matches, while "notexample" does not.
    for (char& c : host)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!host.empty() && host.back() == '.') host.pop_back();
    const std::string tld = "example";
    return host == tld ||
           (host.size() > tld.size() &&
            host.compare(host.size() - tld.size() - 1, std::string::npos, "." + tld) == 0);
}

// The address's scheme when it may be fetched: https anywhere, http on the loopback address.
bool checkUrl(const std::string& url, std::string& scheme, std::string* why) {
    // The reason is written only when the caller asked for it.
    auto refuse = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    CURLU* parsed = curl_url();
    if (!parsed) return refuse("cannot read the address");
    const bool readable = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    scheme = readable ? urlPart(parsed, CURLUPART_SCHEME) : "";
    const std::string host = readable ? urlPart(parsed, CURLUPART_HOST) : "";
    // The scheme and host were copied into strings, so the parsed address can go now.
    curl_url_cleanup(parsed);
    if (!readable || host.empty()) return refuse("not a web address: " + url);
    if (isReservedPlaceholder(host)) return refuse("placeholder host, not contacted: " + url);
    if (scheme == "https") return true;
    if (scheme == "http" && isLoopbackHost(host)) return true;
    return refuse("only https addresses are fetched: " + url);
}

}  // namespace

struct URLLoader::Transfer {
    ~Transfer() {
        // The easy handle is taken off the multi handle before either is cleaned up.
        if (multi && easy) curl_multi_remove_handle(multi, easy);
        if (easy) curl_easy_cleanup(easy);
        if (multi) curl_multi_cleanup(multi);
    }

    // Returning less than the bytes given makes curl abort the transfer with an error; overflow
    // lets poll() report the size instead of curl's message.
    static size_t receive(char* bytes, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        const size_t n = size * count;
        if (t->body.size() + n > MAX_BODY_BYTES) {
            t->overflow = true;
            return 0;
        }
        t->body.append(bytes, n);
        return n;
    }

    CURLM* multi = nullptr;
    CURL* easy = nullptr;
    std::string postBody;
    std::string body;
    bool overflow = false;
    bool opened = false;
    bool statusSent = false;
    // Body bytes already announced in a progress event.
    size_t reported = 0;
    // An address refused before anything was sent; reported on the first frame.
    std::shared_ptr<ErrorEvent> refused;
};

URLLoader::URLLoader() = default;

// Flags destruction to any poll() still on the stack, which holds its own copy of alive_.
URLLoader::~URLLoader() {
    *alive_ = false;
}

bool URLLoader::allowedUrl(const std::string& url, std::string* why) {
    std::string scheme;
    return checkUrl(url, scheme, why);
}

// Keeps letters, digits and "-._~" and writes every other byte as %XX in upper case, so "a b"
// becomes "a%20b" and the UTF-8 bytes of "é" become "%C3%A9"; pairs are joined with "&" in the
// container's order.
std::string URLLoader::encodeForm(const URLVariables& variables) {
    static const char* HEX = "0123456789ABCDEF";
    auto escape = [](const std::string& text, std::string& out) {
        for (unsigned char c : text) {
            const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                               (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                               c == '~';
            if (plain) {
                out += static_cast<char>(c);
            } else {
                out += '%';
                out += HEX[c >> 4];
                out += HEX[c & 0x0F];
            }
        }
    };
    std::string body;
    for (const auto& [name, value] : variables) {
        if (!body.empty()) body += '&';
        escape(name, body);
        body += '=';
        escape(value, body);
    }
    return body;
}

void URLLoader::load(const URLRequest& request) {
    // Ending any previous transfer first means it sends no further events, and an earlier body
    // does not linger in data.
    close();
    data.clear();
    auto t = std::make_unique<Transfer>();
    std::string why;
    std::string scheme;
    // A refused address is still reported later, on the first frame, in the same way as a failed
    // fetch.
    if (!checkUrl(request.url, scheme, &why)) {
        t->refused = std::make_shared<ErrorEvent>(ErrorEvent::SECURITY_ERROR, why);
    } else {
        startCurl();
        t->multi = curl_multi_init();
        t->easy = curl_easy_init();
        if (!t->multi || !t->easy) throw std::runtime_error("URLLoader: cannot set up a transfer");
        // Stored in the Transfer because curl keeps the pointer given to CURLOPT_POSTFIELDS
        // instead of copying the text; the request is a POST even when there are no variables.
        t->postBody = encodeForm(request.data);
        CURL* e = t->easy;
        // Allows only the checked scheme, follows no redirects, verifies the peer and host names,
        // and bounds the time; WRITEDATA points at the Transfer, which keeps its address after the
        // unique_ptr moves into transfer_.
        const bool configured =
            curl_easy_setopt(e, CURLOPT_URL, request.url.c_str()) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, scheme.c_str()) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, TIMEOUT_MS) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, CONNECT_TIMEOUT_MS) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_POST, 1L) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->postBody.c_str()) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(t->postBody.size())) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::receive) == CURLE_OK &&
            curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get()) == CURLE_OK &&
            curl_multi_add_handle(t->multi, e) == CURLM_OK;
        // Throwing here destroys t, which cleans up the handles it already holds.
        if (!configured) throw std::runtime_error("URLLoader: cannot set up a transfer");
    }
    transfer_ = std::move(t);
    // The lambda captures this; close() removes it through stopListening().
    frameListener_ = addEventListener(Event::ENTER_FRAME, [this](Event&) { poll(); });
}

void URLLoader::close() {
    // Any poll() still on the stack sees the new generation and stops touching the old transfer.
    ++generation_;
    transfer_.reset();
    stopListening();
}

bool URLLoader::busy() const {
    return transfer_ != nullptr;
}

void URLLoader::stopListening() {
    if (frameListener_ == 0) return;
    removeEventListener(Event::ENTER_FRAME, frameListener_);
    frameListener_ = 0;
}

void URLLoader::finish(std::shared_ptr<Event> last) {
    // Closed before dispatch, so the handler finds the loader idle and may load again.
    close();
    // Sent last: the handler may start a new load or let this loader go.
    dispatchEvent(*last);
}

void URLLoader::poll() {
    Transfer* t = transfer_.get();
    if (!t) {
        stopListening();
        return;
    }
    // The stored refusal ends the fetch on its first frame without touching the network.
    if (t->refused) {
        finish(t->refused);
        return;
    }
    // A handler may close, restart or destroy the loader; then this step ends.
    const std::shared_ptr<bool> alive = alive_;
    const uint64_t generation = generation_;
    // Checked after each dispatch: once the loader is destroyed, closed or reloaded, t may be
    // freed, so the step returns at once.
    auto unchanged = [this, &alive, generation] { return *alive && generation_ == generation; };

    int running = 0;
    // One non-blocking step of the transfer per frame.
    const CURLMcode stepped = curl_multi_perform(t->multi, &running);
    bool done = false;
    CURLcode result = CURLE_OK;
    int queued = 0;
    // Drains every queued message; only a CURLMSG_DONE carries the transfer's result.
    while (CURLMsg* message = curl_multi_info_read(t->multi, &queued)) {
        if (message->msg == CURLMSG_DONE) {
            done = true;
            result = message->data.result;
        }
    }
    long status = 0;
    // The status stays 0 until a reply's status line has arrived.
    curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);

    // OPEN goes out on the first poll, before any status or progress.
    if (!t->opened) {
        t->opened = true;
        Event open(OPEN);
        dispatchEvent(open);
        if (!unchanged()) return;
    }
    // Sent once, the first time a status is known.
    if (status > 0 && !t->statusSent) {
        t->statusSent = true;
        HTTPStatusEvent statusEvent(status);
        dispatchEvent(statusEvent);
        if (!unchanged()) return;
    }
    // Progress carries the total bytes received so far, sent only when it has grown.
    if (t->body.size() > t->reported) {
        t->reported = t->body.size();
        ProgressEvent progress(t->reported);
        dispatchEvent(progress);
        if (!unchanged()) return;
    }

    // A failure of the multi handle ends the fetch even though no result has come in.
    if (stepped != CURLM_OK) {
        finish(std::make_shared<ErrorEvent>(ErrorEvent::IO_ERROR, curl_multi_strerror(stepped)));
        return;
    }
    if (!done) return;
    // Only a 2xx reply hands its body to data; for example, a 404 becomes an IO error reading "the
    // reply's status was 404".
    if (result == CURLE_OK && status >= 200 && status < 300) {
        data = std::move(t->body);
        finish(std::make_shared<Event>(Event::COMPLETE));
    } else if (result == CURLE_OK) {
        finish(std::make_shared<ErrorEvent>(ErrorEvent::IO_ERROR,
                                            "the reply's status was " + std::to_string(status)));
    } else if (isSecurityFailure(result)) {
        finish(
            std::make_shared<ErrorEvent>(ErrorEvent::SECURITY_ERROR, curl_easy_strerror(result)));
    } else if (t->overflow) {
        finish(std::make_shared<ErrorEvent>(
            ErrorEvent::IO_ERROR,
            "the reply is larger than " + std::to_string(MAX_BODY_BYTES) + " bytes"));
    } else {
        finish(std::make_shared<ErrorEvent>(ErrorEvent::IO_ERROR, curl_easy_strerror(result)));
    }
}

}  // namespace platform
