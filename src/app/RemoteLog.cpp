/*
 * Builds usage events into signed lines, keeps them in one string joined by a separator, and posts
 * that string to the configured host. A post happens when the string passes a size threshold, when
 * checkSend finds the interval has passed, or when send is called directly. While a post is in
 * flight its text sits in beingSent; onComplete drops it, and a failure or a throw from load puts
 * it back in front of newer entries and starts a cooldown. Each failure adds to errors and a
 * completed post resets it; once errors exceeds MAX_ERRORS, nothing more is sent.
 */
#include "app/RemoteLog.h"

#include <exception>
#include <limits>
#include <random>

#include "framework/Settings.h"
#include "framework/Velm.h"
#include "platform/Clock.h"
#include "platform/Md5.h"
#include "platform/System.h"
#include "platform/URLLoader.h"

namespace {

constexpr const char* ENTRY_SEPARATOR = "##";
constexpr size_t CHECK_LENGTH = 8;

// Draws from 0 to USER_ID_RANGE - 1, so the result never equals the -1 that the constructor uses
// to mean no stored id.
int drawUserId() {
    std::random_device seed;
    std::mt19937 generator(seed());
    std::uniform_int_distribution<int> range(0, RemoteLog::USER_ID_RANGE - 1);
    return range(generator);
}

}  // namespace

RemoteLog::RemoteLog() : loader_(std::make_unique<platform::URLLoader>()) {
    lastSent = now();
    velm::Settings& settings = velm::Settings::getInstance();
    userId = settings.getIntIn("userId", -1, -1, USER_ID_RANGE - 1);
    if (userId == -1) {
        userId = drawUserId();
        settings.set("userId", userId);
    }
    // The count stops at the largest it can hold rather than turning negative.
    const int before = settings.getIntIn("sessionNumber", 0, 0, std::numeric_limits<int>::max());
    sessionNumber = before < std::numeric_limits<int>::max() ? before + 1 : before;
    settings.set("sessionNumber", sessionNumber);
    host_ = settings.getString("metricsHost", "");
    salt_ = settings.getString("metricsSalt", "");

    loader_->addEventListener(platform::Event::COMPLETE,
                              [this](platform::Event&) { onComplete(); });
    loader_->addEventListener(platform::HTTPStatusEvent::HTTP_STATUS,
                              [](platform::Event&) { velm::Velm::log("*** HTTP STATUS"); });
    loader_->addEventListener(platform::URLLoader::OPEN,
                              [](platform::Event&) { velm::Velm::log("*** OPEN"); });
    loader_->addEventListener(platform::ProgressEvent::PROGRESS,
                              [](platform::Event&) { velm::Velm::log("*** PROGRESS"); });
    // A refused or untrusted host ends the send like a lost connection, so the batch is kept
    // and the logger does not wait for an answer that never comes.
    loader_->addEventListener(platform::ErrorEvent::SECURITY_ERROR, [this](platform::Event&) {
        velm::Velm::log("*** SECURITY ERROR");
        onFailure();
    });
    loader_->addEventListener(platform::ErrorEvent::IO_ERROR, [this](platform::Event&) {
        velm::Velm::log("*** Error sending bytes to server");
        onFailure();
    });
}

RemoteLog::~RemoteLog() = default;

RemoteLog& RemoteLog::getInstance() {
    // Never destroyed: events may be written until the process ends.
    static RemoteLog* instance = new RemoteLog();
    return *instance;
}

void RemoteLog::write(const std::string& message, int level) {
    getInstance().writeLine(message, false, level);
}

int RemoteLog::now() {
    return platform::getTimer() / 100;
}

// For example, 42 at width 5 gives "00042", and 1234567 at width 5 stays "1234567".
std::string RemoteLog::formatNumber(long long number, int width) const {
    std::string digits = std::to_string(number);
    if (static_cast<int>(digits.size()) < width) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return digits;
}

