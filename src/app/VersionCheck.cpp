/*
 * Wraps a URL loader for one version request. send posts the running version and returns; when the
 * loader completes it calls answered, which logs the raw reply and passes the parsed notice to the
 * handler given at construction. The loader's other events are only logged, so an error never
 * reaches the handler. parseAnswer and isWebLink depend only on their argument.
 */
#include "app/VersionCheck.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "framework/Velm.h"
#include "platform/ShownText.h"
#include "platform/System.h"

namespace {

// Only the text side is lowered, so the prefix must already be in lower case.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return a == std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

VersionCheck::VersionCheck(AnswerHandler onAnswer) : onAnswer_(std::move(onAnswer)) {
    using velm::Velm;
    loader_.addEventListener(platform::Event::COMPLETE, [this](platform::Event&) { answered(); });
    loader_.addEventListener(platform::HTTPStatusEvent::HTTP_STATUS,
                             [](platform::Event&) { Velm::log("*** HTTP STATUS"); });
    loader_.addEventListener(platform::URLLoader::OPEN,
                             [](platform::Event&) { Velm::log("*** OPEN"); });
    loader_.addEventListener(platform::ProgressEvent::PROGRESS,
                             [](platform::Event&) { Velm::log("*** PROGRESS"); });
    loader_.addEventListener(platform::ErrorEvent::SECURITY_ERROR,
                             [](platform::Event&) { Velm::log("*** SECURITY ERROR"); });
    loader_.addEventListener(platform::ErrorEvent::IO_ERROR,
                             [](platform::Event&) { Velm::log("*** Error checking version"); });
}

void VersionCheck::send(const std::string& url, const std::string& version) {
    try {
        loader_.load({url, {{"currentVersion", version}}});
    } catch (const std::exception& e) {
        platform::traceLine(std::string("ERROR: ") + e.what());
    }
    // This line is logged even when load threw and nothing was sent.
    velm::Velm::log("Sent version check request to server");
}

void VersionCheck::answered() {
    platform::traceLine("UPDATECHECK: " + platform::ShownText::traced(loader_.data));
    if (onAnswer_) onAnswer_(parseAnswer(loader_.data));
}

VersionCheck::Notice VersionCheck::parseAnswer(const std::string& reply) {
    const size_t first = reply.find('|');
    if (first == std::string::npos) return {};
    const size_t second = reply.find('|', first + 1);
    std::string link = reply.substr(
        first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // A reply usually ends in a line break; it is no part of the address.
    const size_t begin = link.find_first_not_of(" \t\r\n");
    link = begin == std::string::npos
               ? ""
               : link.substr(begin, link.find_last_not_of(" \t\r\n") - begin + 1);
    if (!isWebLink(link)) return {};
    return {platform::ShownText::printable(reply.substr(0, first), MAX_NOTICE_CHARS), link};
}

bool VersionCheck::isWebLink(const std::string& url) {
    const size_t scheme = startsWithNoCase(url, "https://")  ? 8
                          : startsWithNoCase(url, "http://") ? 7
                                                             : 0;
    const bool web = scheme > 0 && url.size() > scheme;
    const bool clean = std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
    return web && clean && url.size() <= MAX_LINK_CHARS;
}
