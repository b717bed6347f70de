#pragma once

#include <string>
#include <string_view>

namespace platform {

// Paths shown to the player in text that wraps. A path's spaces ("Vantrel Games") become
// no-break spaces, so a text field breaks the path only after a folder separator, where it
// breaks any word wider than its line: the path reads, and can be typed, whole.
class PathText {
  public:
    PathText() = delete;

    // The no-break space put in for a path's spaces.
    static constexpr std::string_view NO_BREAK_SPACE = "\u00a0";
    // The most spaces one folder name is taken to hold.
    static constexpr int MAX_SPACES_IN_A_NAME = 3;

    // The path, kept whole.
    static std::string whole(std::string_view path);
    // The text with every path in it kept whole. A path begins a word with "/", "~/", "\\" or a
    // drive ("C:\"); it goes on over a space when the words after it reach another folder
    // separator within a name's few spaces, before any word that ends in ":;,)." or starts another
    // path. A path never goes on past the end of its line.
    static std::string wholePaths(std::string_view text);
};

}  // namespace platform
