#include "solver/Quote.h"

#include "platform/ShownText.h"

// The game's own masking, so that the tools and the game show a text from outside alike.
std::string shown(std::string_view text) {
    return platform::ShownText::masked(text);
}

std::string quote(std::string_view text) {
    constexpr std::size_t LONGEST = 40;
    if (text.size() <= LONGEST) return "\"" + shown(text) + "\"";
    return "\"" + shown(text.substr(0, LONGEST - 3)) + "...\"";
}
