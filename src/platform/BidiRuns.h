#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace platform {

// A line of text in any script cut into runs of one direction each, in the order they are seen
// from left to right. Each folder of a path (the text between separators) is ordered on its own,
// left to right at heart: a right-to-left name reads right to left while the folders still
// follow each other as the path runs. A folder that holds embeddings, overrides or isolates ends
// at the quote closing its path, or else with the word of its last control (at a space or the
// line's end) before the quotes and punctuation closing it: they never reach the message that
// goes on after the path.
class BidiRuns {
  public:
    BidiRuns() = delete;

    struct Run {
        std::size_t at = 0;  // bytes of the line
        std::size_t size = 0;
        bool rightToLeft = false;
        bool operator==(const Run&) const = default;
    };
    // The runs cover every byte of the line once; a line without right-to-left text is one run.
    static std::vector<Run> visual(std::string_view line);
};

}  // namespace platform
