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

    // The link, or nothing when the host has no pages (no web host, or only a placeholder).
    static std::optional<std::string> make(std::string_view host, std::string_view code);
};
