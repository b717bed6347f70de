#include "platform/PathText.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <vector>

namespace platform {

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

bool startsPath(std::string_view word) {
    while (!word.empty() && (word.front() == '(' || word.front() == '"' || word.front() == '\''))
        word.remove_prefix(1);
    if (word.size() < 2) return false;
    if (word[0] == '/') return true;
    if (word[0] == '\\') return word[1] == '\\';
    if (word[0] == '~') return word[1] == '/';
    return word.size() > 2 && std::isalpha(static_cast<unsigned char>(word[0])) && word[1] == ':' &&
           isSeparator(word[2]);
}

bool hasSeparator(std::string_view word) {
    return word.find_first_of("/\\") != std::string_view::npos;
}

bool endsPhrase(std::string_view word) {
    return !word.empty() && std::string_view(":;,).").find(word.back()) != std::string_view::npos;
}

std::vector<std::string_view> split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(at, start);
        parts.push_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// The word that takes a path at `last` on to its next folder, or nothing (`last`).
std::size_t nextFolder(const std::vector<std::string_view>& words, std::size_t last) {
    if (endsPhrase(words[last])) return last;
    const std::size_t limit =
        std::min(words.size(), last + 1 + static_cast<std::size_t>(PathText::MAX_SPACES_IN_A_NAME));
    for (std::size_t k = last + 1; k < limit; ++k) {
        if (startsPath(words[k])) return last;
        if (hasSeparator(words[k])) return k;
        if (endsPhrase(words[k])) return last;
    }
    return last;
}

std::string wholePathsInLine(std::string_view line) {
    const std::vector<std::string_view> words = split(line, ' ');
    // Whether the space after each word belongs to a path.
    std::vector<bool> inPath(words.size(), false);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!startsPath(words[i])) continue;
        for (std::size_t next = nextFolder(words, i); next != i; next = nextFolder(words, i)) {
            for (; i < next; ++i)
                inPath[i] = true;
        }
    }
    std::string shown;
    for (std::size_t i = 0; i < words.size(); ++i) {
        shown += words[i];
        if (i + 1 < words.size()) shown += inPath[i] ? PathText::NO_BREAK_SPACE : " ";
    }
    return shown;
}

// The path cut after each folder separator; the last piece is the file name.
std::vector<std::string_view> folders(std::string_view path) {
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start < path.size();) {
        const std::size_t end = path.find_first_of("/\\", start);
        const std::size_t next = end == std::string_view::npos ? path.size() : end + 1;
        pieces.push_back(path.substr(start, next - start));
        start = next;
    }
    return pieces;
}

// The most of up to `limit` that `holds` holds for, where it holds for fewer whenever it holds
// for more: searched in growing steps, then by halves, so that few tries are long.
std::size_t most(std::size_t limit, const std::function<bool(std::size_t)>& holds) {
    std::size_t good = 0;
    std::size_t bad = limit + 1;
    for (std::size_t step = 1; good + step < bad; step *= 2) {
        if (!holds(good + step)) {
            bad = good + step;
            break;
        }
        good += step;
    }
    while (bad - good > 1) {
        const std::size_t mid = (good + bad) / 2;
        (holds(mid) ? good : bad) = mid;
    }
    return good;
}

}  // namespace

std::string PathText::whole(std::string_view path) {
    std::string shown;
    for (const char c : path) {
        if (c == ' ')
            shown += NO_BREAK_SPACE;
        else
            shown += c;
    }
    return shown;
}

std::string PathText::wholePaths(std::string_view text) {
    std::string shown;
    const std::vector<std::string_view> lines = split(text, '\n');
    for (std::size_t i = 0; i < lines.size(); ++i)
        shown += (i > 0 ? "\n" : "") + wholePathsInLine(lines[i]);
    return shown;
}

std::vector<PathText::Span> PathText::paths(std::string_view shown) {
    std::vector<Span> found;
    for (std::size_t start = 0; start < shown.size();) {
        std::size_t end = shown.find_first_of(" \n", start);
        if (end == std::string_view::npos) end = shown.size();
        if (startsPath(shown.substr(start, end - start))) found.push_back({start, end - start});
        start = end + 1;
    }
    return found;
}

std::string PathText::shortened(std::string_view path,
                                const std::function<bool(const std::string&)>& fits) {
    const std::vector<std::string_view> pieces = folders(path);
    if (pieces.size() < 3) return std::string(path);
    // The folders that may be left out: all but the root and the file name.
    const std::size_t middle = pieces.size() - 2;
    // The path keeping `front` of them from its start and `back` from its end.
    const auto shown = [&](std::size_t front, std::size_t back) {
        if (front + back >= middle) return std::string(path);
        std::string text;
        for (std::size_t i = 0; i <= front; ++i)
            text += pieces[i];
        const std::size_t tail = pieces.size() - 1 - back;
        // The separator the first folder after the ellipsis stood behind.
        text += std::string(ELLIPSIS) + pieces[tail - 1].back();
        for (std::size_t i = tail; i < pieces.size(); ++i)
            text += pieces[i];
        return text;
    };
    // Folders are taken from the start and the end in turn, then from the side that still fits.
    const std::size_t inTurn =
        most(middle, [&](std::size_t n) { return fits(shown((n + 1) / 2, n / 2)); });
    const std::size_t front = (inTurn + 1) / 2;
    const std::size_t back = inTurn / 2;
    if (inTurn % 2 == 1) {
        return shown(front + most(middle - inTurn,
                                  [&](std::size_t n) { return fits(shown(front + n, back)); }),
                     back);
    }
    return shown(front, back + most(middle - inTurn,
                                    [&](std::size_t n) { return fits(shown(front, back + n)); }));
}

}  // namespace platform
