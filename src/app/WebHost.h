#pragma once

#include <string_view>

// The maker's web host: the build's setting, and what kind of address it is.
class WebHost {
  public:
    WebHost() = delete;

    // The build's setting; a placeholder unless the build names a real host.
    static constexpr std::string_view CONFIGURED = WF_WEB_HOST;

    // The host is a plain http or https address of a named host (an optional port and path,
    // no user, query or fragment).
    static bool isWebHost(std::string_view host);
    // The host's name lies under the reserved "example" domains that stand in for a real host.
    static bool isPlaceholder(std::string_view host);
    // A real host with the maker's pages on it: a web host and no placeholder.
    static bool hasPages(std::string_view host);
};
