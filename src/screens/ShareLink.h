#pragma once

#include <optional>
#include <string>
#include <string_view>

// The web address under which a level code is shared: the game's web host, the puzzle page's
// path and the code, percent-encoded so that nothing in it can change the address.
class ShareLink {
  public:
    ShareLink() = delete;

    static constexpr std::string_view PATH = "/demos/wf2/?level=";

    // Every byte but letters, digits and "-._~" as %XX.
    static std::string percentEncode(std::string_view text);
    // The host is a plain http or https address of a named host (an optional port and path,
    // no user, query or fragment).
    static bool isWebHost(std::string_view host);
    // The host's name lies under the reserved "example" domains that stand in for a real host.
    static bool isPlaceholder(std::string_view host);
    // The link, or nothing when the host is no web host or only a placeholder.
    static std::optional<std::string> make(std::string_view host, std::string_view code);
};
