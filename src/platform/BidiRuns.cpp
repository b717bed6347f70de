#include "platform/BidiRuns.h"

#include <fribidi.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <string_view>

#include "platform/Utf8.h"

namespace platform {

namespace {

bool isSeparator(FriBidiChar ch) {
    return ch == '/' || ch == '\\';
}

// An embedding, override or isolate, or the mark that closes one.
bool isDirectionControl(FriBidiChar ch) {
    return (ch >= 0x202a && ch <= 0x202e) || (ch >= 0x2066 && ch <= 0x2069);
}

// The quotes, brackets and punctuation that a message puts after a path it names.
bool closesPath(FriBidiChar ch) {
    return ch < 0x80 && std::string_view("'\"):;,.").find(char(ch)) != std::string_view::npos;
}

// The quote a path opens with when it is quoted ('/home/x': ...), the path holding the folder
// at `first`: its word (the text since the last space) starts with a quote and then a root.
FriBidiChar openingQuote(const std::vector<FriBidiChar>& chars, std::size_t first) {
    std::size_t word = first;
    while (word > 0 && chars[word - 1] != ' ')
        --word;
    if (word + 2 > first || (chars[word] != '\'' && chars[word] != '"')) return 0;
    const FriBidiChar root = chars[word + 1];
    const bool drive = root < 0x80 && std::isalpha(int(root)) && chars[word + 2] == ':';
    return isSeparator(root) || root == '~' || drive ? chars[word] : 0;
}

// Where the name in the folder [first, end) ends, so that no direction control in it reaches
// past it: in a quoted path, at the first closing quote after the last control; else where the
// word holding the last control does (at a space or at the line's end) before the marks that
// close the word, or at the folder's separator when the word goes on past it.
std::size_t nameEnd(const std::vector<FriBidiChar>& chars, std::size_t first, std::size_t end) {
    std::size_t cut = end;
    while (!isDirectionControl(chars[cut - 1]))
        --cut;
    if (const FriBidiChar quote = openingQuote(chars, first)) {
        for (std::size_t k = cut; k < end; ++k) {
            if (chars[k] == quote &&
                (k + 1 == chars.size() || chars[k + 1] == ' ' || closesPath(chars[k + 1])))
                return k;
        }
    }
    while (cut < end && chars[cut] != ' ')
        ++cut;
    if (cut < end || end == chars.size()) {
        while (cut > first && closesPath(chars[cut - 1]))
            --cut;
    }
    return cut;
}

// Appends a run seen right of those before it; left-to-right text that goes on where the last
// run stopped joins it, so that text without right-to-left letters stays one run.
void add(std::vector<BidiRuns::Run>& runs, BidiRuns::Run run) {
    if (!runs.empty() && !run.rightToLeft && !runs.back().rightToLeft &&
        runs.back().at + runs.back().size == run.at) {
        runs.back().size += run.size;
        return;
    }
    runs.push_back(run);
}

// The runs of one folder: characters [first, end) of the line, starting at the bytes in
// `starts` (which holds the line's end after its last character).
void orderFolder(const std::vector<FriBidiChar>& chars, const std::vector<std::size_t>& starts,
                 std::size_t first, std::size_t end, std::vector<BidiRuns::Run>& runs) {
    const auto n = static_cast<FriBidiStrIndex>(end - first);
    if (n == 0) return;
    std::vector<FriBidiCharType> types(end - first);
    std::vector<FriBidiBracketType> brackets(end - first);
    std::vector<FriBidiLevel> levels(end - first);
    std::vector<FriBidiStrIndex> map(end - first);
    for (FriBidiStrIndex i = 0; i < n; ++i)
        map[std::size_t(i)] = i;
    fribidi_get_bidi_types(chars.data() + first, n, types.data());
    fribidi_get_bracket_types(chars.data() + first, n, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base,
                                            levels.data()) == 0 ||
        fribidi_reorder_line(0, types.data(), n, 0, base, levels.data(), nullptr, map.data()) ==
            0) {
        add(runs, {starts[first], starts[end] - starts[first], false});
        return;
    }
    // Neighbours on screen share a run while they have one level and follow each other in the
    // text in that level's direction.
    for (std::size_t v = 0; v < map.size();) {
        const auto level = levels[std::size_t(map[v])];
        const bool rightToLeft = FRIBIDI_LEVEL_IS_RTL(level);
        const int step = rightToLeft ? -1 : 1;
        std::size_t w = v + 1;
        while (w < map.size() && levels[std::size_t(map[w])] == level &&
               map[w] == map[w - 1] + step)
            ++w;
        const std::size_t low = first + std::size_t(std::min(map[v], map[w - 1]));
        const std::size_t high = first + std::size_t(std::max(map[v], map[w - 1])) + 1;
        add(runs, {starts[low], starts[high] - starts[low], rightToLeft});
        v = w;
    }
}

}  // namespace

std::vector<BidiRuns::Run> BidiRuns::visual(std::string_view line) {
    std::vector<Run> runs;
    if (line.empty()) return runs;
    // Right-to-left letters are never ASCII.
    if (std::all_of(line.begin(), line.end(), [](char c) { return (c & 0x80) == 0; }))
        return {{0, line.size(), false}};
    std::vector<FriBidiChar> chars;
    std::vector<std::size_t> starts;
    for (std::size_t at = 0; at < line.size();) {
        std::size_t length = 1;
        chars.push_back(Utf8::decode(line, at, length));
        starts.push_back(at);
        at += length;
    }
    starts.push_back(line.size());
    for (std::size_t first = 0; first < chars.size();) {
        std::size_t end = first;
        while (end < chars.size() && !isSeparator(chars[end]))
            ++end;
        // A path's last folder ends where the path does: direction controls in its name must
        // not turn the message after it. Folders without them stay whole, drawn as ever.
        const auto folder = chars.begin() + std::ptrdiff_t(first);
        const std::size_t name =
            std::any_of(folder, folder + std::ptrdiff_t(end - first), isDirectionControl)
                ? nameEnd(chars, first, end)
                : end;
        orderFolder(chars, starts, first, name, runs);
        orderFolder(chars, starts, name, end, runs);
        if (end < chars.size()) add(runs, {starts[end], starts[end + 1] - starts[end], false});
        first = end + 1;
    }
    return runs;
}

}  // namespace platform
