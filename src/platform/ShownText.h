#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Text from outside (a file, an answer from the network, a path) as the game writes it.
class ShownText {
  public:
    ShownText() = delete;

    // Characters of a text from outside written in one line of the trace at most.
    static constexpr std::size_t MAX_TRACE_CHARS = 500;

    // Each control character (C0, DEL, C1) and each byte that is no part of valid UTF-8 as '?',
    // so that nothing in it drives a terminal; letters of any script stay. At most max
    // characters.
    static std::string masked(std::string_view text, std::size_t max = std::string_view::npos);
    // The text as a line of the trace holds it: masked, and cut to MAX_TRACE_CHARS characters.
    static std::string traced(std::string_view text);
    // The text without control characters and stray bytes, cut to at most max characters.
    static std::string printable(std::string_view text, std::size_t max);
};

}  // namespace platform
