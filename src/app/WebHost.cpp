/*
 * Classifies a configured host string with plain character checks. afterScheme strips an http or
 * https prefix in any letter case; isWebHost checks the host name and whatever follows it;
 * isPlaceholder looks at the name alone; hasPages requires both verdicts.
 */
#include "app/WebHost.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>

namespace {

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool endsWith(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool unreserved(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' ||
           c == '~';
}

// What follows the scheme, or nothing for another scheme.
std::optional<std::string_view> afterScheme(std::string_view host) {
    for (const std::string_view scheme : {"http://", "https://"})
        if (startsWithNoCase(host, scheme)) return host.substr(scheme.size());
    return std::nullopt;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

bool WebHost::isWebHost(std::string_view host) {
    const std::optional<std::string_view> rest = afterScheme(host);
    if (!rest || rest->empty()) return false;
    const std::size_t nameEnd = rest->find_first_of(":/");
    const std::string_view name = rest->substr(0, nameEnd);
    const bool goodName = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
    });
    const std::string_view tail = nameEnd == std::string_view::npos ? "" : rest->substr(nameEnd);
    // A port and a path, nothing that could carry a user, a query or a fragment.
    const bool goodTail = std::all_of(tail.begin(), tail.end(),
                                      [](char c) { return unreserved(c) || c == '/' || c == ':'; });
    return goodName && goodTail;
}

bool WebHost::isPlaceholder(std::string_view host) {
    const std::optional<std::string_view> rest = afterScheme(host);
    if (!rest) return false;
    std::string name = lowerCase(rest->substr(0, rest->find_first_of(":/")));
    if (endsWith(name, ".")) name.pop_back();
    for (const std::string_view reserved : {"example", "example.com", "example.net", "example.org"})
        if (name == reserved || endsWith(name, "." + std::string(reserved))) return true;
    return false;
}

bool WebHost::hasPages(std::string_view host) {
    return isWebHost(host) && !isPlaceholder(host);
}
