#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

    // A path's place in a text, in bytes.
    struct Span {
        std::size_t at = 0;
        std::size_t size = 0;
    };
    // The paths of a text that wholePaths made: there each is one word.
    static std::vector<Span> paths(std::string_view shown);

    // What stands for the folders left out of a shortened path.
    static constexpr std::string_view ELLIPSIS = "\u2026";
    // The path as it fits where `fits` says: whole when it does, else with folders from its
    // middle left out for an ellipsis, keeping as many whole folders as fit from its start and
    // its end, taken in turn, and always its root and file name.
    static std::string shortened(std::string_view path,
                                 const std::function<bool(const std::string&)>& fits);
};

}  // namespace platform