// With user 42, session 7 and time 1234, this gives 000000042 007 01234 0 "message".
std::string RemoteLog::eventLine(const std::string& message) const {
    return formatNumber(userId, 9) + " " + formatNumber(sessionNumber, 3) + " " +
           formatNumber(now(), 5) + " 0 \"" + message + "\"";
}

void RemoteLog::writeLine(const std::string& message, bool, int) {
    if (!enabled) return;
    const std::string line = eventLine(message);
    // The check is the first CHECK_LENGTH hex digits of the MD5 of the line followed by salt_, and
    // the stored entry becomes line::check.
    const std::string check = platform::md5Hex(line + salt_).substr(0, CHECK_LENGTH);
    appendEntry(line + "::" + check);
    if (unsentData.size() >= SEND_THRESHOLD) send();
}

void RemoteLog::appendEntry(const std::string& entry) {
    if (!unsentData.empty()) unsentData += ENTRY_SEPARATOR;
    unsentData += entry;
    trimUnsent();
}

void RemoteLog::trimUnsent() {
    if (unsentData.size() <= MAX_UNSENT) return;
    // Whole entries go from the front until the rest fits; a single oversized entry goes too.
    size_t cut = unsentData.size() - MAX_UNSENT;
    const size_t separator = unsentData.find(ENTRY_SEPARATOR, cut);
    cut = separator == std::string::npos ? unsentData.size() : separator + 2;
    unsentData.erase(0, cut);
    velm::Velm::log("*** Usage log full, dropped the oldest entries");
}

void RemoteLog::checkSend() {
    if (now() - lastSent > SEND_INTERVAL) send();
}

bool RemoteLog::canSend() const {
    return !host_.empty() && !salt_.empty();
}

void RemoteLog::send() {
    if (!enabled) return;
    velm::Velm::log("*** Sending info to server");
    if (!canSend()) {
        velm::Velm::log("*** No metrics host or check configured, no send");
        return;
    }
    if (errors > MAX_ERRORS) {
        velm::Velm::log("*** Too many errors, no send");
        return;
    }
    // A tryAgainAt of zero means no failure has set a cooldown yet.
    if (tryAgainAt > 0 && platform::getTimer() < tryAgainAt) {
        velm::Velm::log("*** Still on error cooldown");
        return;
    }
    if (!beingSent.empty()) {
        velm::Velm::log("*** Send called while still sending");
        tryAgainAt = platform::getTimer() + ERROR_COOLDOWN_TIME;
        return;
    }
    // An empty buffer still sends one Keepalive entry, written before the copy so that it goes out
    // in this batch.
    if (unsentData.empty()) writeLine("Keepalive", false, 1);
    beingSent = unsentData;
    unsentData.clear();
    lastSent = now();
    try {
        loader_->load({host_ + METRICS_PATH, {{"message", beingSent}}});
    } catch (const std::exception& e) {
        platform::traceLine(std::string("ERROR: ") + e.what());
        onFailure();
        return;
    }
    velm::Velm::log("*** Sent " + std::to_string(beingSent.size()) +
                    " bytes to server: " + beingSent);
}

void RemoteLog::onComplete() {
    velm::Velm::log("*** Server received " + std::to_string(beingSent.size()) + " bytes");
    beingSent.clear();
    errors = 0;
}

void RemoteLog::onFailure() {
    // The cooldown is set first, so that if the error entry written below pushes the buffer past
    // SEND_THRESHOLD, the send it triggers stops on the cooldown instead of posting again.
    tryAgainAt = platform::getTimer() + ERROR_COOLDOWN_TIME;
    // The failed batch goes before the entries written while it was in flight, so the oldest stay
    // first; the merged text then returns to unsentData.
    if (beingSent.empty()) {
        beingSent = std::move(unsentData);
    } else if (!unsentData.empty()) {
        beingSent += ENTRY_SEPARATOR + unsentData;
    }
    unsentData = std::move(beingSent);
    beingSent.clear();
    trimUnsent();
    writeLine("ERROR SENDING DATA", false, 1);
    ++errors;
}
