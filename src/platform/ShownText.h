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

    // What a control character from outside shows as among the game's words on screen: the mark
    // a stray byte draws as.
    static constexpr std::string_view MARK = "\ufffd";
    // The text as one line among the game's words on screen: each control character (C0, DEL,
    // C1, with the line breaks among them) and each line or paragraph separator as MARK, so that
    // nothing from outside starts a line that passes for the game's own. Letters of any script,
    // and stray bytes, stay.
    static std::string inLine(std::string_view text);
};

}  // namespace platform
